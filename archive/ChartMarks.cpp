#include "ChartMarks.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

namespace orvane {

namespace {

const QColor kLabelFill(255, 255, 225);
const QColor kLabelFrame(128, 128, 128);

}  // namespace

ChartMarks::ChartMarks(QChart* chart, QDateTimeAxis* timeAxis)
    : QGraphicsItem(chart), chart_(chart), timeAxis_(timeAxis) {
    setZValue(100);
}

QRectF ChartMarks::boundingRect() const {
    // Labels of points near the top of the plot rise above it.
    const QFontMetricsF metrics(chart_->font());
    return chart_->plotArea().adjusted(0, -(metrics.height() + 10), 0, 0);
}

void ChartMarks::refresh() {
    prepareGeometryChange();
    update();
}

QRectF ChartMarks::labelBox(const QPointF& at, const QString& text) const {
    const QFontMetricsF metrics(chart_->font());
    const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    return QRectF(QPointF(at.x() - size.width() / 2, at.y() - size.height() - 6), size);
}

QList<ChartMarks::Label> ChartMarks::labels(int n) const {
    QList<Label> out;
    const Line& l = lines_[n];
    if (!l.shown || !l.points || l.points->isEmpty() || !l.valueAxis || !l.text) return out;
    const QRectF plot = chart_->plotArea();
    const double xMin = double(timeAxis_->min().toMSecsSinceEpoch());
    const double xMax = double(timeAxis_->max().toMSecsSinceEpoch());
    const double yMin = l.valueAxis->min(), yMax = l.valueAxis->max();
    if (plot.width() <= 0 || xMax <= xMin || yMax <= yMin) return out;
    const double perMs = plot.width() / (xMax - xMin);
    const auto xAt = [&](double x) { return plot.left() + (x - xMin) * perMs; };
    const auto msAt = [&](double px) { return xMin + (px - plot.left()) / perMs; };
    const QList<QPointF>& points = *l.points;
    const int every = std::max(1, l.every);
    const auto firstFrom = [&](double x) {
        const qsizetype i = std::lower_bound(points.cbegin(), points.cend(), x,
                                             [](const QPointF& p, double v) { return p.x() < v; }) -
                            points.cbegin();
        return (i + every - 1) / every * every;
    };
    double clearFrom = plot.left() - 1e9;
    for (qsizetype i = firstFrom(xMin); i < points.size();) {
        const QPointF& p = points[i];
        if (p.x() > xMax) break;
        const QPointF at(xAt(p.x()),
                         plot.bottom() - (p.y() - yMin) / (yMax - yMin) * plot.height());
        const QString text = l.text(p.y());
        const QRectF box = labelBox(at, text);
        if (box.left() > clearFrom && plot.contains(at)) {
            out.append({i, at, text});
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
            const QRectF box = labelBox(label.at, label.text);
            painter->save();
            painter->translate(box.center());
            painter->rotate(-lines_[n].angle);
            const QRectF local(-box.width() / 2, -box.height() / 2, box.width(), box.height());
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
