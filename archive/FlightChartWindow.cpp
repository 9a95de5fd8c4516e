/*
 * A modal dialog of four stacked charts (speed, altitude, pitch, G) drawn over one shared time
 * range. Each pane keeps the full points of its lines, the series that draws them, a clock axis,
 * one or two value axes, its marks and a zoomable view. showFlight runs prepare, which resets the
 * boxes and calls fill; fill takes the lines from drawChart, sets every pane to the shared range
 * and refreshes it. refresh redraws the lines for the axis range in view, on each time-axis change
 * and, through a zero-interval timer, after a plot-area change. alignPlotAreas widens margins so
 * that every plot starts and ends at the same horizontal place.
 */
#include "FlightChartWindow.h"

#include <QBoxLayout>
#include <QChart>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QScreen>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ChartMarks.h"
#include "ChartThinning.h"
#include "ClockAxis.h"
#include "UnixTime.h"
#include "ZoomableChartView.h"

namespace orvane {

namespace {

// What sets the four charts apart.
struct ChartLook {
    const char* objectName;
    const char* title;
    const char* leftTitle;
    const char* rightTitle;  // nullptr: no right axis
    bool lineOnRight;        // line 1 against the right axis
    bool hasSecondLine;
    QColor lineColour[2];  // invalid: the chart's own colour
    bool minuteSteps;      // one-minute time steps where they fit
    bool rectangleZoomAndScroll;
    // Degrees passed to the clock axis; only the G chart keeps its time labels level.
    int timeLabelAngle;
};

// clang-format off
const ChartLook kLooks[kChartCount] = {
    {"speedChart", "GPS Ground Speed (kts)  -  VS (ft/min)", "GS (kts)", "VS (ft/min)",
     true, true, {QColor(), QColor(255, 0, 128)}, true, true, -45},
    {"altitudeChart", "Gps altitude (ft)        -           Terrain (ft)", "Alt (ft)",
     "Terraint (ft)", false, true, {QColor(), QColor(250, 46, 250)}, false, true, -45},
    {"pitchChart", "Pitch (degrees)\nRoll  (degrees)", "Pitch", "Roll",
     true, true, {QColor(68, 102, 163), QColor(243, 156, 53)}, true, true, -45},
    {"gChart", "G Accelleration", "G tot", nullptr,
     false, false, {QColor(), QColor()}, false, false, 0},
};
// clang-format on

constexpr int kChartWidth = 931;
constexpr int kChartHeight = 226;
// Caps the time labels of a minuteSteps chart at one per whole minute of range.
constexpr qint64 kMinuteMs = 60 * 1000;
// About this many steps between value labels, whatever the range.
constexpr int kValueAxisParts = 5;
// The tick count a value axis starts with, from which its nice range is found.
constexpr int kNiceNumberTicks = 5;
// The base margins; alignPlotAreas adds a per-chart extra on the left and right to these.
const QMargins kChartMargins(4, 2, 4, 2);

// A chart title as the chart shows it: its blanks kept, each line on a line of its own.
QString titleMarkup(const char* title) {
    // Escaping comes first, so that a "<" or "&" in a title is shown rather than read as markup;
    // runs of blanks such as the altitude title's would otherwise collapse into one.
    return QString::fromLatin1(title)
        .toHtmlEscaped()
        .replace(QLatin1Char(' '), QStringLiteral("&nbsp;"))
        .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QLocale withGroups(QLocale locale) {
    // Clears every number option, including any OmitGroupSeparator the locale had, so that
    // toString writes thousands separators.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

// "#,##0": whole, halves away from zero, thousands grouped.
QString wholeWithGroups(const QLocale& locale, double value) {
    // Above about 9e15 a double no longer holds every whole number, so such values and non-finite
    // ones are written as doubles rather than cast; 1234.5 reads "1,235" and -2.5 reads "-3" in an
    // English locale.
    if (!std::isfinite(value) || std::fabs(value) > 9e15) return locale.toString(value);
    return locale.toString(static_cast<qlonglong>(std::round(value)));
}

// "#,##0.###": up to three decimals, grouped.
QString upToThreeDecimals(const QLocale& locale, double value) {
    if (!std::isfinite(value)) return locale.toString(value);
    // Plus zero, so that a tiny negative value reads "0".
    const double rounded = std::round(value * 1000.0) / 1000.0 + 0.0;
    QString text = locale.toString(rounded, 'f', 3);
    const QString point = locale.decimalPoint();
    // Trailing zeros are dropped only after a decimal point: 2.5004 becomes "2.500" and then
    // "2.5", 3.0 becomes "3." and then "3", while "1,200" keeps its zeros.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(point)) text.chop(point.size());
    }
    return text;
}

// Lowest and highest finite y over the given lines; no points give 0..1, and a flat line at 500
// gives 499..501 so that the axis always has a span.
std::pair<double, double> valueRange(std::initializer_list<const QList<QPointF>*> lines) {
    double low = 0, high = 0;
    bool any = false;
    for (const QList<QPointF>* line : lines) {
        for (const QPointF& p : *line) {
            if (!std::isfinite(p.y())) continue;
            if (!any) low = high = p.y();
            low = std::min(low, p.y());
            high = std::max(high, p.y());
            any = true;
        }
    }
    if (!any) return {0.0, 1.0};
    if (high - low < 1e-9) return {low - 1.0, high + 1.0};
    return {low, high};
}

// The range widened to round numbers, found for the same number of steps at every
// fill: Qt's nice numbers start from the axis' tick count and leave a new one there, so
// an earlier chart would otherwise shape the next one's range.
void setValueRange(QValueAxis* axis, std::pair<double, double> range) {
    axis->setRange(range.first, range.second);
    // The tick count is set again before each applyNiceNumbers, since that call leaves its own
    // count behind.
    axis->setTickCount(kNiceNumberTicks);
    axis->applyNiceNumbers();
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` parts.
double niceStep(double span, int parts) {
    // The negated test also turns away NaN. Example: span 870 in 5 parts gives raw 174, power 100,
    // fraction 1.74, so the step is 2 times 100 = 200.
    if (!(span > 0) || !std::isfinite(span)) return 1.0;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

// Value labels at whole multiples of a round step, written with the decimals the step
// has: after any zoom or scroll the labels read 120, 140, 160 or 0.25, 0.5, 0.75.
void roundLabelsToStep(QValueAxis* axis) {
    const double step = niceStep(axis->max() - axis->min(), kValueAxisParts);
    // Step 200 gives 0 decimals, 0.2 gives 1 and 0.05 gives 2; the small subtraction keeps a power
    // of ten such as 0.1, whose log may come out a hair over 1, at one decimal.
    const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    // An anchor at zero puts the dynamic ticks on whole multiples of the step.
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QLatin1Char('f'));
}

// Time labels a whole second apart at least, so that no two read the same.
int timeTickCount(double spanMs, int wanted) {
    // A 4500 ms span allows floor(3499 / 1000) + 1 = 4 labels; a span of one second or less allows
    // 1, raised to the axis' minimum of 2.
    const int distinct = int(std::floor((spanMs - 1.0) / 1000.0)) + 1;
    return std::max(2, std::min(wanted, distinct));
}

}  // namespace

FlightChartWindow::FlightChartWindow(const QLocale& locale, QWidget* parent)
    : QDialog(parent), locale_(withGroups(locale)) {
    setObjectName(QStringLiteral("flightChartWindow"));
    setWindowTitle(QStringLiteral("Orvane - Chart"));
    setModal(true);

    intervalPanel_ = new QLabel(this);
    intervalPanel_->setObjectName(QStringLiteral("intervalPanel"));
    intervalPanel_->setFixedHeight(27);
    // A label paints its palette's Window colour only when it fills its background.
    intervalPanel_->setAutoFillBackground(true);
    QPalette panelPalette = intervalPanel_->palette();
    panelPalette.setColor(QPalette::Window, QColor(255, 255, 128));
    panelPalette.setColor(QPalette::WindowText, Qt::blue);
    intervalPanel_->setPalette(panelPalette);
    QFont panelFont = intervalPanel_->font();
    panelFont.setPointSize(12);
    intervalPanel_->setFont(panelFont);

    const auto marksBox = [this](const char* name) {
        auto* box = new QCheckBox(QStringLiteral("Marks"), this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    speedMarksCheck_ = marksBox("speedMarksCheck");
    altitudeMarksCheck_ = marksBox("altitudeMarksCheck");
    terrainMarksCheck_ = marksBox("terrainMarksCheck");
    pitchMarksCheck_ = marksBox("pitchMarksCheck");
    // Smoothing is kept off: the operator never sees these two boxes.
    speedSmoothedCheck_ = new QCheckBox(QStringLiteral("Smoothed"), this);
    speedSmoothedCheck_->setObjectName(QStringLiteral("speedSmoothedCheck"));
    altitudeSmoothedCheck_ = new QCheckBox(QStringLiteral("Smoothed"), this);
    altitudeSmoothedCheck_->setObjectName(QStringLiteral("altitudeSmoothedCheck"));
    speedSmoothedCheck_->hide();
    altitudeSmoothedCheck_->hide();
    // Only clicked is connected, which setChecked never emits; prepare therefore calls each slot
    // itself after resetting the boxes.
    connect(speedMarksCheck_, &QCheckBox::clicked, this, &FlightChartWindow::onSpeedMarksClicked);
    connect(altitudeMarksCheck_, &QCheckBox::clicked, this,
            &FlightChartWindow::onAltitudeMarksClicked);
    connect(terrainMarksCheck_, &QCheckBox::clicked, this,
            &FlightChartWindow::onTerrainMarksClicked);
    connect(pitchMarksCheck_, &QCheckBox::clicked, this, &FlightChartWindow::onPitchMarksClicked);
    connect(speedSmoothedCheck_, &QCheckBox::clicked, this,
            &FlightChartWindow::onSpeedSmoothedClicked);
    connect(altitudeSmoothedCheck_, &QCheckBox::clicked, this,
            &FlightChartWindow::onAltitudeSmoothedClicked);

    // The panes' views must exist before buildRow places them in the rows below.
    buildCharts();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(intervalPanel_);
    // One list of boxes per chart in kLooks order; the G chart has none.
    const QList<QCheckBox*> rowBoxes[kChartCount] = {
        {speedMarksCheck_, speedSmoothedCheck_},
        {altitudeMarksCheck_, terrainMarksCheck_, altitudeSmoothedCheck_},
        {pitchMarksCheck_},
        {}};
    // Equal stretch makes the four rows share the dialog's height evenly.
    for (int c = 0; c < kChartCount; ++c) layout->addWidget(buildRow(panes_[c], rowBoxes[c]), 1);
    resize(1129, 1002);
}

void FlightChartWindow::buildCharts() {
    // Zero-interval single shot: every plotAreaChanged in one pass of the event loop folds into a
    // single alignment, and the margins that alignment sets re-trigger it only once later.
    alignTimer_ = new QTimer(this);
    alignTimer_->setSingleShot(true);
    alignTimer_->setInterval(0);
    connect(alignTimer_, &QTimer::timeout, this, &FlightChartWindow::alignPlotAreas);
    for (int c = 0; c < kChartCount; ++c) {
        const ChartLook& look = kLooks[c];
        Pane& p = panes_[c];
        p.minuteSteps = look.minuteSteps;
        p.chart = new QChart;
        p.chart->setTitle(titleMarkup(look.title));
        p.chart->legend()->hide();
        p.chart->setBackgroundBrush(Qt::white);
        p.chart->setMargins(kChartMargins);

        p.timeAxis = new ClockAxis;
        p.timeAxis->setFormat(QStringLiteral("hh:mm:ss"));
        p.timeAxis->setLabelsAngle(look.timeLabelAngle);
        p.chart->addAxis(p.timeAxis, Qt::AlignBottom);
        p.leftAxis = new QValueAxis;
        p.leftAxis->setTitleText(QLatin1String(look.leftTitle));
        p.chart->addAxis(p.leftAxis, Qt::AlignLeft);
        if (look.rightTitle) {
            p.rightAxis = new QValueAxis;
            p.rightAxis->setTitleText(QLatin1String(look.rightTitle));
            p.chart->addAxis(p.rightAxis, Qt::AlignRight);
        }
        for (QValueAxis* axis : {p.leftAxis, p.rightAxis}) {
            if (!axis) continue;
            // Dynamic ticks are what make the anchor and interval set by roundLabelsToStep take
            // effect.
            axis->setTickType(QValueAxis::TicksDynamic);
            roundLabelsToStep(axis);
            // The step follows the range before the axis lays out its ticks: the axis
            // reports its new ends first and lays out on rangeChanged, so a step left
            // from a far narrower range would otherwise place millions of ticks once.
            connect(axis, &QValueAxis::minChanged, this, [axis] { roundLabelsToStep(axis); });
            connect(axis, &QValueAxis::maxChanged, this, [axis] { roundLabelsToStep(axis); });
        }

        const int lines = look.hasSecondLine ? 2 : 1;
        for (int n = 0; n < lines; ++n) {
            auto* series = new QLineSeries;
            p.chart->addSeries(series);
            series->attachAxis(p.timeAxis);
            // Only the second line of a lineOnRight chart uses the right axis; the altitude
            // chart's terrain line stays on the left axis.
            series->attachAxis(n == 1 && look.lineOnRight ? p.rightAxis : p.leftAxis);
            if (look.lineColour[n].isValid()) series->setColor(look.lineColour[n]);
            // A line of one point is drawn as a dot (see refresh()).
            series->setMarkerSize(8);
            p.series[n] = series;
        }
        // Each marked line holds a pointer to the pane's own point list, so the move-assignment in
        // fill() reaches the marks without pointing them anew.
        p.marks = new ChartMarks(p.chart, p.timeAxis);
        for (int n = 0; n < lines; ++n) {
            ChartMarks::Line& marked = p.marks->line(n);
            marked.points = &p.points[n];
            marked.valueAxis = n == 1 && look.lineOnRight ? p.rightAxis : p.leftAxis;
            // The lambda reads locale_ through this, so the marks write numbers grouped as the
            // rest of the window does.
            marked.text = [this](double v) { return upToThreeDecimals(locale_, v); };
        }

        p.view = new ZoomableChartView(p.chart, this);
        p.view->setObjectName(QLatin1String(look.objectName));
        p.view->setRectangleZoomAndScroll(look.rectangleZoomAndScroll);
        // Half the chart width keeps two charts' worth of room for the boxes column and axes on
        // narrow screens.
        p.view->setMinimumSize(kChartWidth / 2, kChartHeight);
        p.view->setRenderHint(QPainter::Antialiasing, false);

        // The plot width sets how many columns refresh draws, so a plot-area change redraws the
        // pane once, after all changes of that pass.
        p.refreshTimer = new QTimer(this);
        p.refreshTimer->setSingleShot(true);
        p.refreshTimer->setInterval(0);
        const Chart chart = static_cast<Chart>(c);
        connect(p.refreshTimer, &QTimer::timeout, this, [this, chart] { refresh(chart); });
        connect(p.chart, &QChart::plotAreaChanged, p.refreshTimer, qOverload<>(&QTimer::start));
        connect(p.chart, &QChart::plotAreaChanged, alignTimer_, qOverload<>(&QTimer::start));
        // Zoom and scroll redraw the pane; while refreshing_ is set, a range change made by
        // setRanges or refresh itself does not start another refresh.
        connect(p.timeAxis, &QValueAxis::rangeChanged, this, [this, chart] {
            if (!refreshing_) refresh(chart);
        });
        for (QValueAxis* axis : {p.leftAxis, p.rightAxis}) {
            // A value-axis change moves no line points, so only the marks are placed again.
            if (axis)
                connect(axis, &QValueAxis::rangeChanged, this, [m = p.marks] { m->refresh(); });
        }
    }

    Pane& speed = pane(Chart::Speed);
    speed.series[0]->setName(QStringLiteral("gps GS"));
    speed.series[1]->setName(QStringLiteral("VS"));
    speed.rightAxis->setLabelsColor(QColor(255, 0, 128));
    ChartMarks::Line& speedMarks = speed.marks->line(0);
    // Speed labels go on every fourth point, turned by 5 degrees, as whole grouped numbers.
    speedMarks.every = 4;
    speedMarks.angle = 5;
    speedMarks.text = [this](double v) { return wholeWithGroups(locale_, v); };

    // The terrain axis names the terrain line, which is drawn against the altitude axis
    // with the altitude line: it shows the same range at every fill, zoom and scroll, so
    // that either axis reads the true height.
    Pane& altitude = pane(Chart::Altitude);
    // The terrain axis is the receiver context, so the connection ends with it; only the left axis
    // drives, so setting the right one does not come back here.
    connect(altitude.leftAxis, &QValueAxis::rangeChanged, altitude.rightAxis,
            [terrain = altitude.rightAxis](qreal min, qreal max) { terrain->setRange(min, max); });

    pane(Chart::Pitch).rightAxis->setTitleBrush(QColor(225, 73, 0));
}

// The boxes sit in an 80-pixel column 20 pixels below the row top, a stretch pushing them up; the
// chart view takes the remaining width.
QWidget* FlightChartWindow::buildRow(Pane& pane, const QList<QCheckBox*>& boxes) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 20, 0, 0);
    for (QCheckBox* box : boxes) column->addWidget(box);
    column->addStretch(1);
    auto* boxesHolder = new QWidget(row);
    boxesHolder->setLayout(column);
    boxesHolder->setFixedWidth(80);
    layout->addWidget(boxesHolder);
    layout->addWidget(pane.view, 1);
    return row;
}

void FlightChartWindow::showFlight(const SeriesSet& series, const QDateTime& start,
                                   const QDateTime& end, const QString& aircraft) {
    // Filled before it is centred and shown, so the charts are in place when exec opens the
    // window; exec blocks until the dialog is closed.
    prepare(series, start, end, aircraft);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        // The frame is centred on the primary screen's free area; without a primary screen the
        // window keeps its place.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    exec();
}

void FlightChartWindow::prepare(const SeriesSet& series, const QDateTime& start,
                                const QDateTime& end, const QString& aircraft) {
    setWindowTitle(QStringLiteral("Charting for: ") + aircraft);
    intervalPanel_->setText(QStringLiteral("FlightTime Interval: ") +
                            localeDateTimeText(start, locale_) + QLatin1Char(' ') +
                            localeDateTimeText(end, locale_));
    start_ = start;
    end_ = end;
    for (Pane& p : panes_) {
        // The G chart has no second series, hence the null test.
        for (int n = 0; n < 2; ++n) {
            p.points[n].clear();
            if (p.series[n]) p.series[n]->clear();
        }
    }
    for (QCheckBox* box : {speedMarksCheck_, speedSmoothedCheck_, altitudeMarksCheck_,
                           altitudeSmoothedCheck_, pitchMarksCheck_})
        box->setChecked(false);
    // These run the slots the reset boxes would otherwise leave stale: marks off and smoothing
    // off, which also refreshes speed and altitude before fill.
    onSpeedMarksClicked();
    onSpeedSmoothedClicked();
    onAltitudeMarksClicked();
    onAltitudeSmoothedClicked();
    onPitchMarksClicked();
    // The terrain box keeps its state from the last show, and so do the terrain marks.
    setMarks(Chart::G, 0, false);
    fill(series);
}

void FlightChartWindow::fill(const SeriesSet& series) {
    for (int c = 0; c < kChartCount; ++c) {
        Pane& p = panes_[c];
        // The clock format is set again on each fill.
        p.timeAxis->setFormat(QStringLiteral("hh:mm:ss"));
        ChartLines lines = drawChart(static_cast<Chart>(c), series);
        for (int n = 0; n < 2; ++n) p.points[n] = std::move(lines.line[n]);
    }
    // One time range for all four, so that the charts line up one under another.
    const auto [from, to] = sharedTimeRange();
    for (int c = 0; c < kChartCount; ++c) {
        const Chart chart = static_cast<Chart>(c);
        setRanges(chart, from, to);
        // The home is recorded at the full range before refreshing, so a zoom reset returns to the
        // whole flight.
        pane(chart).view->rememberHome();
        refresh(chart);
    }
}

// Lowest and highest x over every non-empty line of all panes; with no points the requested start
// and end are used, and a span under one second is widened by 30 s each way, so a single point at
// t gives t-30000 to t+30000.
std::pair<double, double> FlightChartWindow::sharedTimeRange() const {
    double from = 0, to = 0;
    bool any = false;
    for (const Pane& p : panes_) {
        for (const QList<QPointF>& line : p.points) {
            if (line.isEmpty()) continue;
            const auto [low, high] = std::minmax_element(
                line.cbegin(), line.cend(),
                [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
            from = any ? std::min(from, low->x()) : low->x();
            to = any ? std::max(to, high->x()) : high->x();
            any = true;
        }
    }
    if (!any && start_.isValid() && end_.isValid()) {
        from = double(start_.toMSecsSinceEpoch());
        to = double(end_.toMSecsSinceEpoch());
    }
    if (to - from < 1000.0) {
        from -= 30000.0;
        to += 30000.0;
    }
    return {from, to};
}

void FlightChartWindow::setRanges(Chart chart, double from, double to) {
    Pane& p = pane(chart);
    // Holding refreshing_ keeps the time-axis range change from refreshing before the value ranges
    // are set; fill refreshes afterwards.
    refreshing_ = true;
    p.timeAxis->setRange(from, to);
    const bool terrainOnLeft = chart == Chart::Altitude;
    // The altitude axis spans both altitude and terrain so both lines fit; its right axis copies
    // that range through the connection in buildCharts.
    setValueRange(p.leftAxis, terrainOnLeft ? valueRange({&p.points[0], &p.points[1]})
                                            : valueRange({&p.points[0]}));
    // The terrain axis follows the altitude axis by itself.
    if (p.rightAxis && !terrainOnLeft) setValueRange(p.rightAxis, valueRange({&p.points[1]}));
    refreshing_ = false;
}

void FlightChartWindow::refresh(Chart chart) {
    Pane& p = pane(chart);
    refreshing_ = true;
    const double from = p.timeAxis->min();
    const double to = p.timeAxis->max();
    const int width = int(p.chart->plotArea().width());
    // A plot of 100 pixels or less is taken as not laid out yet, and 1200 columns are used
    // instead.
    const int columns = width > 100 ? width : 1200;
    // One label per 90 pixels plus one, kept to 2..13: a 931-pixel plot gives 11; a five-minute
    // range on a minuteSteps chart then lowers it to 6.
    int ticks = std::clamp(columns / 90 + 1, 2, 13);
    if (p.minuteSteps) ticks = std::clamp(int((to - from) / kMinuteMs) + 1, 2, ticks);
    p.timeAxis->setLabelCount(timeTickCount(to - from, ticks));
    for (int n = 0; n < 2; ++n) {
        if (!p.series[n]) continue;
        QList<QPointF> shown = thinToColumns(p.points[n], from, to, columns);
        // Both smoothing boxes are hidden and cleared in prepare, so the lines are drawn through
        // asStairs.
        p.series[n]->replace(p.smoothed[n] ? shown : asStairs(shown));
        // A line has no length with one point: its point is shown as a dot instead.
        p.series[n]->setPointsVisible(p.points[n].size() == 1);
    }
    p.marks->refresh();
    refreshing_ = false;
}

void FlightChartWindow::alignPlotAreas() {
    // Where each plot would stand without the margin it was given, and the furthest in.
    double left = 0, right = 0;
    // Own edges are each plot's edge minus the extra margin already given, so repeated runs
    // measure the same edges instead of growing the margins each time.
    std::array<double, kChartCount> ownLeft{}, ownRight{};
    for (int c = 0; c < kChartCount; ++c) {
        const Pane& p = panes_[c];
        const QRectF plot = p.chart->plotArea();
        // A plot without width is not laid out; aligning against it would push the others off, so
        // nothing changes until a later pass.
        if (plot.width() <= 0) return;
        ownLeft[c] = plot.left() - p.extraLeft;
        // The distance from the chart's right edge to its plot's right edge.
        ownRight[c] = p.chart->size().width() - plot.right() - p.extraRight;
        left = std::max(left, ownLeft[c]);
        right = std::max(right, ownRight[c]);
    }
    for (int c = 0; c < kChartCount; ++c) {
        Pane& p = panes_[c];
        const int extraLeft = int(std::lround(left - ownLeft[c]));
        const int extraRight = int(std::lround(right - ownRight[c]));
        // Leaving an unchanged chart alone ends the loop: new margins raise plotAreaChanged, which
        // restarts the align timer.
        if (extraLeft == p.extraLeft && extraRight == p.extraRight) continue;
        p.extraLeft = extraLeft;
        p.extraRight = extraRight;
        // Example: own left edges 60, 45, 52 and 40 give extras 0, 15, 8 and 20, so all four plots
        // start at 60.
        p.chart->setMargins(kChartMargins + QMargins(extraLeft, 0, extraRight, 0));
    }
}

const QList<QPointF>& FlightChartWindow::linePoints(Chart chart, int line) const {
    return pane(chart).points[line];
}

QList<QPointF> FlightChartWindow::shownPoints(Chart chart, int line) const {
    // The points as drawn after refresh, or an empty list for a line the chart lacks.
    const QLineSeries* series = pane(chart).series[line];
    return series ? series->points() : QList<QPointF>();
}

bool FlightChartWindow::marksShown(Chart chart, int line) const {
    return pane(chart).marks->line(line).shown;
}

QStringList FlightChartWindow::markTexts(Chart chart, int line) const {
    QStringList texts;
    // The texts of the labels the line shows in the present view, in the order labels() gives
    // them.
    for (const ChartMarks::Label& label : pane(chart).marks->labels(line)) texts << label.text;
    return texts;
}

ZoomableChartView* FlightChartWindow::chartView(Chart chart) const {
    return pane(chart).view;
}

void FlightChartWindow::setMarks(Chart chart, int line, bool shown) {
    Pane& p = pane(chart);
    p.marks->line(line).shown = shown;
    // The marks are placed again at once so that the change shows without waiting for a range
    // change.
    p.marks->refresh();
}

void FlightChartWindow::onSpeedMarksClicked() {
    setMarks(Chart::Speed, 0, speedMarksCheck_->isChecked());
}

void FlightChartWindow::onAltitudeMarksClicked() {
    setMarks(Chart::Altitude, 0, altitudeMarksCheck_->isChecked());
}

void FlightChartWindow::onTerrainMarksClicked() {
    setMarks(Chart::Altitude, 1, terrainMarksCheck_->isChecked());
}

void FlightChartWindow::onPitchMarksClicked() {
    setMarks(Chart::Pitch, 0, pitchMarksCheck_->isChecked());
}

void FlightChartWindow::onSpeedSmoothedClicked() {
    // Only the first line of a chart takes smoothing; the refresh redraws it at once.
    pane(Chart::Speed).smoothed[0] = speedSmoothedCheck_->isChecked();
    refresh(Chart::Speed);
}

void FlightChartWindow::onAltitudeSmoothedClicked() {
    pane(Chart::Altitude).smoothed[0] = altitudeSmoothedCheck_->isChecked();
    refresh(Chart::Altitude);
}

}  // namespace orvane
