#pragma once
// The chart window: a charted flight as four time charts (ground and vertical speed,
// GPS altitude and terrain, pitch and roll, total acceleration) under a panel that
// names the interval. Every show rebuilds the charts from the seven series.

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QStringList>
#include <array>
#include <utility>

#include "ChartDrawing.h"
#include "FlightArchiveWindows.h"

class QChart;
class QCheckBox;
class QLabel;
class QLineSeries;
class QTimer;
class QValueAxis;

namespace orvane {

class ChartMarks;
class ClockAxis;
class ZoomableChartView;

class FlightChartWindow : public QDialog, public FlightChart {
    Q_OBJECT
public:
    explicit FlightChartWindow(const QLocale& locale, QWidget* parent = nullptr);

    // FlightChart: shows the flight modally, returning when the operator closes it.
    void showFlight(const SeriesSet& series, const QDateTime& start, const QDateTime& end,
                    const QString& aircraft) override;
    // What every show does before the window appears: caption, interval panel, the
    // marks boxes (all but the terrain one unchecked), and the fill.
    void prepare(const SeriesSet& series, const QDateTime& start, const QDateTime& end,
                 const QString& aircraft);
    // Fills the four charts from the series, each line with one replace of its points.
    void fill(const SeriesSet& series);

    // The points of a line as the drawing step gave them, at their stored times.
    const QList<QPointF>& linePoints(Chart chart, int line) const;
    // The points the chart holds now for a line (thinned to the view, drawn as stairs).
    QList<QPointF> shownPoints(Chart chart, int line) const;
    bool marksShown(Chart chart, int line) const;
    // The mark texts a line shows in the present view, left to right.
    QStringList markTexts(Chart chart, int line) const;
    ZoomableChartView* chartView(Chart chart) const;

private slots:
    void onSpeedMarksClicked();
    void onAltitudeMarksClicked();
    void onTerrainMarksClicked();
    void onPitchMarksClicked();
    void onSpeedSmoothedClicked();
    void onAltitudeSmoothedClicked();

private:
    struct Pane {
        ZoomableChartView* view = nullptr;
        QChart* chart = nullptr;
        ClockAxis* timeAxis = nullptr;
        QValueAxis* leftAxis = nullptr;
        QValueAxis* rightAxis = nullptr;
        std::array<QLineSeries*, 2> series{};
        std::array<QList<QPointF>, 2> points;
        std::array<bool, 2> smoothed{};
        ChartMarks* marks = nullptr;
        bool minuteSteps = false;
        QTimer* refreshTimer = nullptr;
        // Margin added on each side so that the four plots line up.
        int extraLeft = 0, extraRight = 0;
    };

    void buildCharts();
    QWidget* buildRow(Pane& pane, const QList<QCheckBox*>& boxes);
    // The time range all four charts show: from the earliest point of any line to the
    // latest, or the chosen interval when there is none.
    std::pair<double, double> sharedTimeRange() const;
    void setRanges(Chart chart, double from, double to);
    // Widens the margins of the charts whose plots start further left or end further
    // right than the others', so that one time stands at one place in all four.
    void alignPlotAreas();
    // Hands the chart the part of its lines that the view shows.
    void refresh(Chart chart);
    void setMarks(Chart chart, int line, bool shown);
    Pane& pane(Chart chart) { return panes_[static_cast<int>(chart)]; }
    const Pane& pane(Chart chart) const { return panes_[static_cast<int>(chart)]; }

    QLocale locale_;
    QDateTime start_, end_;
    std::array<Pane, kChartCount> panes_;
    QLabel* intervalPanel_ = nullptr;
    QCheckBox* speedMarksCheck_ = nullptr;
    QCheckBox* altitudeMarksCheck_ = nullptr;
    QCheckBox* terrainMarksCheck_ = nullptr;
    QCheckBox* pitchMarksCheck_ = nullptr;
    QCheckBox* speedSmoothedCheck_ = nullptr;
    QCheckBox* altitudeSmoothedCheck_ = nullptr;
    bool refreshing_ = false;
    QTimer* alignTimer_ = nullptr;
};

}  // namespace orvane
