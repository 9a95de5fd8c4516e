// Trace directive of chart preparation:
//   #chart   chart preparation over the rows "#row" kept in CHART mode since the last
//            "#chart", then what the chart window draws: "series NAME Count=N Index=N"
//            for the seven series and "drawn CHART N yyyy-MM-dd hh:mm:ss Y" for every
//            point each chart line receives

#include "ChartDrawing.h"
#include "ChartPreparation.h"
#include "TextView.h"
#include "TraceRunner.h"

namespace orvane {

namespace {

class KeptRows : public StoredRows {
public:
    explicit KeptRows(const std::vector<StoredRow>& rows) : rows_(rows) {}
    int size() const override { return static_cast<int>(rows_.size()); }
    QString subtopic(int row) const override { return rows_[size_t(row)].subtopic; }
    StoredRow row(int row) const override { return rows_[size_t(row)]; }

private:
    const std::vector<StoredRow>& rows_;
};

QString timeText(double ms) {
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

}  // namespace

bool TraceRunner::chartDirective() {
    if (state_.runMode != Mode::Chart) return false;
    prepareChartSeries(*decoder_, *view_, KeptRows(chartRows_), aircraft_);
    chartRows_.clear();

    for (int s = 0; s < kSeriesCount; ++s) {
        const ChartSeries& series = state_.chart[size_t(s)];
        sink_(QStringLiteral("series %1 Count=%2 Index=%3")
                  .arg(QLatin1String(seriesName(Series(s))))
                  .arg(series.count)
                  .arg(series.index));
    }
    for (int c = 0; c < kChartCount; ++c) {
        const ChartLines lines = drawChart(Chart(c), state_.chart);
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
