#include "ChartDrawing.h"

#include <algorithm>

namespace orvane {

namespace {

// The last slot that holds a point: below the next free slot and inside the storage.
int lastPointSlot(const ChartSeries& s) {
    const qint64 stored = static_cast<qint64>(std::min(s.x.size(), s.y.size())) - 1;
    return static_cast<int>(std::max<qint64>(0, std::min<qint64>(s.index - 1, stored)));
}

// Every point of a series at its own time, slots with time 0 passed over.
QList<QPointF> ownPoints(const ChartSeries& s) {
    QList<QPointF> points;
    const int last = lastPointSlot(s);
    points.reserve(last);
    for (int i = 1; i <= last; ++i)
        if (s.x[i] > 0) points.append(QPointF(static_cast<double>(s.x[i]), s.y[i]));
    return points;
}

// Slots 1 to Count of `first`; `partner` (if any) drawn by slot at the first's times.
void pairedPoints(const ChartSeries& first, const ChartSeries* partner, ChartLines& out) {
    const int last = std::min(first.count, lastPointSlot(first));
    const int partnerLast = partner ? lastPointSlot(*partner) : 0;
    out.line[0].reserve(std::max(0, last));
    if (partner) out.line[1].reserve(std::max(0, std::min(last, partnerLast)));
    for (int i = 1; i <= last; ++i) {
        if (first.x[i] <= 0) continue;
        const double x = static_cast<double>(first.x[i]);
        out.line[0].append(QPointF(x, first.y[i]));
        if (partner && i <= partnerLast) out.line[1].append(QPointF(x, partner->y[i]));
    }
}

const ChartSeries& of(const SeriesSet& series, Series s) {
    return series[static_cast<int>(s)];
}

}  // namespace

const char* chartName(Chart chart) {
    static const char* const names[kChartCount] = {"speed", "altitude", "pitch", "g"};
    return names[static_cast<int>(chart)];
}

ChartLines drawChart(Chart chart, const SeriesSet& series) {
    ChartLines out;
    switch (chart) {
        case Chart::Speed:
            pairedPoints(of(series, Series::Speed), nullptr, out);
            out.line[1] = ownPoints(of(series, Series::Vsi));
            break;
        case Chart::Altitude:
            pairedPoints(of(series, Series::Altitude), &of(series, Series::Elevation), out);
            break;
        case Chart::Pitch:
            pairedPoints(of(series, Series::Pitch), &of(series, Series::Roll), out);
            break;
        case Chart::G:
            pairedPoints(of(series, Series::GTot), nullptr, out);
            break;
    }
    return out;
}

}  // namespace orvane
