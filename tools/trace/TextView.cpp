/*
 * Implements the telemetry view by turning each call into one line for the sink, starting with a
 * keyword such as "cell", "panel", "log" or "point", in the order the calls arrive. chartPoint
 * reads the time and value of the given slot from the shared state, so the state must already hold
 * that slot when it is called.
 */
#include "TextView.h"

#include <QDateTime>
#include <QLocale>

namespace orvane {

TextView::TextView(const TelemetryState& state, std::function<void(const QString&)> sink)
    : state_(state), sink_(std::move(sink)) {}

QString traceNumber(double value) {
    // 'g' with the shortest round-trip precision drops trailing zeros, so 2.50 prints "2.5", and
    // QString::number always writes "." whatever the locale is.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void TextView::setCell(GridColumn column, GridRow row, const QString& text) {
    sink_(QStringLiteral("cell %1,%2 %3").arg(gridIndex(column)).arg(gridIndex(row)).arg(text));
}

void TextView::setPanel(int panel, PanelColour colour, const QString& text) {
    sink_(QStringLiteral("panel %1 %2 %3").arg(panel).arg(QLatin1String(colourName(colour)), text));
}

// The colour is dropped; only the text reaches the trace.
void TextView::appendLog(const QString& text, PanelColour) {
    sink_(QStringLiteral("log ") + text);
}

void TextView::callPage(Page page, const QString& call) {
    sink_(QStringLiteral("call %1 %2").arg(QLatin1String(pageName(page)), call));
}

void TextView::chartPoint(Series series, int slot) {
    const ChartSeries& s = state_.series(series);
    // x holds milliseconds since the epoch; it is shown in UTC to the second, so milliseconds do
    // not appear.
    const QString x = QDateTime::fromMSecsSinceEpoch(s.x[slot], Qt::UTC)
                          .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    sink_(QStringLiteral("point %1 %2 %3 %4")
              .arg(QLatin1String(seriesName(series)))
              .arg(slot)
              .arg(x, traceNumber(s.y[slot])));
}

void TextView::alarmFlagChanged(AlarmFlag flag, bool set) {
    sink_(QStringLiteral("flag %1 %2")
              .arg(QLatin1String(alarmFlagName(flag)))
              .arg(traceBoolean(set)));
}

void TextView::messageBox(BoxKind kind, const QString& heading, const QString& text) {
    // Heading and text are joined with "|" only when there is a heading; otherwise the text stands
    // alone.
    sink_(QStringLiteral("box %1 %2")
              .arg(QLatin1String(boxKindName(kind)),
                   heading.isEmpty() ? text : heading + QChar('|') + text));
}

void TextView::setProgress(int position) {
    sink_(QStringLiteral("progress %1").arg(position));
}

}  // namespace orvane
