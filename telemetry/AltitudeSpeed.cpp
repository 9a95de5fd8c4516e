// GPS altitude, ground speed, height above ground, take-off and landing.

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

void TelemetryDecoder::gps_altitude(QStringView) {}
void TelemetryDecoder::gps_ias(QStringView) {}
bool TelemetryDecoder::takeoff_detected(int32_t) { return false; }
bool TelemetryDecoder::landing_detected(int32_t) { return false; }

}  // namespace orvane
