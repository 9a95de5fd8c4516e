#pragma once
// Value labels ("marks") over a chart's lines: one label above each marked point in
// view, on every n-th point of a line, turned by a small angle. A label that would
// overlap the one before it is left out, so a dense line stays readable. Labels stay
// whole inside the plot: near its sides they move in, near its top they go under
// their point.

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>

class QChart;
class QValueAxis;

namespace orvane {

class ChartMarks : public QGraphicsItem {
public:
    struct Line {
        const QList<QPointF>* points = nullptr;  // the whole line
        QValueAxis* valueAxis = nullptr;
        int every = 1;    // label points 0, every, 2 * every, ...
        qreal angle = 0;  // degrees, anticlockwise
        std::function<QString(double)> text;
        bool shown = false;
    };
    struct Label {
        qsizetype index;  // of the point in the line
        QPointF at;       // the point, in chart coordinates
        QString text;
        QRectF area;  // what the label covers, turned, in chart coordinates
    };

    // `timeAxis` counts milliseconds since 1970, as the points do.
    ChartMarks(QChart* chart, QValueAxis* timeAxis);

    Line& line(int n) { return lines_[n]; }
    const Line& line(int n) const { return lines_[n]; }
    // The labels line n shows in the present view.
    QList<Label> labels(int n) const;
    // Called when the view or the lines change.
    void refresh();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // The label's frame before it is turned, centred on the origin.
    QRectF frame(const QString& text) const;
    // What the label of the point `at` covers once placed and turned by `angle`.
    QRectF labelArea(const QPointF& at, const QString& text, qreal angle) const;

    QChart* chart_;
    QValueAxis* timeAxis_;
    std::array<Line, 2> lines_;
};

}  // namespace orvane
