// The drawing step and the thinning: which points the chart window hands its charts.

#include <QTest>
#include <functional>
#include <vector>

#include "ChartDrawing.h"
#include "ChartThinning.h"
#include "SyntheticFlight.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

using Points = QList<QPointF>;

// Indexes a series set by the Series enum's value.
ChartSeries& of(SeriesSet& set, Series s) {
    return set[int(s)];
}

// Points at the given (time, value) pairs, slot by slot from 1; time 0 leaves a slot
// without a point, as a decoder that stores no time does.
void put(ChartSeries& series, std::initializer_list<std::pair<qint64, double>> points) {
    // Writes from series.index onward without growing the vectors, so they must already hold every
    // slot written; appendPoint is the form that grows them.
    for (const auto& [t, y] : points) {
        series.x[series.index] = t;
        series.y[series.index] = y;
        ++series.index;
    }
}

// One drawing case: the chart to draw, how its series are filled, and the two lines drawChart must
// return.
struct Case {
    const char* name;
    Chart chart;
    std::function<void(SeriesSet&)> fill;
    Points line0;
    Points line1;
};

}  // namespace

class ChartDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void chartsAreNamed() {
        QCOMPARE(QLatin1String(chartName(Chart::Speed)), QLatin1String("speed"));
        QCOMPARE(QLatin1String(chartName(Chart::Altitude)), QLatin1String("altitude"));
        QCOMPARE(QLatin1String(chartName(Chart::Pitch)), QLatin1String("pitch"));
        QCOMPARE(QLatin1String(chartName(Chart::G)), QLatin1String("g"));
    }

    void linesOfEachChart() {
        const std::vector<Case> cases = {
            {"vertical speed at its own times, every point of it",
             Chart::Speed,
             [](SeriesSet& s) {
                 // Speed's count of 2 limits the speed line, but all four vertical-speed points
                 // are drawn at their own times, although no count is set for them.
                 put(of(s, Series::Speed), {{1000, 50}, {3000, 60}});
                 of(s, Series::Speed).count = 2;
                 put(of(s, Series::Vsi), {{2000, 100}, {4000, -50}, {6000, 0}, {8000, 20}});
             },
             {{1000, 50}, {3000, 60}},
             {{2000, 100}, {4000, -50}, {6000, 0}, {8000, 20}}},
            {"vertical speed without speed points",
             Chart::Speed,
             [](SeriesSet& s) {
                 of(s, Series::Speed).count = 3;
                 // The slot with time 0 is dropped, leaving two points. A speed count with no
                 // speed points draws nothing.
                 put(of(s, Series::Vsi), {{2000, 100}, {0, 7}, {5000, 80}});
             },
             {},
             {{2000, 100}, {5000, 80}}},
            {"Count beyond the points: the empty slots are not drawn",
             Chart::Altitude,
             [](SeriesSet& s) {
                 put(of(s, Series::Altitude), {{1000, 500}, {2000, 520}});
                 // Terrain follows the altitude count. Its point with value 0 is still drawn,
                 // because only a time of 0 marks an empty slot.
                 put(of(s, Series::Elevation), {{1000, 410}, {2000, 0}});
                 of(s, Series::Altitude).count = 5;
             },
             {{1000, 500}, {2000, 520}},
             {{1000, 410}, {2000, 0}}},
            {"Count below the points draws the first Count",
             Chart::G,
             [](SeriesSet& s) {
                 put(of(s, Series::GTot), {{1000, 1.0}, {2000, 1.2}, {3000, 0.9}});
                 // With a count of 2 over three points, the third point (at 3000) is not drawn;
                 // the G chart's second line stays empty.
                 of(s, Series::GTot).count = 2;
             },
             {{1000, 1.0}, {2000, 1.2}},
             {}},
            {"slots with time 0 are passed over, for both lines",
             Chart::Pitch,
             [](SeriesSet& s) {
                 // Pitch slot 2 has time 0, so roll slot 2 is dropped too, keeping the two lines
                 // aligned slot by slot.
                 put(of(s, Series::Pitch), {{1000, 5}, {0, 9}, {3000, -2}});
                 put(of(s, Series::Roll), {{1000, 10}, {2000, 20}, {3000, 30}});
                 of(s, Series::Pitch).count = 3;
             },
             {{1000, 5}, {3000, -2}},
             {{1000, 10}, {3000, 30}}},
            {"roll by slot at the times of pitch",
             Chart::Pitch,
             [](SeriesSet& s) {
                 put(of(s, Series::Pitch), {{1000, 5}, {2000, 6}});
                 // Roll's own times of 1500 and 2500 are ignored; each roll value takes the time
                 // of the pitch point in the same slot.
                 put(of(s, Series::Roll), {{1500, -10}, {2500, -20}});
                 of(s, Series::Pitch).count = 2;
             },
             {{1000, 5}, {2000, 6}},
             {{1000, -10}, {2000, -20}}},
            {"Count 0 leaves the chart empty",
             Chart::Altitude,
             [](SeriesSet& s) {
                 // No count is set, so the count stays 0 and both lines come back empty.
                 put(of(s, Series::Altitude), {{1000, 500}});
                 put(of(s, Series::Elevation), {{1000, 400}});
             },
             {},
             {}},
            {"a terrain series shorter than the altitude one is read to its end",
             Chart::Altitude,
             [](SeriesSet& s) {
                 put(of(s, Series::Altitude), {{1000, 500}, {2000, 510}, {3000, 520}});
                 of(s, Series::Altitude).count = 3;
                 ChartSeries& terrain = of(s, Series::Elevation);
                 // The terrain vectors are sized to three slots but only two are written, so the
                 // third keeps time 0 and is skipped.
                 terrain.x.assign(3, 0);
                 terrain.y.assign(3, 0.0);
                 put(terrain, {{1000, 400}, {2000, 401}});
             },
             {{1000, 500}, {2000, 510}, {3000, 520}},
             {{1000, 400}, {2000, 401}}},
        };
        for (const Case& c : cases) {
            SeriesSet set;
            c.fill(set);
            // Each case starts from a fresh SeriesSet.
            const ChartLines lines = drawChart(c.chart, set);
            QVERIFY2(lines.line[0] == c.line0, c.name);
            QVERIFY2(lines.line[1] == c.line1, c.name);
        }
    }

    void seriesBeyondTheUsualCapacityAreDrawnWhole() {
        SeriesSet set;
        ChartSeries& speed = of(set, Series::Speed);
        // appendPoint grows the vectors past their starting size. The count of 40000 exceeds the
        // 25000 points, yet every point is drawn and nothing beyond them.
        for (int i = 0; i < 25000; ++i) appendPoint(speed, 1000 + i * 1000LL, i);
        speed.count = 40000;  // rows counted beyond the points
        const ChartLines lines = drawChart(Chart::Speed, set);
        QCOMPARE(lines.line[0].size(), qsizetype(25000));
        QCOMPARE(lines.line[0].last(), QPointF(1000 + 24999 * 1000.0, 24999));
    }

    void stairsRunLevelThenUp() {
        // Each step runs level at the earlier value up to the next time, then jumps to the new
        // value, so three points become five; a single point stays as it is.
        QCOMPARE(asStairs({{0, 1}, {10, 2}, {20, 0}}),
                 (Points{{0, 1}, {10, 1}, {10, 2}, {20, 2}, {20, 0}}));
        QCOMPARE(asStairs({{5, 3}}), (Points{{5, 3}}));
        QVERIFY(asStairs({}).isEmpty());
    }

    void thinningKeepsEveryPointWhenFewAreInView() {
        Points line;
        for (int i = 0; i < 1000; ++i) line.append(QPointF(i, (i * 37) % 101));
        // 0..99 in view on 100 columns: the points in view and one each side.
        QCOMPARE(thinToColumns(line, 200, 299, 100), line.mid(199, 102));
        // A range wider than the whole line keeps all 1000 points.
        QCOMPARE(thinToColumns(line, -50, 5000, 1000), line);
    }

    void thinningKeepsEachColumnsEnvelope() {
        Points line;
        // Values jump about between -500 and 508, so every column has a real spread between its
        // lowest and highest values.
        for (int i = 0; i < 100000; ++i) line.append(QPointF(i, (i * 7919) % 1009 - 500.0));
        const int columns = 50;
        const Points thin = thinToColumns(line, 0, 99999, columns);
        // At most four points per column, plus two columns' worth for the edges.
        QVERIFY(thin.size() <= 4 * (columns + 2));
        QCOMPARE(thin.first(), line.first());
        QCOMPARE(thin.last(), line.last());
        // Each column keeps its lowest and highest value.
        const auto envelope = [&](const Points& points) {
            // Each column starts with a low and high that no value can reach, so its first point
            // sets both.
            std::vector<std::pair<double, double>> e(columns, {1e9, -1e9});
            for (const QPointF& p : points) {
                // A point's column is its x scaled to 50 columns over 0 to 99999, with x = 99999
                // clamped into column 49.
                auto& [low, high] = e[std::min(columns - 1, int(p.x() * columns / 99999.0))];
                low = std::min(low, p.y());
                high = std::max(high, p.y());
            }
            return e;
        };
        QVERIFY(envelope(thin) == envelope(line));
    }
};

ORVANE_REGISTER_TEST(ChartDrawingTest)
#include "test_chart_drawing.moc"
