// The chart window under a real display: charts, axes (in every time zone and across
// shows), marks, the marks boxes across shows, the interval panel, and zooming into a
// long flight.

#include <time.h>

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>
#include <QValueAxis>
#include <QWheelEvent>
#include <functional>

#include "ChartMarks.h"
#include "ChartThinning.h"
#include "ClockAxis.h"
#include "FlightChartWindow.h"
#include "SyntheticFlight.h"
#include "ZoomableChartView.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// All helpers place their points from this take-off time, 08:00 UTC.
const QDateTime kTakeOff(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);

// Finds a chart view by object name; returns null when no view has that name.
QChart* chartOf(FlightChartWindow& w, const char* name) {
    auto* view = w.findChild<QChartView*>(QLatin1String(name));
    return view ? view->chart() : nullptr;
}

template <typename Axis>
Axis* axisOf(QChart* chart, Qt::Alignment side) {
    for (QAbstractAxis* axis : chart->axes())
        if (axis->alignment() == side) return qobject_cast<Axis*>(axis);
    return nullptr;
}

// Twelve speed points a minute apart, with values whose marks show grouping and rounding.
SeriesSet speedFlight() {
    // Only speed and altitude get counts. The terrain points are drawn by the altitude count, and
    // the speed chart's vertical-speed line stays empty.
    SeriesSet set;
    // Marks fall on every fourth point (indices 0, 4 and 8), so 1234.5, -1500.5 and 999.4 are
    // shown, as "1,235", "-1,501" and "999" in the window's English locale.
    const double values[12] = {1234.5, 10, 20, 30, -1500.5, 40, 50, 60, 999.4, 70, 80, 90};
    for (int i = 0; i < 12; ++i) {
        const qint64 t = kTakeOff.addSecs(60 * i).toMSecsSinceEpoch();
        appendPoint(set[int(Series::Speed)], t, values[i]);
        appendPoint(set[int(Series::Altitude)], t, 1000 + i);
        appendPoint(set[int(Series::Elevation)], t, 400 + i);
    }
    set[int(Series::Speed)].count = 12;
    set[int(Series::Altitude)].count = 12;
    return set;
}

