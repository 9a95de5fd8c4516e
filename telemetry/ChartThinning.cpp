/*
 * A time-ordered line is reduced for drawing: thinToColumns cuts it to the visible range and, when
 * dense, keeps per pixel column its first, lowest, highest and last points; asStairs turns a line
 * into level-then-vertical steps.
 */
#include "ChartThinning.h"

#include <algorithm>

namespace orvane {

namespace {

bool inTimeOrder(const QList<QPointF>& points) {
    return std::is_sorted(points.cbegin(), points.cend(),
                          [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
}

}  // namespace

QList<QPointF> thinToColumns(const QList<QPointF>& points, double xMin, double xMax, int columns) {
    if (points.isEmpty() || !inTimeOrder(points)) return points;
    const auto byX = [](const QPointF& p, double x) { return p.x() < x; };
    const auto xBy = [](double x, const QPointF& p) { return x < p.x(); };
    qsizetype from = std::lower_bound(points.cbegin(), points.cend(), xMin, byX) - points.cbegin();
    qsizetype to = std::upper_bound(points.cbegin(), points.cend(), xMax, xBy) - points.cbegin();
    // One extra point on each side, clamped at the list's ends, so the line runs to the chart's
    // edges.
    from = std::max<qsizetype>(0, from - 1);
    to = std::min(points.size(), to + 1);
    const qsizetype shown = to - from;
    // With 300 columns, 600 shown points are returned whole and 601 are thinned.
    if (columns < 1 || xMax <= xMin || shown <= 2 * qsizetype(columns))
        return points.mid(from, shown);

    QList<QPointF> out;
    out.reserve(4 * (columns + 2));
    const double perColumn = columns / (xMax - xMin);
    const auto columnOf = [&](double x) {
        if (x < xMin) return -1;
        if (x > xMax) return columns;
        // With xMin 0, xMax 100 and 4 columns, x 100 gives 4, clamped to column 3; x 101 stays
        // beyond the range as its own group.
        return std::min(columns - 1, static_cast<int>((x - xMin) * perColumn));
    };
    qsizetype i = from;
    while (i < to) {
        const int column = columnOf(points[i].x());
        const qsizetype first = i;
        qsizetype low = i, high = i;
        while (i < to && columnOf(points[i].x()) == column) {
            if (points[i].y() < points[low].y()) low = i;
            if (points[i].y() > points[high].y()) high = i;
            ++i;
        }
        const qsizetype last = i - 1;
        // Ordered by index so output stays in time order; equal indices are adjacent, so a
        // one-point column adds one point.
        qsizetype keep[4] = {first, std::min(low, high), std::max(low, high), last};
        qsizetype previous = -1;
        for (qsizetype k : keep) {
            if (k == previous) continue;
            out.append(points[k]);
            previous = k;
        }
    }
    return out;
}

QList<QPointF> asStairs(const QList<QPointF>& points) {
    QList<QPointF> out;
    if (points.isEmpty()) return out;
    // One point plus two per later point: 3 points give 5.
    out.reserve(2 * points.size() - 1);
    out.append(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        out.append(QPointF(points[i].x(), points[i - 1].y()));
        out.append(points[i]);
    }
    return out;
}

}  // namespace orvane
