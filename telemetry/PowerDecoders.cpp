// Supply voltage, current, barometric pressure, modem signal and carbon monoxide.

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

namespace {

// A received decimal rounded to a whole number, halves to even, as plain text.
bool roundedText(QStringView field, QChar decimalPoint, bool singlePrecision, QString* out) {
    double v = 0;
    if (!readReceivedDecimal(field, decimalPoint, &v)) return false;
    if (singlePrecision) v = static_cast<float>(v);  // a huge value becomes inf and fails below
    int64_t whole = 0;
    if (!roundHalfEven64(v, &whole)) return false;
    *out = QString::number(whole);
    return true;
}

}  // namespace

void TelemetryDecoder::supplyVoltage(QStringView value) {
    QString volts;
    if (!roundedText(stripControls(value), decimalPoint_, false, &volts)) return;
    checkAlarm(volts, AlarmParameter::SupplyVoltage);
    view_.setCell(GridColumn::FirstValue, GridRow::Power, volts);
    // Voltage and current share the alarm cell: the later text replaces the earlier.
    if (state_.isSet(AlarmFlag::VccAlarm))
        view_.setCell(GridColumn::LimitAlarm, GridRow::Power, volts + QStringLiteral(" Volt"));
    view_.callPage(Page::Gauge, QStringLiteral("GetVcc(") + volts + QChar(')'));
}

void TelemetryDecoder::supplyCurrent(QStringView value) {
    QString milliamps;
    if (!roundedText(stripControls(value), decimalPoint_, false, &milliamps)) return;
    checkAlarm(milliamps, AlarmParameter::SupplyCurrent);
    view_.setCell(GridColumn::SecondValue, GridRow::Power, milliamps);
    if (state_.isSet(AlarmFlag::IccAlarm))
        view_.setCell(GridColumn::LimitAlarm, GridRow::Power, milliamps + QStringLiteral(" mA"));
    view_.callPage(Page::Gauge, QStringLiteral("GetIa(") + milliamps + QChar(')'));
}

void TelemetryDecoder::baroPressure(QStringView value) {
    // "pressure,altitude"; further fields are ignored.
    const qsizetype comma = value.indexOf(QChar(','));
    if (comma < 0) return;
    const QStringView pressureField = value.left(comma);
    QStringView altitudeField = value.mid(comma + 1);
    const qsizetype next = altitudeField.indexOf(QChar(','));
    if (next >= 0) altitudeField = altitudeField.left(next);

    QString text;
    if (!roundedText(altitudeField, decimalPoint_, true, &text)) return;
    view_.setCell(GridColumn::FirstValue, GridRow::Altitude, text);
    if (!roundedText(pressureField, decimalPoint_, true, &text)) return;
    view_.setCell(GridColumn::FirstValue, GridRow::BaroPressure, text);
    // The page gets the pressure as the box wrote it, so a fraction keeps its "."
    // and stays one argument.
    if (!charting())
        view_.callPage(Page::Gauge,
                       QStringLiteral("Getbaro_hpa(") + pressureField.toString() + QChar(')'));
}

void TelemetryDecoder::signalStrength(QStringView value) {
    const QStringView text = stripControls(value);
    int32_t csq = 0;
    if (!readWholeNumber(text, &csq)) csq = 0;
    // +CSQ of 3GPP TS 27.007: 0 is -113 dBm, each step 2 dB. 64-bit so that no
    // received number overflows.
    const int64_t dbm = 2 * int64_t(csq) - 113;
    view_.callPage(Page::Gauge, QStringLiteral("GetSignal(") + text.toString() + QChar(',') +
                                    QString::number(dbm) + QChar(')'));
}

void TelemetryDecoder::carbonMonoxide(QStringView value) {
    view_.setCell(GridColumn::FirstValue, GridRow::CarbonMonoxide, value.toString());
}

}  // namespace orvane
