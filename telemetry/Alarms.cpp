// Per-aircraft alarm limits and the fixed flight envelope.

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

void TelemetryDecoder::reset_alarms() {
    for (int i = 0; i < kAlarmFlagCount; ++i) setFlag(static_cast<AlarmFlag>(i), false);
}
void TelemetryDecoder::load_alarms(const QString&) {}
void TelemetryDecoder::check_alarm(QStringView, int32_t) {}
void TelemetryDecoder::check_limits(double, int32_t) {}
void TelemetryDecoder::check_envelope(double, int32_t) {}

}  // namespace orvane
