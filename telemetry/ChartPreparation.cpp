#include "ChartPreparation.h"

namespace orvane {

namespace {

bool isBlankOrControl(QChar c) {
    return c.unicode() <= 0x20;
}

}  // namespace

QString trimBlanksAtEnd(const QString& text) {
    qsizetype to = text.size();
    while (to > 0 && isBlankOrControl(text[to - 1])) --to;
    return text.left(to);
}

QString trimBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlankOrControl(text[from])) ++from;
    while (to > from && isBlankOrControl(text[to - 1])) --to;
    return text.mid(from, to - from);
}

std::optional<std::pair<QString, QString>> chartMessage(const RecordedMessage& row,
                                                        const QString& aircraft) {
    if (row.payload == QLatin1String("NOT-VALID")) return std::nullopt;
    if (row.subCode != QLatin1String("6") && row.subCode != QLatin1String("7") &&
        row.subCode != QLatin1String("V"))
        return std::nullopt;
    // The attitude record is cut by character position: blanks at its start belong to
    // its first field and stay, or every field would shift.
    const QString value =
        row.subCode == QLatin1String("6") ? trimBlanksAtEnd(row.payload) : trimBlanks(row.payload);
    return std::make_pair(aircraft + QLatin1Char('/') + trimBlanks(row.channel),
                          trimBlanks(row.subCode) + value);
}

int countSubCode(const RecordedRows& rows, const QString& subCode) {
    int n = 0;
    const int size = rows.size();
    for (int i = 0; i < size; ++i)
        if (rows.subCode(i) == subCode) ++n;
    return n;
}

void prepareChartSeries(TelemetryDecoder& decoder, TelemetryView& view, const RecordedRows& rows,
                        const QString& aircraft, const ChartProgress& progress) {
    TelemetryState& state = decoder.state();
    state.resetChart();
    const int gpsRows = countSubCode(rows, QStringLiteral("7"));
    state.series(Series::Speed).count = gpsRows;
    state.series(Series::Altitude).count = gpsRows;
    const int attitudeRows = countSubCode(rows, QStringLiteral("6"));
    state.series(Series::Pitch).count = attitudeRows;
    state.series(Series::GTot).count = attitudeRows;

    if (progress.show) progress.show(state.series(Series::Altitude).count);
    view.setProgress(0);
    const int size = rows.size();
    for (int i = 0; i < size; ++i) {
        const RecordedMessage row = rows.message(i);
        const auto message = chartMessage(row, aircraft);
        if (!message) continue;
        state.recordTime = row.time;
        decoder.decode(message->first, message->second);
    }
    if (progress.hide) progress.hide();
}

}  // namespace orvane
