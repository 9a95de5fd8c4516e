// A flight longer than the 20000 slots a series starts with, charted: the series
// grows and keeps every point, the chart draws them all, the last ones too, and
// thinning the line for a chart's width keeps its ends and its extremes.

#include <QTest>
#include <algorithm>

#include "ChartDrawing.h"
#include "ChartPreparation.h"
#include "ChartThinning.h"
#include "TelemetryDecoder.h"
#include "tests.h"

using namespace orvane;

namespace {

// One vertical-speed row a second; the box's feet per second run from -20 to 20
// and over again.
class VerticalSpeedRows : public StoredRows {
public:
    VerticalSpeedRows(int count, const QDateTime& start) : count_(count), start_(start) {}
    int size() const override { return count_; }
    QString subtopic(int) const override { return QStringLiteral("V"); }
    StoredRow row(int i) const override {
        StoredRow r;
        r.time = start_.addSecs(i);
        r.channel = QStringLiteral("N");
        r.subtopic = QStringLiteral("V");
        r.payload = QString::number(feetPerSecond(i));
        r.flagZ = QStringLiteral("1");
        return r;
    }
    static int feetPerSecond(int i) { return i % 41 - 20; }

private:
    int count_;
    QDateTime start_;
};

class PointCounter : public NullTelemetryView {
public:
    int vsiPoints = 0;
    int otherPoints = 0;
    void chartPoint(Series series, int) override {
        ++(series == Series::Vsi ? vsiPoints : otherPoints);
    }
};

}  // namespace

class LongChartTest : public QObject {
    Q_OBJECT

private slots:
    void longFlightIsChartedWhole() {
        const int rows = ChartSeries::kCapacity + 2;
        const QDateTime start(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
        const qint64 firstTime = start.toMSecsSinceEpoch();
        const qint64 lastTime = start.addSecs(rows - 1).toMSecsSinceEpoch();
        const double firstSpeed = VerticalSpeedRows::feetPerSecond(0) * 60.0;
        const double lastSpeed = VerticalSpeedRows::feetPerSecond(rows - 1) * 60.0;

        TelemetryState state;
        state.runMode = Mode::Chart;
        PointCounter view;
        TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("it_IT")));
        prepareChartSeries(decoder, view, VerticalSpeedRows(rows, start), QStringLiteral("I-ORVA"));

        // Every row became a point of the grown series; the rows of "V" are counted
        // by no chart, and no other series has a point.
        const ChartSeries& vsi = state.series(Series::Vsi);
        QCOMPARE(view.vsiPoints, rows);
        QCOMPARE(view.otherPoints, 0);
        QCOMPARE(vsi.index, rows + 1);
        QCOMPARE(vsi.count, 0);
        for (int s = 0; s < kSeriesCount; ++s) {
            if (Series(s) == Series::Vsi) continue;
            QCOMPARE(state.chart[size_t(s)].index, 1);
            QCOMPARE(state.chart[size_t(s)].count, 0);
        }
        QCOMPARE(vsi.x[1], firstTime);
        QCOMPARE(vsi.y[1], firstSpeed);
        QCOMPARE(vsi.x[size_t(rows)], lastTime);
        QCOMPARE(vsi.y[size_t(rows)], lastSpeed);

        // The speed chart draws vertical speed at its own times, every point of it.
        const ChartLines lines = drawChart(Chart::Speed, state.chart);
        QVERIFY(lines.line[0].isEmpty());
        const QList<QPointF>& line = lines.line[1];
        QCOMPARE(line.size(), qsizetype(rows));
        QCOMPARE(line.first(), QPointF(firstTime, firstSpeed));
        QCOMPARE(line.last(), QPointF(lastTime, lastSpeed));

        // Thinned for a chart 600 pixels wide: a few points a column, the same ends
        // and the same lowest and highest value.
        const int columns = 600;
        const QList<QPointF> thin = thinToColumns(line, firstTime, lastTime, columns);
        QVERIFY(thin.size() <= 4 * (columns + 2));
        QCOMPARE(thin.first(), line.first());
        QCOMPARE(thin.last(), line.last());
        const auto byValue = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
        QCOMPARE(std::min_element(thin.begin(), thin.end(), byValue)->y(), -1200.0);
        QCOMPARE(std::max_element(thin.begin(), thin.end(), byValue)->y(), 1200.0);
    }
};

ORVANE_REGISTER_TEST(LongChartTest)
#include "test_long_chart.moc"
