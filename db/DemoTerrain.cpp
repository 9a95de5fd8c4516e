/*
 * Gives a smooth synthetic ground elevation in feet. It is a level plain near the apron with
 * gentle undulations further out, and foothills rising up to 1900 ft between 45.70 and 45.95
 * degrees north.
 */
#include "DemoTerrain.h"

#include <algorithm>
#include <cmath>

namespace orvane::demo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerDegree = 111320.0;

// 0 below e0, 1 above e1, a cubic ease between them.
double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double metresFromField(double lat, double lon) {
    const double dy = (lat - kApronLatitude) * kMetresPerDegree;
    const double dx = (lon - kApronLongitude) * kMetresPerDegree *
                      std::cos((lat + kApronLatitude) / 2 * kPi / 180.0);
    return std::hypot(dx, dy);
}

}  // namespace

// The undulation of ±30 ft only fades in between 1500 m and 4000 m from the apron, so the field
// stays level. The foothill factor ranges 0.5..1.0, so the ground never falls below 440 ft.
double terrainFeet(double lat, double lon) {
    // Po plain around the field, rising into the pre-Alps north of 45.7.
    const double rolling = 30.0 * std::sin(lon * 90.0) * std::cos(lat * 70.0) *
                           smoothstep(1500, 4000, metresFromField(lat, lon));
    const double plain = 470.0 + 14.0 * smoothstep(45.50, 45.56, lat) + rolling;
    const double foothills = 1900.0 * smoothstep(45.70, 45.95, lat) *
                             (0.75 + 0.25 * std::sin(lon * 60.0) * std::cos(lat * 45.0));
    return plain + foothills;
}

}  // namespace orvane::demo
