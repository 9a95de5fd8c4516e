// Per-aircraft alarm limits and the fixed flight envelope.
//
// Every decoder that shows a monitored value hands it here as text with its
// parameter type; the flags it leaves are read right after by that decoder (for
// its alarm texts) and by the grid painter (for the cell colours).

#include <cmath>

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

namespace {

// Parameter types passed to check_alarm.
enum ParameterType : int32_t {
    kVcc = 0,
    kIcc = 1,
    kTemperature = 2,
    kPitch = 3,
    kRoll = 4,
    kGTotal = 5,
    kGpsAltitude = 6,
    kGroundSpeed = 7,
    kHeight = 8,
    kVerticalSpeed = 9,
    kAccelerationX = 10,
    kAccelerationY = 11,
    kAccelerationZ = 12,
};

// Above this height (whole feet) the envelope no longer limits pitch and roll and
// allows more acceleration.
constexpr int32_t kLowFlightCeiling = 1000;

}  // namespace

void TelemetryDecoder::reset_alarms() {
    for (int i = 0; i < kAlarmFlagCount; ++i) setFlag(static_cast<AlarmFlag>(i), false);
}

void TelemetryDecoder::load_alarms(const QString& registration) {
    // The row is looked up by the registration without blanks around it; the
    // warning shows it as the caller passed it.
    const QString key = stripControls(registration).toString();
    view_.processEvents();
    // Database failures leave here for the caller's error display; the state is
    // untouched then.
    const QVector<AlarmLimits> rows =
        services_.alarms ? services_.alarms->rowsFor(key) : QVector<AlarmLimits>();
    state_.AlarmDataPresent = 0;
    if (rows.size() == 1) {
        state_.AlarmDataPresent = -1;
        state_.Limits = rows.front();
        return;
    }
    // No row, or an ambiguous registration: no alarms for this run, limits kept.
    view_.messageBox(
        BoxKind::Warning, QString(),
        QStringLiteral("Alarm data for ") + registration + QStringLiteral(" not present."));
}

void TelemetryDecoder::check_alarm(QStringView value, int32_t type) {
    if (state_.AlarmDataPresent == 0) return;
    // The texts come from the box ("." separator) or from the decoders' own grid
    // texts (the locale's separator); both read to the same value.
    double v = 0;
    if (!readReceivedDecimal(value, decimalPoint_, &v)) return;
    check_limits(v, type);
    check_envelope(v, type);
}

void TelemetryDecoder::check_limits(double value, int32_t type) {
    const AlarmLimits& limits = state_.Limits;
    // A limit stored as NULL is not checked; the row's other limits still are.
    auto below = [&](AlarmLimit l) { return limits.has(l) && value < limits[l]; };
    auto above = [&](AlarmLimit l) { return limits.has(l) && value > limits[l]; };
    auto absAbove = [&](AlarmLimit l) { return limits.has(l) && std::fabs(value) > limits[l]; };

    switch (type) {
        case kVcc:
            setFlag(AlarmFlag::VccAlarm, below(AlarmLimit::VCC_MIN) || above(AlarmLimit::VCC_MAX));
            break;
        case kIcc:
            setFlag(AlarmFlag::IccAlarm, below(AlarmLimit::ICC_MIN) || above(AlarmLimit::ICC_MAX));
            break;
        case kTemperature:
            setFlag(AlarmFlag::TintAlarm,
                    below(AlarmLimit::TINT_MIN) || above(AlarmLimit::TINT_MAX));
            break;
        case kPitch:
            setFlag(AlarmFlag::PitchAlarm, absAbove(AlarmLimit::PITCH_MAX));
            break;
        case kRoll:
            setFlag(AlarmFlag::RollAlarm, absAbove(AlarmLimit::ROLL_MAX));
            break;
        case kGTotal:
        case kAccelerationX:
        case kAccelerationY:
        case kAccelerationZ:
            // Signed comparison, for the components too.
            setFlag(AlarmFlag::GtotAlarm,
                    below(AlarmLimit::GTOT_MIN) || above(AlarmLimit::GTOT_MAX));
            break;
        case kGpsAltitude:
            setFlag(AlarmFlag::AltitudeAlarm, above(AlarmLimit::ALTITUDE_MAX));
            break;
        case kGroundSpeed:
            setFlag(AlarmFlag::IasAlarm, above(AlarmLimit::IAS_MAX));
            break;
        case kHeight:
            setFlag(AlarmFlag::HeightAlarm, below(AlarmLimit::HEIGHT_MIN));
            break;
        case kVerticalSpeed:
            setFlag(AlarmFlag::VsiAlarm, absAbove(AlarmLimit::VSI_MAX));
            break;
        default:
            break;
    }
}

void TelemetryDecoder::check_envelope(double value, int32_t type) {
    const bool low = state_.HeightAGL <= kLowFlightCeiling;
    const double magnitude = std::fabs(value);
    switch (type) {
        case kPitch:
            setFlag(AlarmFlag::EnvelopePitchAlarm, low && magnitude > 10.0);
            break;
        case kRoll:
            setFlag(AlarmFlag::EnvelopeRollAlarm, low && magnitude > 40.0);
            break;
        case kAccelerationX:
        case kAccelerationY:
        case kAccelerationZ:
            // Low: beyond 0.05 G while under 50 kt ground speed; high: beyond 1.5 G.
            setFlag(AlarmFlag::EnvelopeGAlarm,
                    low ? magnitude > 0.05 && state_.GroundSpeed < 50 : magnitude > 1.5);
            break;
        default:
            break;  // the total acceleration and the rest have no envelope rule
    }
}

}  // namespace orvane
