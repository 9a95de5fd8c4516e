#include "ChartMarks.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <QValueAxis>
#include <algorithm>

namespace orvane {

namespace {

const QColor kLabelFill(255, 255, 225);
const QColor kLabelFrame(128, 128, 128);
// Between a point and its label.
constexpr qreal kGap = 6;

}  // namespace

ChartMarks::ChartMarks(QChart* chart, QValueAxis* timeAxis)
    : QGraphicsItem(chart), chart_(chart), timeAxis_(timeAxis) {
    setZValue(100);
}

QRectF ChartMarks::boundingRect() const {
    return chart_->plotArea();
}

void ChartMarks::refresh() {
    prepareGeometryChange();
    update();
}

QRectF ChartMarks::frame(const QString& text) const {
    const QFontMetricsF metrics(chart_->font());
    // Six pixels of padding around the text; centred on the origin so that paint() can rotate the
    // box about its own centre.
    const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    return QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
}

QRectF ChartMarks::labelArea(const QPointF& at, const QString& text, qreal angle) const {
    const QRectF plot = chart_->plotArea();
    // The same rotation as in paint(); mapRect gives the axis-aligned bounds of the rotated box.
    QRectF area = QTransform().rotate(-angle).mapRect(frame(text));
    // Above the point; under it where the plot's top leaves no room.
    area.moveCenter(QPointF(at.x(), at.y() - kGap - area.height() / 2));
    // The label flips below the point first, then is clamped to the plot: bottom before top, so
    // that a label taller than the plot keeps its top.
    if (area.top() < plot.top()) area.moveTop(at.y() + kGap);
    if (area.bottom() > plot.bottom()) area.moveBottom(plot.bottom());
    if (area.top() < plot.top()) area.moveTop(plot.top());
    if (area.left() < plot.left()) area.moveLeft(plot.left());
    if (area.right() > plot.right()) area.moveRight(plot.right());
    return area;
}

QList<ChartMarks::Label> ChartMarks::labels(int n) const {
    QList<Label> out;
    const Line& l = lines_[n];
    if (!l.shown || !l.points || l.points->isEmpty() || !l.valueAxis || !l.text) return out;
    const QRectF plot = chart_->plotArea();
    const double xMin = timeAxis_->min();
    const double xMax = timeAxis_->max();
    const double yMin = l.valueAxis->min(), yMax = l.valueAxis->max();
    if (plot.width() <= 0 || xMax <= xMin || yMax <= yMin) return out;
    // For example, a 600 px plot spanning 60000 ms gives 0.01 px per millisecond.
    const double perMs = plot.width() / (xMax - xMin);
    const auto xAt = [&](double x) { return plot.left() + (x - xMin) * perMs; };
    const auto msAt = [&](double px) { return xMin + (px - plot.left()) / perMs; };
    const QList<QPointF>& points = *l.points;
    const int every = std::max(1, l.every);
    const auto firstFrom = [&](double x) {
        const qsizetype i = std::lower_bound(points.cbegin(), points.cend(), x,
                                             [](const QPointF& p, double v) { return p.x() < v; }) -
                            points.cbegin();
        // Rounds the index up to a multiple of every: with every 5 and a first index of 7, (7 + 4)
        // / 5 * 5 = 10. This keeps the same sampled points while the view scrolls; lower_bound
        // needs the points sorted by x.
        return (i + every - 1) / every * every;
    };
    double clearFrom = plot.left() - 1e9;
    for (qsizetype i = firstFrom(xMin); i < points.size();) {
        const QPointF& p = points[i];
        if (p.x() > xMax) break;
        const QPointF at(xAt(p.x()),
                         plot.bottom() - (p.y() - yMin) / (yMax - yMin) * plot.height());
        const QString text = l.text(p.y());
        const QRectF box = labelArea(at, text, l.angle);
        // A point on the plot's edge is in it, whatever the rounding.
        if (box.left() > clearFrom && plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at)) {
            out.append({i, at, text, box});
            clearFrom = box.right() + 2;
            // Skip the points whose labels would overlap this one.
            i = std::max(i + every, firstFrom(msAt(clearFrom + box.width() / 2 - 8)));
        } else {
            i += every;
        }
    }
    return out;
}

void ChartMarks::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setClipRect(boundingRect());
    painter->setFont(chart_->font());
    for (int n = 0; n < 2; ++n) {
        for (const Label& label : labels(n)) {
            painter->save();
            // Translating to the area's centre before rotating draws the origin-centred frame
            // rotated in place.
            painter->translate(label.area.center());
            painter->rotate(-lines_[n].angle);
            const QRectF local = frame(label.text);
            painter->setPen(kLabelFrame);
            painter->setBrush(kLabelFill);
            painter->drawRect(local);
            painter->setPen(Qt::black);
            painter->drawText(local, Qt::AlignCenter, label.text);
            painter->restore();
        }
    }
    painter->restore();
}

}  // namespace orvane
