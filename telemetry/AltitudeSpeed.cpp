// GPS altitude, ground speed, height above ground, take-off and landing.
//
// gps calls gps_altitude before gps_ias, so take-off and landing are decided on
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

void TelemetryDecoder::gps_altitude(QStringView value) {
    double parsed = 0;
    if (!readReceivedDecimal(value, decimalPoint_, &parsed)) return;
    const int32_t altitude = roundHalfEven(static_cast<float>(parsed));

    if (charting()) {
        chartAppend(Series::Altitude, altitude);
        return;
    }

    // With the ground elevation unknown the last height stays.
    if (state_.GroundElevation != -999) {
        const int64_t height = int64_t(altitude) - state_.GroundElevation;
        state_.HeightAGL = clampToInt32(std::max<int64_t>(height, 0));
    }

    TrackingState& t = state_.Tracking;
    if (!t.Airborne && t.Landed) {
        if (takeoff_detected(state_.GroundSpeed)) {
            view_.setCell(1, 13, QStringLiteral("TAKE-OFF"));
            t.Airborne = -1;
            t.Landed = 0;
        }
    } else if (t.Airborne && !t.Landed) {
        if (landing_detected(state_.GroundSpeed)) {
            view_.setCell(1, 13, QStringLiteral("LANDING"));
            t.Landed = -1;
            t.Airborne = 0;
        }
    }

    const QString altitudeText = QString::number(altitude);
    check_alarm(altitudeText, 6);
    view_.setCell(2, 6, altitudeText);
    if (state_.isSet(AlarmFlag::AltitudeAlarm)) view_.setCell(4, 6, altitudeText);

    const QString heightText = QString::number(state_.HeightAGL);
    check_alarm(heightText, 8);
    view_.setCell(1, 7, heightText);
    if (state_.isSet(AlarmFlag::HeightAlarm)) view_.setCell(4, 7, heightText);

    view_.callPage(Page::SixPack, QStringLiteral("setAltitude(") + altitudeText + QChar(')'));
}

void TelemetryDecoder::gps_ias(QStringView value) {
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

    state_.GroundSpeed = speed;
    const QString text = QString::number(speed);
    check_alarm(text, 7);
    view_.setCell(1, 5, text);
    if (state_.isSet(AlarmFlag::IasAlarm)) view_.setCell(4, 5, text);
    view_.callPage(Page::SixPack, QStringLiteral("setIAS(") + text + QChar(')'));
}

bool TelemetryDecoder::takeoff_detected(int32_t speed) {
    state_.Tracking.TakeoffDetected = speed > 50 ? -1 : 0;
    return state_.Tracking.TakeoffDetected != 0;
}

bool TelemetryDecoder::landing_detected(int32_t speed) {
    TrackingState& t = state_.Tracking;
    if (speed >= 35) {
        t.LowSpeedSeconds = 0;
        t.LowSpeedTiming = 0;
        return false;
    }
    // Live: the computer's local clock; replay: the box time of the row, which
    // stays -1 (no time passes) when the rows carry none.
    const int32_t nowSeconds = state_.RunMode == Mode::CONNECT
                                   ? static_cast<int32_t>(static_cast<uint32_t>(now()))
                                   : state_.BoxTime;
    if (!t.LowSpeedTiming) {
        t.LowSpeedTiming = -1;
        t.LowSpeedSince = nowSeconds;
        return false;
    }
    t.LowSpeedSeconds =
        clampToInt32(int64_t(t.LowSpeedSeconds) + (int64_t(nowSeconds) - t.LowSpeedSince));
    if (t.LowSpeedSeconds > 25) {
        t.LandingDetected = -1;
        t.LowSpeedSeconds = 0;
        t.LowSpeedTiming = 0;
        return true;
    }
    t.LandingDetected = 0;
    t.LowSpeedSince = nowSeconds;
    return false;
}

}  // namespace orvane
