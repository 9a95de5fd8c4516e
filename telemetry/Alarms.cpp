// Per-aircraft alarm limits and the fixed flight envelope.
//
// Every decoder that shows a monitored value hands it here as text with its
// parameter kind; the flags it leaves are read right after by that decoder (for
// its alarm texts) and by the grid painter (for the cell colours).

#include <cmath>

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

namespace {

// Above this height (whole feet) the envelope no longer limits pitch and roll and
// allows more acceleration.
constexpr int32_t kLowFlightCeiling = 1000;

}  // namespace

void TelemetryDecoder::resetAlarms() {
    for (int i = 0; i < kAlarmFlagCount; ++i) setFlag(static_cast<AlarmFlag>(i), false);
}

void TelemetryDecoder::loadAlarmLimits(const QString& registration) {
    // The row is looked up by the registration without blanks around it; the
    // warning shows it as the caller passed it.
    const QString key = stripControls(registration).toString();
    view_.processEvents();
    // Database failures leave here for the caller's error display; the state is
    // untouched then.
    const QVector<AlarmLimits> rows =
        services_.alarms ? services_.alarms->rowsFor(key) : QVector<AlarmLimits>();
    state_.alarmDataPresent = false;
    if (rows.size() == 1) {
        state_.alarmDataPresent = true;
        state_.limits = rows.front();
        return;
    }
    // No row, or an ambiguous registration: no alarms for this run, limits kept.
    view_.messageBox(
        BoxKind::Warning, QString(),
        QStringLiteral("Alarm data for ") + registration + QStringLiteral(" not present."));
}

void TelemetryDecoder::checkAlarm(QStringView value, AlarmParameter parameter) {
    if (!state_.alarmDataPresent) return;
    // The texts come from the box ("." separator) or from the decoders' own grid
    // texts (the locale's separator); both read to the same value.
    double v = 0;
    if (!readReceivedDecimal(value, decimalPoint_, &v)) return;
    checkLimits(v, parameter);
    checkEnvelope(v, parameter);
}

void TelemetryDecoder::checkLimits(double value, AlarmParameter parameter) {
    const AlarmLimits& limits = state_.limits;
    // A limit stored as NULL is not checked; the row's other limits still are.
    auto below = [&](AlarmLimit l) { return limits.has(l) && value < limits[l]; };
    auto above = [&](AlarmLimit l) { return limits.has(l) && value > limits[l]; };
    auto absAbove = [&](AlarmLimit l) { return limits.has(l) && std::fabs(value) > limits[l]; };

    switch (parameter) {
        case AlarmParameter::SupplyVoltage:
            setFlag(AlarmFlag::VccAlarm, below(AlarmLimit::VccMin) || above(AlarmLimit::VccMax));
            break;
        case AlarmParameter::SupplyCurrent:
            setFlag(AlarmFlag::IccAlarm, below(AlarmLimit::IccMin) || above(AlarmLimit::IccMax));
            break;
        case AlarmParameter::Temperature:
            setFlag(AlarmFlag::TintAlarm, below(AlarmLimit::TintMin) || above(AlarmLimit::TintMax));
            break;
        case AlarmParameter::Pitch:
            setFlag(AlarmFlag::PitchAlarm, absAbove(AlarmLimit::PitchMax));
            break;
        case AlarmParameter::Roll:
            setFlag(AlarmFlag::RollAlarm, absAbove(AlarmLimit::RollMax));
            break;
        case AlarmParameter::GTotal:
        case AlarmParameter::AccelerationX:
        case AlarmParameter::AccelerationY:
        case AlarmParameter::AccelerationZ:
            // Signed comparison, for the components too.
            setFlag(AlarmFlag::GtotAlarm, below(AlarmLimit::GtotMin) || above(AlarmLimit::GtotMax));
            break;
        case AlarmParameter::GpsAltitude:
            setFlag(AlarmFlag::AltitudeAlarm, above(AlarmLimit::AltitudeMax));
            break;
        case AlarmParameter::GroundSpeed:
            setFlag(AlarmFlag::IasAlarm, above(AlarmLimit::IasMax));
            break;
        case AlarmParameter::Height:
            setFlag(AlarmFlag::HeightAlarm, below(AlarmLimit::HeightMin));
            break;
        case AlarmParameter::VerticalSpeed:
            setFlag(AlarmFlag::VsiAlarm, absAbove(AlarmLimit::VsiMax));
            break;
        default:
            break;
    }
}

void TelemetryDecoder::checkEnvelope(double value, AlarmParameter parameter) {
    const bool low = state_.heightAgl <= kLowFlightCeiling;
    const double magnitude = std::fabs(value);
    switch (parameter) {
        case AlarmParameter::Pitch:
            setFlag(AlarmFlag::EnvelopePitchAlarm, low && magnitude > 10.0);
            break;
        case AlarmParameter::Roll:
            setFlag(AlarmFlag::EnvelopeRollAlarm, low && magnitude > 40.0);
            break;
        case AlarmParameter::AccelerationX:
        case AlarmParameter::AccelerationY:
        case AlarmParameter::AccelerationZ:
            // Low: beyond 0.05 G while under 50 kt ground speed; high: beyond 1.5 G.
            setFlag(AlarmFlag::EnvelopeGAlarm,
                    low ? magnitude > 0.05 && state_.groundSpeed < 50 : magnitude > 1.5);
            break;
        default:
            break;  // the total acceleration and the rest have no envelope rule
    }
}

}  // namespace orvane
