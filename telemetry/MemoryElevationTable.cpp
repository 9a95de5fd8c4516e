/*
 * Stores ground elevations in a hash keyed by latitude and longitude, each rounded to thousandths
 * of a degree, so that add and find map every position inside one cell to the same row. Both go
 * through key, and a position that yields no key is neither stored nor found.
 */
#include "MemoryElevationTable.h"

#include <cmath>

namespace orvane {

namespace {

std::optional<qint64> thousandths(double degrees) {
    // The degrees are scaled before rounding: 47.1234 becomes 47123.4, then 47123.
    const double t = std::round(degrees * 1000.0);
    // 2^63 is the first value out of range; a NaN fails both comparisons.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(t >= -kLimit && t < kLimit)) return std::nullopt;
    return static_cast<qint64>(t);
}

}  // namespace

std::optional<MemoryElevationTable::Key> MemoryElevationTable::key(double latitude,
                                                                   double longitude) {
    const auto lat = thousandths(latitude);
    const auto lon = thousandths(longitude);
    if (!lat || !lon) return std::nullopt;
    return Key{*lat, *lon};
}

void MemoryElevationTable::add(double latitude, double longitude, int32_t feet) {
    // A second add for the same cell replaces the earlier feet.
    if (const auto k = key(latitude, longitude)) rows_.insert(*k, feet);
}

bool MemoryElevationTable::find(double latitude, double longitude, int32_t* feet) {
    const auto k = key(latitude, longitude);
    if (!k) return false;
    const auto it = rows_.constFind(*k);
    if (it == rows_.constEnd()) return false;
    *feet = *it;
    return true;
}

}  // namespace orvane
