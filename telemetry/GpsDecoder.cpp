// The GPS record and the ground elevation under each accepted fix.

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

void TelemetryDecoder::gps(QStringView) {}

std::pair<float, float> TelemetryDecoder::position_jump(double latitude, double longitude,
                                                       double lastLatitude, double lastLongitude) {
    return {static_cast<float>(std::abs(lastLatitude - latitude)),
            static_cast<float>(std::abs(lastLongitude - longitude))};
}

bool TelemetryDecoder::get_elevation(const QString&, const QString&) { return false; }
double TelemetryDecoder::parse_elevation(const QString&) { return -999.0; }

}  // namespace orvane
