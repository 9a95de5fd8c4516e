// GPS altitude, ground speed, height above ground, take-off and landing.
//
// gpsFix calls gpsAltitude before groundSpeed, so take-off and landing are decided on
// the ground speed of the previous record.

#include <algorithm>
#include <limits>

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

namespace {

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void TelemetryDecoder::gpsAltitude(QStringView value) {
    double parsed = 0;
    if (!readReceivedDecimal(value, decimalPoint_, &parsed)) return;
    const int32_t altitude = roundHalfEven(static_cast<float>(parsed));

    if (charting()) {
        chartAppend(Series::Altitude, altitude);
        return;
    }

    // With the ground elevation unknown the last height stays.
    if (state_.groundElevation) {
        const int64_t height = int64_t(altitude) - *state_.groundElevation;
        state_.heightAgl = clampToInt32(std::max<int64_t>(height, 0));
    }

    TrackingState& t = state_.tracking;
    if (!t.airborne && t.landed) {
        if (takeoffDetected(state_.groundSpeed)) {
            view_.setCell(GridColumn::FirstValue, GridRow::TakeoffLanding,
                          QStringLiteral("TAKE-OFF"));
            t.airborne = true;
            t.landed = false;
        }
    } else if (t.airborne && !t.landed) {
        if (landingDetected(state_.groundSpeed)) {
            view_.setCell(GridColumn::FirstValue, GridRow::TakeoffLanding,
                          QStringLiteral("LANDING"));
            t.landed = true;
            t.airborne = false;
        }
    }

    const QString altitudeText = QString::number(altitude);
    checkAlarm(altitudeText, AlarmParameter::GpsAltitude);
    view_.setCell(GridColumn::SecondValue, GridRow::Altitude, altitudeText);
    if (state_.isSet(AlarmFlag::AltitudeAlarm))
        view_.setCell(GridColumn::LimitAlarm, GridRow::Altitude, altitudeText);

    const QString heightText = QString::number(state_.heightAgl);
    checkAlarm(heightText, AlarmParameter::Height);
    view_.setCell(GridColumn::FirstValue, GridRow::Height, heightText);
    if (state_.isSet(AlarmFlag::HeightAlarm))
        view_.setCell(GridColumn::LimitAlarm, GridRow::Height, heightText);

    view_.callPage(Page::SixPack, QStringLiteral("setAltitude(") + altitudeText + QChar(')'));
}

void TelemetryDecoder::groundSpeed(QStringView value) {
    // Whole numbers of one or two characters (0, 9, 85) are not read; the box
    // writes its speeds with a decimal.
    if (value.size() < 3) return;
    double parsed = 0;
    if (!readReceivedDecimal(value, decimalPoint_, &parsed)) return;
    const int32_t speed = roundHalfEven(static_cast<float>(parsed));

    if (charting()) {
        chartAppend(Series::Speed, speed);
        return;
    }

    state_.groundSpeed = speed;
    const QString text = QString::number(speed);
    checkAlarm(text, AlarmParameter::GroundSpeed);
    view_.setCell(GridColumn::FirstValue, GridRow::GroundSpeed, text);
    if (state_.isSet(AlarmFlag::IasAlarm))
        view_.setCell(GridColumn::LimitAlarm, GridRow::GroundSpeed, text);
    view_.callPage(Page::SixPack, QStringLiteral("setIAS(") + text + QChar(')'));
}

bool TelemetryDecoder::takeoffDetected(int32_t speed) {
    state_.tracking.takeoffDetected = speed > 50;
    return state_.tracking.takeoffDetected;
}

bool TelemetryDecoder::landingDetected(int32_t speed) {
    TrackingState& t = state_.tracking;
    if (speed >= 35) {
        t.lowSpeedSeconds = 0;
        t.lowSpeedTiming = false;
        return false;
    }
    // Live: the computer's local clock; replay: the box time of the row, which
    // stays -1 (no time passes) when the rows carry none.
    const int32_t nowSeconds = state_.runMode == Mode::Connect
                                   ? static_cast<int32_t>(static_cast<uint32_t>(now()))
                                   : state_.boxTime;
    if (!t.lowSpeedTiming) {
        t.lowSpeedTiming = true;
        t.lowSpeedSince = nowSeconds;
        return false;
    }
    t.lowSpeedSeconds =
        clampToInt32(int64_t(t.lowSpeedSeconds) + (int64_t(nowSeconds) - t.lowSpeedSince));
    if (t.lowSpeedSeconds > 25) {
        t.landingDetected = true;
        t.lowSpeedSeconds = 0;
        t.lowSpeedTiming = false;
        return true;
    }
    t.landingDetected = false;
    t.lowSpeedSince = nowSeconds;
    return false;
}

}  // namespace orvane
