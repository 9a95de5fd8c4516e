#pragma once
// A charted flight made up for the chart window's tests and timing: rows of sub-code
// "7", "6" and "V" in turn, ten a second, each giving its series the points a chart
// preparation would.

#include <QDateTime>

#include "ChartDrawing.h"

namespace orvane::tests {

struct SyntheticFlight {
    QDateTime start;
    QDateTime end;
    SeriesSet series;
};

// `rows` rows from `start`; the series grow beyond their usual capacity when needed.
SyntheticFlight syntheticFlight(int rows, const QDateTime& start);

// Writes a point at the series' next free slot, growing it when full.
void appendPoint(ChartSeries& series, qint64 timeMs, double value);

}  // namespace orvane::tests
