#pragma once
// A chart view the operator zooms and scrolls with the mouse: the wheel zooms the time
// axis about the pointer; optionally a rectangle dragged with the right button zooms
// into it (dragged towards the upper left it steps back one zoom), and dragging with
// the left button scrolls. The time axis is the chart's horizontal value axis.

#include <QChartView>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <utility>

class QRubberBand;

namespace orvane {

class ZoomableChartView : public QChartView {
    Q_OBJECT
public:
    explicit ZoomableChartView(QChart* chart, QWidget* parent = nullptr);

    void setRectangleZoomAndScroll(bool on) { rectangleZoomAndScroll_ = on; }
    // The ranges the chart was filled with: the wheel never zooms out beyond them, and
    // the zoom history starts again from them. Zoomed out to their whole time range,
    // by the wheel or back through the history, every axis shows them again.
    void rememberHome();
    // Back one step of the zoom history; at its start, back to the filled ranges.
    void undoZoom();
    // Zooms the time axis by `factor` (below 1 zooms in) about the view position x.
    void zoomTimeAbout(int x, double factor);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    using Ranges = QList<std::pair<double, double>>;
    Ranges currentRanges() const;
    void applyRanges(const Ranges& ranges);
    QRectF toChart(const QRect& viewRect) const;
    // Zooms into `area` of the plot (chart coordinates), a second across at least.
    void zoomInto(QRectF area);

    bool rectangleZoomAndScroll_ = false;
    Ranges home_;
    QList<Ranges> history_;
    QRubberBand* rubberBand_ = nullptr;
    QPoint zoomOrigin_;
    bool zooming_ = false;
    QPoint scrollLast_;
    bool scrolling_ = false;
};

}  // namespace orvane
