/*
 * Builds a made-up flight for the chart tests, with one row every 100 ms from the start time. Rows
 * cycle through GPS, attitude and vertical-speed records, and each record appends its points
 * through appendPoint, which grows a series when its next slot is past the end. The values follow
 * a climb that ramps up over the first eighth of the flight and down over the last eighth, plus a
 * small wiggle. Each record raises the count of only the first series it feeds; vertical speed is
 * never counted.
 */
#include "SyntheticFlight.h"

#include <cmath>

namespace orvane::tests {

// The slot written is series.index, the next free one. When that slot lies past the vectors' end,
// both vectors grow to twice the slot, zero-filled; for example, slot 5000 in vectors of size 5000
// grows them to 10000.
void appendPoint(ChartSeries& series, qint64 timeMs, double value) {
    const size_t slot = size_t(series.index);
    if (slot >= series.x.size()) {
        series.x.resize(slot * 2, 0);
        series.y.resize(slot * 2, 0.0);
    }
    series.x[slot] = timeMs;
    series.y[slot] = value;
    ++series.index;
}

SyntheticFlight syntheticFlight(int rows, const QDateTime& start) {
    SyntheticFlight flight;
    flight.start = start;
    // One row every 100 ms, ten rows a second, so 900 rows span 90 s.
    flight.end = start.addMSecs(qint64(rows) * 100);
    const qint64 t0 = start.toMSecsSinceEpoch();
    // Held at least 1 so that zero rows cannot cause a division by zero.
    const double length = std::max(1, rows);
    const auto of = [&](Series s) -> ChartSeries& { return flight.series[int(s)]; };
    for (int row = 0; row < rows; ++row) {
        const qint64 t = t0 + qint64(row) * 100;
        const double f = row / length;  // 0 at take-off, 1 at landing
        // Ramps from 0 to 1 over the first eighth, holds at 1, then falls back to 0 over the last
        // eighth. For example, f = 0.05 gives 0.4 and f = 0.5 gives 1.
        const double climb = std::min(1.0, std::min(f, 1.0 - f) * 8.0);
        // Adds a fast small wave to a slow full-size one, so the values never run monotonic for
        // long.
        const double wiggle = 0.4 * std::sin(row * 0.37) + std::sin(row * 0.0021);
        // Rows cycle through GPS, attitude and vertical speed. Only the first series of each chart
        // has its count raised; its partners (terrain, roll) just receive points.
        switch (row % 3) {
            case 0: {  // GPS record
                appendPoint(of(Series::Speed), t, 20 + 95 * climb + 3 * wiggle);
                appendPoint(of(Series::Altitude), t, 480 + 4000 * climb + 40 * wiggle);
                appendPoint(of(Series::Elevation), t, 420 + 150 * std::sin(f * 19.0));
                ++of(Series::Speed).count;
                ++of(Series::Altitude).count;
                break;
            }
            case 1: {  // attitude and acceleration record
                appendPoint(of(Series::Pitch), t, 6 * (1 - climb) * (f < 0.5 ? 1 : -1) + wiggle);
                appendPoint(of(Series::Roll), t, 25 * std::sin(row * 0.011) + 2 * wiggle);
                appendPoint(of(Series::GTot), t, 1.0 + 0.12 * wiggle);
                ++of(Series::Pitch).count;
                ++of(Series::GTot).count;
                break;
            }
            default:  // vertical speed
                appendPoint(of(Series::Vsi), t,
                            (f < 0.125   ? 700
                             : f > 0.875 ? -600
                                         : 0) +
                                60 * wiggle);
                break;
        }
    }
    return flight;
}

}  // namespace orvane::tests
