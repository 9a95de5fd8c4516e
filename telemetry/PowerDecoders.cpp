// Supply voltage, current, barometric pressure, modem signal and carbon monoxide.

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

void TelemetryDecoder::vcc(QStringView) {}
void TelemetryDecoder::Ia(QStringView) {}
void TelemetryDecoder::baro_pressure(QStringView) {}
void TelemetryDecoder::signal_strength(QStringView) {}
void TelemetryDecoder::carbon_monoxide(QStringView) {}

}  // namespace orvane
