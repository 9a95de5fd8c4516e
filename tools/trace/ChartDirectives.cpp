#include "ChartDirectives.h"

#include <QStringList>

#include "ChartDrawing.h"
#include "TextView.h"
#include "TraceRunner.h"

namespace orvane {

class ChartDirectives::Rows : public RecordedRows {
public:
    explicit Rows(const std::vector<RecordedMessage>& rows) : rows_(rows) {}
    int size() const override { return static_cast<int>(rows_.size()); }
    QString subCode(int row) const override { return rows_[size_t(row)].subCode; }
    RecordedMessage message(int row) const override { return rows_[size_t(row)]; }

private:
    const std::vector<RecordedMessage>& rows_;
};

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString timeText(double ms) {
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC).toString(kTimeFormat);
}

}  // namespace

ChartDirectives::ChartDirectives(TelemetryDecoder& decoder, TelemetryView& view,
                                 std::function<void(const QString&)> sink)
    : decoder_(decoder), view_(view), sink_(std::move(sink)) {}

std::optional<bool> ChartDirectives::feed(const QString& line) {
    const QString word = line.section(QLatin1Char(' '), 0, 0);
    if (word == QLatin1String("#aircraft")) {
        aircraft_ = line.mid(word.size() + 1);
        return true;
    }
    if (word == QLatin1String("#row")) return row(line.mid(word.size() + 1));
    if (line == QLatin1String("#chart")) return chart();
    return std::nullopt;
}

bool ChartDirectives::row(const QString& fields) {
    if (decoder_.state().runMode != Mode::Chart) return false;
    QStringList f = fields.split(QLatin1Char('\t'));
    while (f.size() < 5) f << QString();
    QDateTime time = QDateTime::fromString(f[0], kTimeFormat);
    if (!time.isValid()) return false;
    RecordedMessage m;
    m.time = QDateTime(time.date(), time.time(), Qt::UTC);
    m.channel = f[1];
    m.subCode = f[2];
    m.payload = TraceRunner::unescape(f[3]);
    rows_.push_back(std::move(m));
    return true;
}

bool ChartDirectives::chart() {
    if (decoder_.state().runMode != Mode::Chart) return false;
    prepareChartSeries(decoder_, view_, Rows(rows_), aircraft_);
    rows_.clear();

    const TelemetryState& state = decoder_.state();
    for (int s = 0; s < kSeriesCount; ++s) {
        const ChartSeries& series = state.chart[size_t(s)];
        sink_(QStringLiteral("series %1 Count=%2 Index=%3")
                  .arg(QLatin1String(seriesName(Series(s))))
                  .arg(series.count)
                  .arg(series.index));
    }
    for (int c = 0; c < kChartCount; ++c) {
        const ChartLines lines = drawChart(Chart(c), state.chart);
        for (int n = 0; n < 2; ++n) {
            for (const QPointF& p : lines.line[size_t(n)])
                sink_(QStringLiteral("drawn %1 %2 %3 %4")
                          .arg(QLatin1String(chartName(Chart(c))))
                          .arg(n)
                          .arg(timeText(p.x()), traceNumber(p.y())));
        }
    }
    return true;
}

}  // namespace orvane