void sendMouse(QWidget* to, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // A release holds no buttons. A move reports no button of its own but keeps the button held,
    // as in a real drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, to->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

// Press, a move to halfway, a move to the end, then release, so the view sees movement before the
// drag ends.
void drag(QWidget* to, Qt::MouseButton button, QPoint from, QPoint onto) {
    sendMouse(to, QEvent::MouseButtonPress, button, from);
    sendMouse(to, QEvent::MouseMove, button, (from + onto) / 2);
    sendMouse(to, QEvent::MouseMove, button, onto);
    sendMouse(to, QEvent::MouseButtonRelease, button, onto);
}

// A delta of 120 is one wheel notch. The tests use positive deltas to zoom in and negative deltas
// to zoom out.
void wheel(QWidget* to, QPoint at, int delta) {
    QWheelEvent event(at, to->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(to, &event);
}

std::pair<qint64, qint64> timeRange(QChart* chart) {
    // The ends of the bottom clock axis, truncated to whole milliseconds.
    auto* time = axisOf<ClockAxis>(chart, Qt::AlignBottom);
    return {qint64(time->min()), qint64(time->max())};
}

// The process's time zone, for the life of the guard.
class TimeZone {
public:
    // Saves the current TZ, sets the new zone and calls tzset so the C library rereads it. The
    // destructor restores the old value or unsets it, so the zone is undone even when a check
    // returns early.
    explicit TimeZone(const char* zone)
        : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};

// A climb from 1,000 ft to `top` at an even rate over 450 ft of ground, one GPS record
// every 10 s from `from` to `to`, with an attitude and a vertical-speed record at each.
SeriesSet evenClimb(const QDateTime& from, const QDateTime& to, double top = 3400) {
    SeriesSet set;
    const qint64 first = from.toMSecsSinceEpoch(), last = to.toMSecsSinceEpoch();
    for (qint64 t = first; t <= last; t += 10000) {
        // f runs from 0 at the first point to 1 at the last.
        const double f = double(t - first) / double(last - first);
        appendPoint(set[int(Series::Speed)], t, 90 + 10 * f);
        appendPoint(set[int(Series::Altitude)], t, 1000 + (top - 1000) * f);
        appendPoint(set[int(Series::Elevation)], t, 450);
        appendPoint(set[int(Series::Vsi)], t, 600);
        appendPoint(set[int(Series::Pitch)], t, 5);
        appendPoint(set[int(Series::Roll)], t, -3 + 6 * f);
        appendPoint(set[int(Series::GTot)], t, 1.0 + 0.1 * f);
    }
    // Counts are set to index - 1, the number of points written, for the first series of each
    // chart only.
    for (Series s : {Series::Speed, Series::Altitude, Series::Pitch, Series::GTot})
        set[int(s)].count = int(set[int(s)].index - 1);
    return set;
}

// What a chart shows of time: its time labels with where they stand across the plot,
// and where each point of its lines stands, in pixels from the plot's left edge.
struct TimePicture {
    QList<std::pair<QString, double>> labels;
    QList<double> points;
};

// The texts a chart shows, each with its centre in chart coordinates.
QList<std::pair<QString, QPointF>> chartTexts(QChart* chart) {
    // Collects the visible, non-empty text items that belong to this chart, with each centre
    // mapped from scene to chart coordinates.
    QList<std::pair<QString, QPointF>> texts;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* label = dynamic_cast<QGraphicsTextItem*>(item);
        if (!label || !label->isVisible() || !chart->isAncestorOf(label) ||
            label->toPlainText().isEmpty())
            continue;
        texts.append(
            {label->toPlainText(), chart->mapFromScene(label->sceneBoundingRect().center())});
    }
    return texts;
}

// The time labels a chart shows below its plot, left to right, each with its place
// across the plot: a label stands centred on the time it names.
QList<std::pair<QString, double>> timeLabels(QChart* chart) {
    // Time labels are texts below the plot's bottom edge and within a pixel of its sides. Their x
    // is measured from the plot's left edge, and they are sorted left to right.
    const QRectF plot = chart->plotArea();
    QList<std::pair<QString, double>> found;
    for (const auto& [text, at] : chartTexts(chart))
        if (at.y() > plot.bottom() && at.x() >= plot.left() - 1 && at.x() <= plot.right() + 1)
            found.append({text, at.x() - plot.left()});
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    return found;
}

// A chart's series set with points at `minutes` after take-off for `series`; the
// first series of its chart counts them.
void addPoints(SeriesSet& set, Series series, Series counted, QList<int> minutes,
               double value = 50) {
    // Each point's value is `value` plus its minute, so minutes {0, 1} with value 1000 give 1000
    // and 1001. The counted series then gets a count equal to its own points written, whichever
    // series was just filled.
    for (int m : minutes)
        appendPoint(set[int(series)], kTakeOff.addSecs(60 * m).toMSecsSinceEpoch(), value + m);
    set[int(counted)].count = int(set[int(counted)].index - 1);
}

// The texts a chart shows beside its plot on `side` (its time labels at the bottom,
// its value labels left and right), in reading order.
QStringList axisLabels(QChart* chart, Qt::Alignment side) {
    QStringList texts;
    // Time labels come from timeLabels. Value labels are numeric texts within 10 px of the plot's
    // height, lying left of its left edge or right of its right edge.
    if (side == Qt::AlignBottom) {
        for (const auto& label : timeLabels(chart)) texts << label.first;
        return texts;
    }
    const QRectF plot = chart->plotArea();
    QList<std::pair<double, QString>> found;
    for (const auto& [text, at] : chartTexts(chart)) {
        bool number = false;
        text.toDouble(&number);
        const bool besidePlot = at.y() >= plot.top() - 10 && at.y() <= plot.bottom() + 10;
        if (side == Qt::AlignLeft && at.x() < plot.left() && besidePlot && number)
            found.append({-at.y(), text});
        else if (side == Qt::AlignRight && at.x() > plot.right() && besidePlot && number)
            found.append({-at.y(), text});
    }
    // Sorting by -y puts the lowest label on screen first, so the labels read upward.
    std::sort(found.begin(), found.end());
    for (const auto& f : found) texts << f.second;
    return texts;
}

// Value labels a whole step apart, at whole multiples of it, written with the
// decimals the step needs and no more.
QString notRoundedToStep(const QStringList& labels) {
    // Returns an empty string when all is well; otherwise returns the labels joined, or a note.
    // The step is the difference between the first two labels, and the decimals are those of the
    // step. For example, labels 0.00, 0.25 and 0.50 give step 0.25 with two decimals, and each
    // label must be a whole multiple of 0.25 written with exactly two decimals.
    if (labels.size() < 2) return QStringLiteral("fewer than two labels");
    const double step = labels[1].toDouble() - labels[0].toDouble();
    const QString stepText = QString::number(step, 'g', 12);
    const int decimals = stepText.contains(QLatin1Char('.'))
                             ? int(stepText.size() - stepText.indexOf(QLatin1Char('.')) - 1)
                             : 0;
    for (int i = 0; i < labels.size(); ++i) {
        const double value = labels[i].toDouble();
        const double steps = value / step;
        if (step <= 0 || std::abs(steps - std::round(steps)) > 1e-6 ||
            labels[i] != QString::number(std::round(steps) * step, 'f', decimals) ||
            (i > 0 && std::abs(value - labels[i - 1].toDouble() - step) > step * 1e-6))
            return labels.join(QLatin1Char(' '));
    }
    return QString();
}

QRectF plotInWindow(FlightChartWindow& w, Chart c) {
    ZoomableChartView* view = w.chartView(c);
    // The plot rectangle is mapped from chart to scene to view coordinates, then from the viewport
    // to the window, so the plots of different charts can be compared.
    const QRect inView =
        view->mapFromScene(view->chart()->mapToScene(view->chart()->plotArea())).boundingRect();
    return QRectF(view->viewport()->mapTo(&w, inView.topLeft()), inView.size());
}

}  // namespace

// QTest calls init before and cleanup after each test function and each data row, so every test
// gets a fresh window.
class ChartWindowTest : public QObject {
    Q_OBJECT

    FlightChartWindow* window_ = nullptr;

