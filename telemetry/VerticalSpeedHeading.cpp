// Vertical speed and heading. Both read their text with "." as the decimal
// separator whatever the locale: a "," text is no number for them.

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

void TelemetryDecoder::verticalSpeed(QStringView value) {
    double perSecond = 0;
    if (!readDotDecimal(value, &perSecond)) return;
    // Feet per second to feet per minute. The product passes through single
    // precision before it is rounded: 1.025 * 60 is just below 61.5 in double
    // precision, exactly 61.5 in single precision, and so gives 62.
    const float product = static_cast<float>(perSecond * 60.0);
    const int32_t speed = roundHalfEven(product);
    const double hundreds = speed / 100.0;
    if (hundreds < -20.0 || hundreds > 20.0) return;

    if (charting()) {
        chartAppend(Series::Vsi, speed);
        return;
    }
    const QString text = QString::number(speed);
    checkAlarm(text, AlarmParameter::VerticalSpeed);
    view_.setCell(GridColumn::FirstValue, GridRow::VerticalSpeed, text);
    if (state_.isSet(AlarmFlag::VsiAlarm))
        view_.setCell(GridColumn::LimitAlarm, GridRow::VerticalSpeed, text);
    view_.callPage(Page::SixPack,
                   QStringLiteral("setVsi(") + formatOneDecimal(hundreds, QChar('.')) + QChar(')'));
}

void TelemetryDecoder::heading(QStringView value) {
    if (value.size() < 2) return;
    double parsed = 0;
    if (!readDotDecimal(value, &parsed)) return;
    const int32_t heading = roundHalfEven(static_cast<float>(parsed));
    if (heading < 0 || heading > 360) return;
    if (charting()) return;
    const QString text = QString::number(heading);
    view_.callPage(Page::SixPack, QStringLiteral("setHdg(") + text + QChar(')'));
    view_.callPage(Page::Map, QStringLiteral("rot_marker(") + text + QChar(')'));
}

}  // namespace orvane
