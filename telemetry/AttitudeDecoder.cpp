// The fixed-column attitude and acceleration record.

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

void TelemetryDecoder::gyro(QStringView) {}

}  // namespace orvane
