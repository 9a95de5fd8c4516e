// Vertical speed and heading.

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

void TelemetryDecoder::vsi(QStringView) {}
void TelemetryDecoder::hdg(QStringView) {}

}  // namespace orvane
