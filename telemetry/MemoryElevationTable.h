#pragma once
// Rows of the ground-elevation table kept in memory, for orvane-trace, the tests
// and the fuzz target: a cell is keyed by its latitude and longitude in thousandths
// of a degree, rounded half away from zero.

#include <QHash>
#include <QPair>
#include <optional>

#include "TelemetryServices.h"

namespace orvane {

class MemoryElevationTable : public ElevationTable {
public:
    // Keeps `feet` for the cell of (latitude, longitude); a position with no cell
    // (not a number, or too far out for a key) is not kept.
    void add(double latitude, double longitude, int32_t feet);
    void clear() { rows_.clear(); }
    bool find(double latitude, double longitude, int32_t* feet) override;

private:
    using Key = QPair<qint64, qint64>;
    // The cell of a position, none when a coordinate is not a finite number whose
    // thousandths fit in 64 bits.
    static std::optional<Key> key(double latitude, double longitude);

    QHash<Key, int32_t> rows_;
};

}  // namespace orvane