    // Waits until the window is exposed, then handles pending events, so layout and axes have
    // settled before any check reads them.
    void showFlight(const SeriesSet& set, const QDateTime& start, const QDateTime& end) {
        window_->prepare(set, start, end, QStringLiteral("I-ABCD"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        window_ = new FlightChartWindow(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanup() {
        delete window_;
        window_ = nullptr;
    }

    void chartsTitlesAndAxes() {
        // Twelve minutes, matching speedFlight's twelve points a minute apart.
        showFlight(speedFlight(), kTakeOff, kTakeOff.addSecs(720));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Charting for: I-ABCD"));
        struct Expected {
            const char* chart;
            const char* title;
            const char* left;
            const char* right;
            int timeLabelAngle;
        };
        const Expected expected[] = {
            {"speedChart", "GPS Ground Speed (kts)  -  VS (ft/min)", "GS (kts)", "VS (ft/min)",
             -45},
            {"altitudeChart", "Gps altitude (ft)        -           Terrain (ft)", "Alt (ft)",
             "Terraint (ft)", -45},
            {"pitchChart", "Pitch (degrees)\nRoll  (degrees)", "Pitch", "Roll", -45},
            {"gChart", "G Accelleration", "G tot", nullptr, 0},
        };
        // Titles, spellings and blanks included, are checked exactly as the window sets them. The
        // G chart has no right axis, so its expected right title is empty.
        for (const Expected& e : expected) {
            QChart* chart = chartOf(*window_, e.chart);
            QVERIFY2(chart, e.chart);
            // The title shows its text as written, blanks and line break included.
            QCOMPARE(QTextDocumentFragment::fromHtml(chart->title())
                         .toPlainText()
                         .replace(QChar::Nbsp, QLatin1Char(' '))
                         .replace(QChar::LineSeparator, QLatin1Char('\n')),
                     QLatin1String(e.title));
            QVERIFY(!chart->legend()->isVisible());
            auto* time = axisOf<ClockAxis>(chart, Qt::AlignBottom);
            QVERIFY(time);
            QCOMPARE(time->format(), QStringLiteral("hh:mm:ss"));
            QCOMPARE(time->labelsAngle(), e.timeLabelAngle);
            QCOMPARE(axisOf<QValueAxis>(chart, Qt::AlignLeft)->titleText(), QLatin1String(e.left));
            auto* right = axisOf<QValueAxis>(chart, Qt::AlignRight);
            QCOMPARE(right ? right->titleText() : QString(), QLatin1String(e.right));
        }

        QChart* speed = chartOf(*window_, "speedChart");
        const QList<QAbstractSeries*> speedLines = speed->series();
        QCOMPARE(speedLines.value(1)->name(), QStringLiteral("VS"));
        // The VS line is attached to the right axis and shares its colour with that axis's labels.
        QCOMPARE(static_cast<QLineSeries*>(speedLines.value(1))->color(), QColor(255, 0, 128));
        QVERIFY(speedLines.value(1)->attachedAxes().contains(
            axisOf<QValueAxis>(speed, Qt::AlignRight)));
        QCOMPARE(axisOf<QValueAxis>(speed, Qt::AlignRight)->labelsColor(), QColor(255, 0, 128));
        // The time labels read the records' own clock.
        QCOMPARE(timeLabels(speed).value(0).first, QStringLiteral("08:00:00"));

        // The terrain line is drawn against the altitude axis, and the terrain axis
        // reads the same heights.
        QChart* altitude = chartOf(*window_, "altitudeChart");
        auto* terrainAxis = axisOf<QValueAxis>(altitude, Qt::AlignRight);
        // The terrain axis copies the left axis's range, but no line is attached to it.
        QCOMPARE(terrainAxis->min(), axisOf<QValueAxis>(altitude, Qt::AlignLeft)->min());
        QCOMPARE(terrainAxis->max(), axisOf<QValueAxis>(altitude, Qt::AlignLeft)->max());
        for (QAbstractSeries* s : altitude->series())
            QVERIFY(!s->attachedAxes().contains(terrainAxis));
        QCOMPARE(static_cast<QLineSeries*>(altitude->series().value(1))->color(),
                 QColor(250, 46, 250));

        QChart* pitch = chartOf(*window_, "pitchChart");
        QCOMPARE(axisOf<QValueAxis>(pitch, Qt::AlignRight)->titleBrush().color(),
                 QColor(225, 73, 0));
        QCOMPARE(static_cast<QLineSeries*>(pitch->series().value(0))->color(),
                 QColor(68, 102, 163));
        QCOMPARE(static_cast<QLineSeries*>(pitch->series().value(1))->color(),
                 QColor(243, 156, 53));

        // Stairs: level to the next point's time, then up to its value.
        const QList<QPointF> drawn = window_->shownPoints(Chart::Altitude, 0);
        const QList<QPointF>& points = window_->linePoints(Chart::Altitude, 0);
        // Between points 0 and 1, the stairs add a point at point 1's time with point 0's value;
        // point 1 itself comes next.
        QCOMPARE(drawn.value(1), QPointF(points.value(1).x(), points.value(0).y()));
        QCOMPARE(drawn.value(2), points.value(1));
    }

    void windowDrawsWhatTheDrawingStepGives() {
        // A flight short enough that every point is handed to the charts.
        SyntheticFlight flight = syntheticFlight(900, kTakeOff);
        // Adds five counted rows with no points, and sets one vertical-speed slot's time to 0, so
        // the window must follow drawChart's rules for both cases.
        flight.series[int(Series::Speed)].count += 5;  // rows without a point
        flight.series[int(Series::Vsi)].x[2] = 0;      // a slot without a time
        showFlight(flight.series, flight.start, flight.end);
        // At 900 rows nothing is thinned, so each line shown must be exactly the stairs of
        // drawChart's line.
        for (int c = 0; c < kChartCount; ++c) {
            const Chart chart = static_cast<Chart>(c);
            const ChartLines drawn = drawChart(chart, flight.series);
            for (int n = 0; n < 2; ++n) {
                const QList<QPointF>& expected = drawn.line[n];
                QCOMPARE(window_->linePoints(chart, n), expected);
                QCOMPARE(window_->shownPoints(chart, n), asStairs(expected));
            }
        }
    }

    void speedMarksOnEveryFourthPoint() {
        showFlight(speedFlight(), kTakeOff, kTakeOff.addSecs(720));
        QVERIFY(!window_->marksShown(Chart::Speed, 0));
        QVERIFY(window_->markTexts(Chart::Speed, 0).isEmpty());
        auto* box = window_->findChild<QCheckBox*>(QStringLiteral("speedMarksCheck"));
        QCOMPARE(box->text(), QStringLiteral("Marks"));
        // Clicks 5 px from the box's left edge, halfway down.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(box->isChecked());
        QCOMPARE(window_->markTexts(Chart::Speed, 0),
                 (QStringList{QStringLiteral("1,235"), QStringLiteral("-1,501"),
                              QStringLiteral("999")}));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(window_->markTexts(Chart::Speed, 0).isEmpty());
    }

    void terrainMarksBoxKeptAcrossShowsOthersReset() {
        showFlight(speedFlight(), kTakeOff, kTakeOff.addSecs(720));
        const QStringList boxes = {"speedMarksCheck", "altitudeMarksCheck", "terrainMarksCheck",
                                   "pitchMarksCheck"};
        for (const QString& name : boxes) {
            auto* box = window_->findChild<QCheckBox*>(name);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            QVERIFY2(box->isChecked(), qPrintable(name));
        }
        QVERIFY(window_->marksShown(Chart::Altitude, 1));
        // The first altitude point is 1000 + 0, and the first terrain point is 400 + 0.
        QCOMPARE(window_->markTexts(Chart::Altitude, 0).value(0), QStringLiteral("1,000"));
        QCOMPARE(window_->markTexts(Chart::Altitude, 1).value(0), QStringLiteral("400"));
        // Closing and showing again stands for the next chart preparation; only the terrain box
        // must keep its state.
        window_->close();

        showFlight(speedFlight(), kTakeOff, kTakeOff.addSecs(720));
        for (const QString& name : boxes)
            QCOMPARE(window_->findChild<QCheckBox*>(name)->isChecked(),
                     name == "terrainMarksCheck");
        QVERIFY(window_->marksShown(Chart::Altitude, 1));
        QVERIFY(!window_->markTexts(Chart::Altitude, 1).isEmpty());
        QVERIFY(!window_->marksShown(Chart::Speed, 0));
        QVERIFY(!window_->marksShown(Chart::Altitude, 0));
        QVERIFY(!window_->marksShown(Chart::Pitch, 0));
        QVERIFY(!window_->marksShown(Chart::G, 0));
        // The smoothing boxes exist but stay hidden and unchecked.
        for (const char* name : {"speedSmoothedCheck", "altitudeSmoothedCheck"}) {
            auto* hidden = window_->findChild<QCheckBox*>(QLatin1String(name));
            QVERIFY(!hidden->isVisible());
            QVERIFY(!hidden->isChecked());
        }
    }

    void intervalPanel() {
        struct Row {
            QDateTime start, end;
            const char* text;
        };
        // An end time at midnight is written as its date alone; any other end time follows its
        // date.
        const Row rows[] = {
            {kTakeOff, QDateTime(QDate(2024, 5, 2), QTime(0, 0), Qt::UTC),
             "FlightTime Interval: 05/01/2024 08:00:00 05/02/2024"},
            {kTakeOff, QDateTime(QDate(2024, 5, 1), QTime(9, 30, 5), Qt::UTC),
             "FlightTime Interval: 05/01/2024 08:00:00 05/01/2024 09:30:05"},
        };
        for (const Row& row : rows) {
            // An empty SeriesSet is enough, since only the panel's text is read.
            showFlight(SeriesSet(), row.start, row.end);
            QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("intervalPanel"))->text(),
                     QLatin1String(row.text));
        }
    }

    void secondShowDrawsNoneOfTheFirst() {
        // First a 300 s flight fills every chart's lines, then speedFlight, which has no pitch or
        // vertical-speed points.
        showFlight(syntheticFlight(3000, kTakeOff).series, kTakeOff, kTakeOff.addSecs(3000));
        SeriesSet shorter = speedFlight();
        showFlight(shorter, kTakeOff, kTakeOff.addSecs(720));
        // Only speedFlight's 12 points remain, and lines left empty by the second flight keep no
        // points from the first.
        QCOMPARE(window_->linePoints(Chart::Speed, 0).size(), qsizetype(12));
        QVERIFY(window_->shownPoints(Chart::Pitch, 0).isEmpty());
        QVERIFY(window_->shownPoints(Chart::Speed, 1).isEmpty());
    }

    // One time range for the four charts, whichever lines hold points, and their plots
    // at one place across the window: a time stands at one x in all four.
    void chartsLineUpOneUnderAnother() {
        SeriesSet set;
        // Speed covers minutes 0 to 10, and pitch and roll cover 5 to 15. Altitude and G have no
        // points, yet all four time axes must run from 0 to 15 minutes: the points' span, not the
        // hour given as the flight's end.
        addPoints(set, Series::Speed, Series::Speed, {0, 1, 2, 10}, 1000);
        addPoints(set, Series::Pitch, Series::Pitch, {5, 6, 15});
        addPoints(set, Series::Roll, Series::Pitch, {5, 6, 15});
        showFlight(set, kTakeOff, kTakeOff.addSecs(3600));
        const qint64 from = kTakeOff.toMSecsSinceEpoch();
        const qint64 to = from + 15 * 60 * 1000;
        const QRectF speedPlot = plotInWindow(*window_, Chart::Speed);
        const std::pair<const char*, Chart> charts[] = {{"speedChart", Chart::Speed},
                                                        {"altitudeChart", Chart::Altitude},
                                                        {"pitchChart", Chart::Pitch},
                                                        {"gChart", Chart::G}};
        for (const auto& [name, c] : charts) {
            QCOMPARE(timeRange(chartOf(*window_, name)), std::make_pair(from, to));
            // QTRY is used because the plots may only line up after a later layout pass; each edge
            // must be within 1 px of the speed plot's.
            QTRY_VERIFY2(std::abs(plotInWindow(*window_, c).left() - speedPlot.left()) <= 1 &&
                             std::abs(plotInWindow(*window_, c).right() - speedPlot.right()) <= 1,
                         name);
        }
    }

    // Time labels never repeat one another, and value labels stand at round steps,
    // before and after a zoom.
    void labelsAfterZoom_data() {
        // `seconds` sets the flight's length at ten rows a second. `zoom` picks none, the wheel, a
        // narrow rectangle, or a rectangle at odd offsets.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("zoom");
        QTest::newRow("a flight of seconds") << 6 << 0;
        QTest::newRow("wheel in as far as it goes") << 3000 << 1;
        QTest::newRow("narrow rectangle") << 3000 << 2;
        QTest::newRow("rectangle over odd values") << 3000 << 3;
    }

    void labelsAfterZoom() {
        QFETCH(int, seconds);
        QFETCH(int, zoom);
        // At ten rows a second, 6 s gives 60 rows and 3000 s gives 30000.
        const SyntheticFlight flight = syntheticFlight(seconds * 10, kTakeOff);
        showFlight(flight.series, flight.start, flight.end);
        for (Chart c : {Chart::Speed, Chart::Altitude, Chart::Pitch}) {
            QChart* chart = window_->chartView(c)->chart();
            QWidget* viewport = window_->chartView(c)->viewport();
            // The events below are sent to the viewport at these scene coordinates.
            const QRect plot = chart->mapToScene(chart->plotArea()).boundingRect().toRect();
            const QPoint middle = plot.center();
            if (zoom == 1)
                for (int step = 0; step < 60; ++step) wheel(viewport, middle, 120);
            if (zoom == 2)
                drag(viewport, Qt::RightButton, middle - QPoint(3, 40), middle + QPoint(3, 40));
            if (zoom == 3)
                drag(viewport, Qt::RightButton, plot.topLeft() + QPoint(37, 13),
                     plot.topLeft() + QPoint(211, 97));
            QCoreApplication::processEvents();
            const QStringList times = axisLabels(chart, Qt::AlignBottom);
            QVERIFY2(times.size() >= 2, qPrintable(times.join(QLatin1Char(' '))));
            // Turning the labels into a set leaves the size unchanged only when no label repeats.
            QCOMPARE(QSet<QString>(times.cbegin(), times.cend()).size(), times.size());
            QCOMPARE(notRoundedToStep(axisLabels(chart, Qt::AlignLeft)), QString());
            QCOMPARE(notRoundedToStep(axisLabels(chart, Qt::AlignRight)), QString());
        }
    }

    // A value axis lays out its ticks with a step that fits its new range, on the first
    // show of a wide flight and when zooming out from a deep zoom: a step left from
    // the narrower range once made hundreds of thousands of tick labels (minutes).
    void valueAxesLayOutFewTicksOnEveryRange() {
        // `most` keeps the largest item count any chart's scene reached whenever a value axis
        // changed range. Tick labels are scene items, so a step too small for the range shows up
        // as thousands of items.
        qsizetype most = 0;
        for (Chart c : {Chart::Speed, Chart::Altitude, Chart::Pitch, Chart::G}) {
            QChart* chart = window_->chartView(c)->chart();
            for (QAbstractAxis* axis : chart->axes())
                if (auto* values = qobject_cast<QValueAxis*>(axis))
                    connect(values, &QValueAxis::rangeChanged, this, [chart, &most] {
                        most = std::max(most, chart->scene()->items().size());
                    });
        }
        // The window is shown empty before any flight, so the first prepare changes the ranges
        // from an empty layout.
        window_->show();  // laid out empty, as when created at start-up
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        showFlight(speedFlight(), kTakeOff, kTakeOff.addSecs(720));
        for (Chart c : {Chart::Speed, Chart::Altitude}) {
            QChart* chart = window_->chartView(c)->chart();
            const QPoint middle =
                chart->mapToScene(chart->plotArea()).boundingRect().center().toPoint();
            for (int step = 0; step < 60; ++step)
                wheel(window_->chartView(c)->viewport(), middle, 120);
            // zoomReset after the deep zoom makes the axes jump back to the full range in a single
            // step.
            chart->zoomReset();
        }
        // Every scene must have stayed under a thousand items across all ranges.
        QVERIFY2(most < 1000, qPrintable(QString::number(most)));
    }

    // Marks of points at the plot's edges and top are whole inside the plot.
    void marksStayInsideThePlot() {
        showFlight(speedFlight(), kTakeOff, kTakeOff.addSecs(720));
        // Turns marks on for speed, altitude and terrain. The first and last points sit on the
        // plot's left and right edges.
        for (const char* name : {"speedMarksCheck", "altitudeMarksCheck", "terrainMarksCheck"}) {
            auto* box = window_->findChild<QCheckBox*>(QLatin1String(name));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        }
        for (Chart c : {Chart::Speed, Chart::Altitude}) {
            QChart* chart = window_->chartView(c)->chart();
            ChartMarks* marks = nullptr;
            // The chart's last ChartMarks child is the one checked.
            for (QGraphicsItem* item : chart->childItems())
                if (auto* m = dynamic_cast<ChartMarks*>(item)) marks = m;
            QVERIFY(marks);
            const QRectF plot = chart->plotArea();
            // The speed chart's second line has no points in speedFlight, so only its first line
            // is checked.
            const int lines = c == Chart::Speed ? 1 : 2;
            for (int n = 0; n < lines; ++n) {
                const QList<ChartMarks::Label> labels = marks->labels(n);
                QVERIFY(!labels.isEmpty());
                QCOMPARE(labels.first().index, qsizetype(0));  // the first point, on the edge
                // Each label's area must lie wholly inside the plot.
                for (const ChartMarks::Label& label : labels)
                    QVERIFY2(plot.contains(label.area), qPrintable(label.text));
            }
        }
        // The last altitude point, on the right edge, keeps its mark.
        QCOMPARE(window_->markTexts(Chart::Altitude, 0).last(), QStringLiteral("1,011"));
    }

    // A line of a single point still shows it, in the line's colour.
    void singlePointShows_data() {
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("line");
        QTest::addColumn<QColor>("colour");
        // Roll is drawn over pitch, which stands at the same place here.
        QTest::newRow("roll") << int(Chart::Pitch) << 1 << QColor(243, 156, 53);
        QTest::newRow("terrain") << int(Chart::Altitude) << 1 << QColor(250, 46, 250);
    }

    void singlePointShows() {
        QFETCH(int, chart);
        QFETCH(int, line);
        QFETCH(QColor, colour);
        SeriesSet set;
        addPoints(set, Series::Pitch, Series::Pitch, {3}, 10);
        addPoints(set, Series::Roll, Series::Pitch, {3}, -10);
        addPoints(set, Series::Altitude, Series::Altitude, {3}, 1500);
        addPoints(set, Series::Elevation, Series::Altitude, {3}, 400);
        // One point per line, so each chart draws a single point.
        set[int(Series::Pitch)].count = 1;
        set[int(Series::Altitude)].count = 1;
        showFlight(set, kTakeOff, kTakeOff.addSecs(600));
        ZoomableChartView* view = window_->chartView(static_cast<Chart>(chart));
        // The single drawn point of the chosen line.
        const QPointF point = window_->linePoints(static_cast<Chart>(chart), line).value(0);
        auto* series = static_cast<QLineSeries*>(view->chart()->series().value(line));
        // The point's value is mapped through the series' axes to chart, scene and then view
        // pixels.
        const QPoint at = view->mapFromScene(
            view->chart()->mapToScene(view->chart()->mapToPosition(point, series)));
        const QImage image = view->viewport()->grab().toImage();
        // Counts pixels of exactly the line's colour in a 7x7 square around the point. At least 9
        // means a visible dot rather than a stray pixel.
        int hits = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (image.pixelColor(at + QPoint(dx, dy)) == colour) ++hits;
        QVERIFY2(hits >= 9, qPrintable(QString::number(hits)));
    }

    void zoomingInRevealsEveryPoint() {
        // 300000 rows make 30000 s with 100000 speed points, far more points than the plot has
        // pixel columns.
        const SyntheticFlight flight = syntheticFlight(300000, kTakeOff);
        showFlight(flight.series, flight.start, flight.end);
        QChart* chart = chartOf(*window_, "speedChart");
        QWidget* viewport = window_->chartView(Chart::Speed)->viewport();
        const QList<QPointF>& all = window_->linePoints(Chart::Speed, 0);

        // The whole flight: fewer points handed over than the line holds, its extremes kept.
        const QList<QPointF> overview = window_->shownPoints(Chart::Speed, 0);
        QVERIFY(overview.size() < all.size());
        const auto byY = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
        // The lowest and highest speeds survive thinning, because each column keeps its extremes.
        QCOMPARE(std::min_element(overview.cbegin(), overview.cend(), byY)->y(),
                 std::min_element(all.cbegin(), all.cend(), byY)->y());
        QCOMPARE(std::max_element(overview.cbegin(), overview.cend(), byY)->y(),
                 std::max_element(all.cbegin(), all.cend(), byY)->y());

        // The wheel zooms in about the pointer until every point in view is drawn.
        const auto home = timeRange(chart);
        const QPoint middle = chart->mapToScene(chart->plotArea().center()).toPoint();
        // 30 notches about the plot's centre.
        for (int step = 0; step < 30; ++step) wheel(viewport, middle, 120);
        const auto [from, to] = timeRange(chart);
        QVERIFY(from > home.first && to < home.second);
        const QList<QPointF> shown = window_->shownPoints(Chart::Speed, 0);
        int inView = 0;
        for (const QPointF& p : all) {
            if (p.x() < from || p.x() > to) continue;
            ++inView;
            // Once zoomed in far enough, every point whose time lies in view is handed to the
            // chart unthinned.
            QVERIFY2(shown.contains(p), "a point in view is not drawn");
        }
        QVERIFY(inView > 10);

        // Dragging with the left button scrolls to later times.
        drag(viewport, Qt::LeftButton, middle, middle - QPoint(100, 0));
        const auto scrolled = timeRange(chart);
        QVERIFY(scrolled.first > from);
        // Scrolling keeps the span, allowing 2 ms for rounding.
        QVERIFY(qAbs((scrolled.second - scrolled.first) - (to - from)) <= 2);

        // A rectangle dragged with the right button zooms into it; dragged back towards
        // the upper left it steps back.
        const QRect plot = chart->mapToScene(chart->plotArea()).boundingRect().toRect();
        // A rectangle from 100 to 300 px across the plot narrows the time range.
        drag(viewport, Qt::RightButton, plot.topLeft() + QPoint(100, 5),
             plot.topLeft() + QPoint(300, 100));
        const auto zoomed = timeRange(chart);
        QVERIFY(zoomed.second - zoomed.first < scrolled.second - scrolled.first);
        // A right-button drag up and to the left steps back to the range before the rectangle,
        // which is the scrolled one.
        drag(viewport, Qt::RightButton, plot.center(), plot.center() - QPoint(100, 50));
        QCOMPARE(timeRange(chart), scrolled);

        // The acceleration chart zooms with the wheel only.
        QChart* g = chartOf(*window_, "gChart");
        const auto gHome = timeRange(g);
        QWidget* gViewport = window_->chartView(Chart::G)->viewport();
        const QPoint gMiddle = g->mapToScene(g->plotArea().center()).toPoint();
        // Neither a right-button rectangle nor a left-button scroll may move the G chart's time
        // range.
        drag(gViewport, Qt::RightButton, gMiddle, gMiddle + QPoint(100, 30));
        drag(gViewport, Qt::LeftButton, gMiddle, gMiddle - QPoint(100, 0));
        QCOMPARE(timeRange(g), gHome);
        wheel(gViewport, gMiddle, 120);
        QVERIFY(timeRange(g).second - timeRange(g).first < gHome.second - gHome.first);

        // The wheel zooms out no further than the whole flight.
        for (int step = 0; step < 60; ++step) wheel(viewport, middle, -120);
        QCOMPARE(timeRange(chart), home);
    }

    // The terrain axis reads the heights of the axis the terrain line is drawn against,
    // at the fill and after every zoom, scroll and step back.
    void terrainAxisReadsTheTerrain() {
        // 20000 rows give the altitude chart enough points to zoom into.
        const SyntheticFlight flight = syntheticFlight(20000, kTakeOff);
        showFlight(flight.series, flight.start, flight.end);
        QChart* chart = chartOf(*window_, "altitudeChart");
        QWidget* viewport = window_->chartView(Chart::Altitude)->viewport();
        auto* terrainAxis = axisOf<QValueAxis>(chart, Qt::AlignRight);
        QValueAxis* drawnAgainst = nullptr;
        // The terrain line is series 1. Its vertical axis is the one it is actually drawn against,
        // which must not be the terrain axis on the right.
        for (QAbstractAxis* axis : chart->series().value(1)->attachedAxes())
            if (axis->orientation() == Qt::Vertical) drawnAgainst = qobject_cast<QValueAxis*>(axis);
        QVERIFY(drawnAgainst && drawnAgainst != terrainAxis);
        const QRect plot = chart->mapToScene(chart->plotArea()).boundingRect().toRect();

        // The steps run in this order, each building on the ones before it; "back" undoes the
        // second rectangle.
        const std::pair<const char*, std::function<void()>> steps[] = {
            {"fill", [] {}},
            {"rectangle",
             [&] {
                 drag(viewport, Qt::RightButton, plot.topLeft() + QPoint(60, 5),
                      plot.topLeft() + QPoint(plot.width() / 2, plot.height() / 3));
             }},
            {"scroll",
             [&] {
                 drag(viewport, Qt::LeftButton, plot.center(), plot.center() + QPoint(30, 40));
             }},
            {"wheel in", [&] { wheel(viewport, plot.center(), 120); }},
            {"second rectangle",
             [&] {
                 drag(viewport, Qt::RightButton, plot.center() - QPoint(40, 30),
                      plot.center() + QPoint(40, 30));
             }},
            {"back",
             [&] {
                 drag(viewport, Qt::RightButton, plot.center(), plot.center() - QPoint(100, 50));
             }},
            {"wheel out", [&] {
                 for (int n = 0; n < 60; ++n) wheel(viewport, plot.center(), -120);
             }}};
        for (const auto& [name, step] : steps) {
            step();
            // processEvents lets the terrain axis follow the change before the check.
            QCoreApplication::processEvents();
            QVERIFY2(terrainAxis->min() == drawnAgainst->min() &&
                         terrainAxis->max() == drawnAgainst->max(),
                     qPrintable(QStringLiteral(
                                    "after %1: terrain axis %2 to %3, line drawn against %4 to %5")
                                    .arg(QLatin1String(name))
                                    .arg(terrainAxis->min())
                                    .arg(terrainAxis->max())
                                    .arg(drawnAgainst->min())
                                    .arg(drawnAgainst->max())));
            // The labels on both sides must read the same numbers.
            QCOMPARE(axisLabels(chart, Qt::AlignRight), axisLabels(chart, Qt::AlignLeft));
        }
    }

    // Each show draws its flight afresh: a flight gets the same axes whatever was
    // charted before it.
    void sameAxesWhateverWasChartedBefore_data() {
        QTest::addColumn<bool>("longFirst");
        QTest::newRow("a long flight, then a short one") << true;
        QTest::newRow("a short flight, then a long one") << false;
    }

    void sameAxesWhateverWasChartedBefore() {
        QFETCH(bool, longFirst);
        // As the demo's long tour and yesterday's flight: charted alone, the long one's
        // altitude axis runs 0 to 6,000 ft, the short one's 0 to 5,000 ft.
        const QDateTime longStart(QDate(2026, 12, 7), QTime(9, 0), Qt::UTC);
        const QDateTime shortStart(QDate(2026, 12, 16), QTime(9, 30), Qt::UTC);
        // A three-hour climb to 5500 ft, and a 30-minute climb to 4500 ft.
        const SeriesSet longFlight = evenClimb(longStart, longStart.addSecs(3 * 3600), 5500);
        const SeriesSet shortFlight = evenClimb(shortStart, shortStart.addSecs(1800), 4500);
        const auto showLong = [&] {
            showFlight(longFlight, longStart, longStart.addSecs(3 * 3600));
        };
        const auto showShort = [&] {
            showFlight(shortFlight, shortStart, shortStart.addSecs(1800));
        };
        // Collects every value axis's range, chart by chart, in axis order.
        const auto axes = [this] {
            QList<std::pair<double, double>> ranges;
            for (int c = 0; c < kChartCount; ++c)
                for (QAbstractAxis* axis :
                     window_->chartView(static_cast<Chart>(c))->chart()->axes())
                    if (auto* values = qobject_cast<QValueAxis*>(axis))
                        ranges.append({values->min(), values->max()});
            return ranges;
        };

        // The reference: the flight compared at the end, charted alone in a fresh window.
        longFirst ? showShort() : showLong();
        const auto alone = axes();
        // Calling cleanup and init directly gives a new window for the sequence that follows.
        cleanup();
        init();
        // The other flight is charted first; then the window is closed and the reference flight
        // charted again in the same window. Its axes must match those it had alone.
        longFirst ? showLong() : showShort();
        window_->close();
        longFirst ? showShort() : showLong();
        QCOMPARE(axes(), alone);
    }

    // Every chart draws and labels each point at its stored time (UTC), the same in
    // every time zone of the console, across a daylight-saving change too.
    void recordedClockInEveryZone_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        // offsetChanges says whether the zone's UTC offset differs between the flight's two ends.
        QTest::addColumn<bool>("offsetChanges");
        // All times are given in UTC, within one year.
        const auto utc = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
        };
        QTest::newRow("Rome, summer time ends")
            << QByteArray("Europe/Rome") << utc(10, 25, 0, 40) << utc(10, 25, 1, 20) << true;
        QTest::newRow("Rome, summer time begins")
            << QByteArray("Europe/Rome") << utc(3, 29, 0, 40) << utc(3, 29, 1, 20) << true;
        QTest::newRow("Rome, the repeated hour's second pass")
            << QByteArray("Europe/Rome") << utc(10, 25, 1, 5) << utc(10, 25, 1, 55) << false;
        QTest::newRow("New York, daylight time ends")
            << QByteArray("America/New_York") << utc(11, 1, 5, 40) << utc(11, 1, 6, 20) << true;
        QTest::newRow("Lord Howe, half an hour forward")
            << QByteArray("Australia/Lord_Howe") << utc(10, 3, 15, 10) << utc(10, 3, 15, 50)
            << true;
        // A zone whose offset is nonzero and does not change over the flight.
        QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata") << utc(7, 14, 8, 0)
                                 << utc(7, 14, 8, 40) << false;
    }

