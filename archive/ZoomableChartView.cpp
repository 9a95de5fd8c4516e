/*
 * Zooms and scrolls a QChart with the mouse. home_ holds the ranges saved by rememberHome, and
 * history_ holds the ranges from before each rectangle zoom; undoZoom pops history_ and falls back
 * to home_. Wheel zooms are not recorded in history_. Ranges are stored per axis in
 * chart()->axes() order, so a saved list only fits while that list of axes is unchanged.
 */
#include "ZoomableChartView.h"

#include <QAbstractAxis>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>

namespace orvane {

namespace {

// A right drag must reach 4 pixels right and 4 down to zoom, or 4 pixels left to undo.
constexpr int kMinimumDrag = 4;
// The narrowest time range a zoom shows.
constexpr double kNarrowestMs = 1000.0;

}  // namespace

ZoomableChartView::ZoomableChartView(QChart* chart, QWidget* parent)
    : QChartView(chart, parent), rubberBand_(new QRubberBand(QRubberBand::Rectangle, viewport())) {
    setRubberBand(QChartView::NoRubberBand);
    setDragMode(QGraphicsView::NoDrag);
}

ZoomableChartView::Ranges ZoomableChartView::currentRanges() const {
    Ranges ranges;
    for (QAbstractAxis* axis : chart()->axes()) {
        // Axes that are not value axes get a (0, 0) placeholder, so indexes stay aligned with
        // axes(); applyRanges skips them.
        if (auto* value = qobject_cast<QValueAxis*>(axis))
            ranges.append({value->min(), value->max()});
        else
            ranges.append({0.0, 0.0});
    }
    return ranges;
}

void ZoomableChartView::applyRanges(const Ranges& ranges) {
    const QList<QAbstractAxis*> axes = chart()->axes();
    for (qsizetype i = 0; i < std::min(axes.size(), ranges.size()); ++i) {
        if (auto* value = qobject_cast<QValueAxis*>(axes[i]))
            value->setRange(ranges[i].first, ranges[i].second);
    }
}

void ZoomableChartView::rememberHome() {
    home_ = currentRanges();
    history_.clear();
}

void ZoomableChartView::undoZoom() {
    // With no history and no home, the empty list changes nothing.
    applyRanges(history_.isEmpty() ? home_ : history_.takeLast());
}

QRectF ZoomableChartView::toChart(const QRect& viewRect) const {
    return chart()->mapFromScene(mapToScene(viewRect)).boundingRect();
}

void ZoomableChartView::zoomTimeAbout(int x, double factor) {
    const QList<QAbstractAxis*> horizontal = chart()->axes(Qt::Horizontal);
    auto* time = horizontal.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(horizontal.first());
    if (!time) return;
    const QRectF plot = chart()->plotArea();
    if (plot.width() <= 0) return;
    const double min = time->min();
    const double max = time->max();
    // The pointer's x in chart coordinates becomes a fraction of the plot width. It is clamped, so
    // a pointer outside the plot zooms about the nearer edge.
    const double at = toChart(QRect(x, 0, 1, 1)).left();
    const double fraction = std::clamp((at - plot.left()) / plot.width(), 0.0, 1.0);
    const double pivot = min + fraction * (max - min);
    // The value under the pointer stays in place. For a range of 0 to 10000 with the pointer at a
    // quarter, the pivot is 2500 and factor 0.8 gives 500 to 8500.
    double from = pivot - (pivot - min) * factor;
    double to = pivot + (max - pivot) * factor;
    // A zoom that would go below a second is dropped entirely and the range is left as it is.
    if (to - from < kNarrowestMs) return;  // a second across is as far as it goes
    if (!home_.isEmpty()) {
        const int index = int(chart()->axes().indexOf(time));
        // value() yields (0, 0) for a missing index, which fails homeTo > homeFrom and skips both
        // checks below.
        const auto [homeFrom, homeTo] = home_.value(index);
        if (homeTo > homeFrom && to - from >= homeTo - homeFrom) {
            // Out to the whole flight: the whole chart as it was filled, value axes
            // too, whatever a rectangle or a scroll did to them on the way.
            applyRanges(home_);
            history_.clear();
            return;
        }
        if (homeTo > homeFrom) {
            // Slides the range back inside home without changing its span. With home 0 to 10000, a
            // range of -500 to 7500 shifts by 500 to 0 to 8000; since the span is below the home
            // span, only one side can overflow.
            const double shift = std::max(0.0, homeFrom - from) - std::max(0.0, to - homeTo);
            from += shift;
            to += shift;
        }
    }
    time->setRange(from, to);
}

void ZoomableChartView::zoomInto(QRectF area) {
    const QList<QAbstractAxis*> horizontal = chart()->axes(Qt::Horizontal);
    auto* time = horizontal.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(horizontal.first());
    const QRectF plot = chart()->plotArea();
    if (time && plot.width() > 0) {
        // A second across at least, as with the wheel: widened about its middle and
        // kept inside the plot.
        const double span = time->max() - time->min();
        // The plot width in pixels of 1010 ms at the current span. A 20000 ms span over 500 pixels
        // gives 25.25 pixels.
        const double narrowest = (kNarrowestMs + 10.0) / span * plot.width();
        // A span of about 1010 ms or less cannot narrow further, so nothing is zoomed and no
        // history is added.
        if (narrowest >= plot.width()) return;
        if (area.width() < narrowest) {
            const double middle = area.center().x();
            area.setLeft(middle - narrowest / 2);
            area.setRight(middle + narrowest / 2);
            if (area.left() < plot.left()) area.moveLeft(plot.left());
            if (area.right() > plot.right()) area.moveRight(plot.right());
        }
    }
    // Saved only when a zoom really happens, so each undo steps back one real zoom.
    history_.append(currentRanges());
    chart()->zoomIn(area);
}

void ZoomableChartView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y();
    if (steps == 0) return;
    // Turning the wheel away zooms in by 0.8 and turning it back zooms out by 1.25. Because 0.8 ×
    // 1.25 = 1, one step each way at the same pointer restores the span. Purely horizontal wheel
    // events are not accepted.
    zoomTimeAbout(int(event->position().x()), steps > 0 ? 0.8 : 1.25);
    event->accept();
}

