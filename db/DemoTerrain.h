#pragma once
// The ground of the demo world: the Po plain around Bresso (LIMB), level near the
// field, rising into the pre-Alps from 45.7 degrees north. The demo
// archive stores its ground-elevation cells from it, the local elevation service
// answers from it and the box simulator rolls its aircraft on it, so that the
// table, the service and a parked aircraft agree on where the ground is.

namespace orvane::demo {

// The apron at Bresso, where the demo aircraft park: the middle of the level ground
// around the field.
constexpr double kApronLatitude = 45.5428;
constexpr double kApronLongitude = 9.2036;

// Ground elevation in feet at a position; smooth, deterministic and above sea level
// everywhere.
double terrainFeet(double latitude, double longitude);

}  // namespace orvane::demo