    void recordedClockInEveryZone() {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(bool, offsetChanges);
        const SeriesSet set = evenClimb(from, to);
        const qint64 first = from.toMSecsSinceEpoch(), last = to.toMSecsSinceEpoch();
        const auto pictureOf = [&](Chart c) {
            QChart* chart = window_->chartView(c)->chart();
            TimePicture picture;
            picture.labels = timeLabels(chart);
            for (int n = 0; n < 2; ++n) {
                if (chart->series().size() <= n) continue;
                for (const QPointF& p : window_->linePoints(c, n))
                    picture.points.append(chart->mapToPosition(p, chart->series().at(n)).x() -
                                          chart->plotArea().left());
            }
            return picture;
        };

        // The reference pictures are taken with TZ set to UTC; that guard's scope ends before the
        // local zone is set.
        std::array<TimePicture, kChartCount> inUtc;
        {
            const TimeZone utc("UTC");
            showFlight(set, from, to);
            for (int c = 0; c < kChartCount; ++c) inUtc[c] = pictureOf(static_cast<Chart>(c));
        }
        cleanup();
        init();
        // The local zone stays set until the test function returns.
        const TimeZone local(zone.constData());
        const int offsetFrom = QDateTime::fromMSecsSinceEpoch(first).offsetFromUtc();
        const int offsetTo = QDateTime::fromMSecsSinceEpoch(last).offsetFromUtc();
        // A zero offset, or an offset change that does not match the row, means the zone did not
        // take effect, and the comparisons below would prove nothing.
        QVERIFY2(offsetFrom != 0 && (offsetFrom != offsetTo) == offsetChanges,
                 "the time zone did not take effect");
        showFlight(set, from, to);

        for (int c = 0; c < kChartCount; ++c) {
            const Chart chart = static_cast<Chart>(c);
            QChart* qchart = window_->chartView(chart)->chart();
            const QString name = QLatin1String(chartName(chart));
            const double width = qchart->plotArea().width();
            const TimePicture picture = pictureOf(chart);

            // Each point stands where its stored time falls between the axis' ends.
            const ChartLines stored = drawChart(chart, set);
            QList<double> expected;
            for (const QList<QPointF>& line : stored.line)
                for (const QPointF& p : line)
                    expected.append((p.x() - double(first)) / double(last - first) * width);
            QCOMPARE(picture.points.size(), expected.size());
            for (qsizetype i = 0; i < expected.size(); ++i)
                QVERIFY2(std::abs(picture.points[i] - expected[i]) < 0.5,
                         qPrintable(QStringLiteral("%1: point %2 at %3 px, its time at %4 px")
                                        .arg(name)
                                        .arg(i)
                                        .arg(picture.points[i])
                                        .arg(expected[i])));

            // Each time label reads the stored clock at the place it is written.
            QVERIFY(picture.labels.size() >= 2);
            // The tolerance is one pixel's worth of time: a label may be off by that many seconds,
            // plus one second.
            const double msPerPixel = double(last - first) / width;
            for (const auto& [text, at] : picture.labels) {
                const QTime shown = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
                const QTime stored =
                    QDateTime::fromMSecsSinceEpoch(first + qint64(at * msPerPixel), Qt::UTC).time();
                // Taking the minimum with 86400 - apart treats times on either side of midnight as
                // close.
                const int apart = std::abs(stored.secsTo(shown));
                QVERIFY2(
                    shown.isValid() && std::min(apart, 86400 - apart) <= msPerPixel / 1000 + 1,
                    qPrintable(QStringLiteral("%1: label %2 at %3 px, where the stored time is %4")
                                   .arg(name, text)
                                   .arg(at)
                                   .arg(stored.toString(QStringLiteral("hh:mm:ss")))));
            }

            // The same picture as with the console in UTC.
            QCOMPARE(picture.labels.size(), inUtc[c].labels.size());
            for (qsizetype i = 0; i < picture.labels.size(); ++i) {
                QCOMPARE(picture.labels[i].first, inUtc[c].labels[i].first);
                QVERIFY(std::abs(picture.labels[i].second - inUtc[c].labels[i].second) < 0.5);
            }
            // Points must sit at exactly the same pixels as in UTC.
            QCOMPARE(picture.points, inUtc[c].points);

            // The time axis runs from the first stored time to the last, as stored.
            QCOMPARE(timeRange(qchart), std::make_pair(first, last));
        }
    }

