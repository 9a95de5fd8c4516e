#pragma once
// A line of many points drawn in a few hundred pixel columns: what is handed to the
// chart so that it looks exactly like the whole line, at a cost bound by the width.

#include <QList>
#include <QPointF>

namespace orvane {

// The part of `points` (ordered by time) that falls between xMin and xMax, with the one
// point before and the one after so the line runs to the edges. When that part holds
// more than two points per column, each of `columns` columns of the range keeps its
// first, lowest, highest and last point, in their order; otherwise every point stays.
// Points out of time order are all kept.
QList<QPointF> thinToColumns(const QList<QPointF>& points, double xMin, double xMax, int columns);

// The line drawn as stairs: from each point level to the next point's time, then
// straight to its value.
QList<QPointF> asStairs(const QList<QPointF>& points);

}  // namespace orvane