void ZoomableChartView::mousePressEvent(QMouseEvent* event) {
    // Without the mode, presses go to QChartView unchanged.
    if (rectangleZoomAndScroll_ && event->button() == Qt::RightButton) {
        zooming_ = true;
        zoomOrigin_ = event->position().toPoint();
        rubberBand_->setGeometry(QRect(zoomOrigin_, QSize()));
        rubberBand_->show();
        event->accept();
        return;
    }
    if (rectangleZoomAndScroll_ && event->button() == Qt::LeftButton) {
        scrolling_ = true;
        scrollLast_ = event->position().toPoint();
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void ZoomableChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (zooming_) {
        // normalized() lets the band follow a drag in any direction.
        rubberBand_->setGeometry(QRect(zoomOrigin_, at).normalized());
        event->accept();
        return;
    }
    if (scrolling_) {
        const QPoint moved = at - scrollLast_;
        scrollLast_ = at;
        // x is negated and y is not because view y grows downward while the value axis grows
        // upward, so the plot follows the pointer on both axes.
        chart()->scroll(-moved.x(), moved.y());
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void ZoomableChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (zooming_ && event->button() == Qt::RightButton) {
        zooming_ = false;
        rubberBand_->hide();
        const QPoint end = event->position().toPoint();
        const QRect dragged(zoomOrigin_, end);
        // Only a drag down and to the right zooms; a leftward drag of 4 pixels undoes whatever its
        // height; any other drag does nothing.
        if (end.x() - zoomOrigin_.x() >= kMinimumDrag &&
            end.y() - zoomOrigin_.y() >= kMinimumDrag) {
            // Clipped to the plot area, so a band drawn past the plot does not zoom beyond it.
            zoomInto(toChart(dragged).intersected(chart()->plotArea()));
        } else if (zoomOrigin_.x() - end.x() >= kMinimumDrag) {
            undoZoom();
        }
        event->accept();
        return;
    }
    if (scrolling_ && event->button() == Qt::LeftButton) {
        scrolling_ = false;
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

}  // namespace orvane
