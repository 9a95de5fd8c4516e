#pragma once
// What the chart window draws from the seven series: for each of its four charts the
// points of its two lines, in the order they are drawn. Times are milliseconds since
// 1970 as the series hold them (UTC).

#include <QList>
#include <QPointF>
#include <array>

#include "TelemetryState.h"

namespace orvane {

enum class Chart { Speed, Altitude, Pitch, G };
constexpr int kChartCount = 4;
// "speed", "altitude", "pitch", "g".
const char* chartName(Chart chart);

using SeriesSet = std::array<ChartSeries, kSeriesCount>;

// The two lines of one chart; line 1 stays empty for the acceleration chart.
struct ChartLines {
    std::array<QList<QPointF>, 2> line;
};

// The points of a chart's lines. Line 0 walks the slots 1 to Count of the chart's first
// series (speed, altitude, pitch, total acceleration), passing over slots with time 0
// and stopping at the series' last point. Terrain and roll are drawn by slot at the
// times of altitude and pitch, where they have a point. Vertical speed is drawn at its
// own times, every point of it, whatever the speed series holds.
ChartLines drawChart(Chart chart, const SeriesSet& series);

}  // namespace orvane