    // Zoomed back out to the whole flight, the altitude chart shows every point again,
    // whatever a rectangle or a scroll did to its value axis on the way.
    void zoomedOutShowsEveryPointAgain_data() {
        // Each row is a list of steps separated by blanks.
        QTest::addColumn<QString>("steps");
        QTest::newRow("rectangle, wheel out") << QStringLiteral("rectangle wheel-out");
        QTest::newRow("rectangle, scroll, wheel out")
            << QStringLiteral("rectangle scroll wheel-out");
        QTest::newRow("wheel in, rectangle, wheel out")
            << QStringLiteral("wheel-in rectangle wheel-out");
        QTest::newRow("two rectangles, back twice")
            << QStringLiteral("rectangle rectangle back back");
    }
    void zoomedOutShowsEveryPointAgain() {
        QFETCH(QString, steps);
        const SyntheticFlight flight = syntheticFlight(20000, kTakeOff);
        showFlight(flight.series, flight.start, flight.end);
        QChart* chart = chartOf(*window_, "altitudeChart");
        QWidget* viewport = window_->chartView(Chart::Altitude)->viewport();
        auto* values = axisOf<QValueAxis>(chart, Qt::AlignLeft);
        const auto home = timeRange(chart);
        const QRect plot = chart->mapToScene(chart->plotArea()).boundingRect().toRect();
        // "rectangle", "scroll" and "back" are drags. Any other word is 60 wheel notches: in for
        // "wheel-in", out otherwise.
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("rectangle"))
                drag(viewport, Qt::RightButton, plot.topLeft() + QPoint(60, 5),
                     plot.topLeft() + QPoint(plot.width() / 2, plot.height() / 3));
            else if (step == QLatin1String("scroll"))
                drag(viewport, Qt::LeftButton, plot.center(), plot.center() + QPoint(0, 40));
            else if (step == QLatin1String("back"))
                drag(viewport, Qt::RightButton, plot.center(), plot.center() - QPoint(100, 50));
            else
                for (int n = 0; n < 60; ++n)
                    wheel(viewport, plot.center(), step == QLatin1String("wheel-in") ? 120 : -120);
        }
        // Back at the whole flight's time range, every altitude and terrain value must lie within
        // the left axis, which shows the value axis was restored too.
        QCOMPARE(timeRange(chart), home);
        for (int line = 0; line < 2; ++line)
            for (const QPointF& p : window_->linePoints(Chart::Altitude, line))
                QVERIFY2(p.y() >= values->min() && p.y() <= values->max(),
                         qPrintable(QStringLiteral("%1 outside %2 to %3")
                                        .arg(p.y())
                                        .arg(values->min())
                                        .arg(values->max())));
    }
};

// Registers the class with the test runner started by main.cpp.
ORVANE_REGISTER_TEST(ChartWindowTest)
#include "test_chart_window.moc"
