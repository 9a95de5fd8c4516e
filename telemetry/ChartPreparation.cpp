/*
 * Stored rows become chart-mode decoder input: chartMessage drops unusable rows and builds the
 * topic and payload, countSubtopic sizes the speed/altitude and pitch/acceleration series
 * beforehand, and prepareChartSeries resets the chart state, then hands each kept row to the
 * decoder in row order.
 */
#include "ChartPreparation.h"

#include "Numbers.h"

namespace orvane {

namespace {

// The text without the blanks and control characters at its end.
QStringView stripControlsAtEnd(QStringView text) {
    qsizetype to = text.size();
    while (to > 0 && text[to - 1].unicode() <= 0x20) --to;
    return text.left(to);
}

}  // namespace

std::optional<std::pair<QString, QString>> chartMessage(const StoredRow& row,
                                                        const QString& aircraft) {
    if (!row.isDecodable()) return std::nullopt;
    if (row.subtopic != QLatin1String("6") && row.subtopic != QLatin1String("7") &&
        row.subtopic != QLatin1String("V"))
        return std::nullopt;
    // The attitude record is cut by character position: blanks at its start belong to
    // its first field and stay, or every field would shift.
    const QStringView value = row.subtopic == QLatin1String("6") ? stripControlsAtEnd(row.payload)
                                                                 : stripControls(row.payload);
    return std::make_pair(row.topic(aircraft), row.subtopic + value.toString());
}

int countSubtopic(const StoredRows& rows, const QString& subtopic) {
    int n = 0;
    const int size = rows.size();
    for (int i = 0; i < size; ++i)
        if (rows.subtopic(i) == subtopic) ++n;
    return n;
}

void prepareChartSeries(TelemetryDecoder& decoder, TelemetryView& view, const StoredRows& rows,
                        const QString& aircraft, const ChartProgress& progress) {
    TelemetryState& state = decoder.state();
    state.resetChart();
    const int gpsRows = countSubtopic(rows, QStringLiteral("7"));
    state.series(Series::Speed).count = gpsRows;
    state.series(Series::Altitude).count = gpsRows;
    const int attitudeRows = countSubtopic(rows, QStringLiteral("6"));
    state.series(Series::Pitch).count = attitudeRows;
    state.series(Series::GTot).count = attitudeRows;

    // The maximum is the GPS row count, matching gpsFix, which moves the progress to the elevation
    // series' index after each fix.
    if (progress.show) progress.show(state.series(Series::Altitude).count);
    view.setProgress(0);
    const int size = rows.size();
    for (int i = 0; i < size; ++i) {
        const StoredRow row = rows.row(i);
        const auto message = chartMessage(row, aircraft);
        if (!message) continue;
        // Set before decoding because the decoders take the record time as the x of each point
        // they append (0 when it is invalid).
        state.recordTime = row.time;
        decoder.decode(message->first, message->second);
        // Asked only after a decoded row; rows passed over never stop the loop.
        if (progress.stopped && progress.stopped()) break;
    }
    if (progress.hide) progress.hide();
}

}  // namespace orvane
