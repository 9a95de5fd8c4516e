/*
 * Simulates one aircraft's repeated flights as a phase state machine that moves forward in slices
 * of at most 0.2 s. advance() splits the requested time into slices. For each slice, step() first
 * checks the current phase's exit condition; enter() then resets the phase clock and sets targets
 * for speed, vertical speed and turn rate. After that, step() eases the sample toward those
 * targets, moves the position along the heading, and derives attitude, loads, supply, cabin,
 * pressure and signal values. All randomness comes from an mt19937 seeded from the index, so the
 * same index, the same terrain answers and the same advance calls produce the same samples.
 */
#include "FlightModel.h"

#include <algorithm>
#include <cmath>

#include "DemoTerrain.h"

namespace orvane::boxsim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFlatGroundFt = 400;
// The runway direction of the demo airfield, whose apron the aircraft start from.
constexpr double kRunwayHeading = 174;
// The GPS antenna stands this high above the ground when the aircraft is on it.
constexpr double kAntennaFt = 3;
constexpr double kQnh = 1013.25;

// Moves the value toward the target by at most maxStep and never past it: approach(10, 12, 0.24)
// gives 10.24, and approach(11.9, 12, 0.24) gives 12.
double approach(double value, double target, double maxStep) {
    if (value < target) return std::min(target, value + maxStep);
    return std::max(target, value - maxStep);
}

// fmod keeps the sign of its argument, so -20 becomes 340 through the correction, while 370
// becomes 10 directly.
double wrap360(double deg) {
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

// The array is indexed by Phase's numeric value, so its 13 names must stay in the same order as
// the enum.
const char* phaseName(int p) {
    static const char* names[] = {
        "parked",      "taxi",    "holding",  "take-off roll", "climb",   "cruise",   "turn",
        "cruise back", "descent", "approach", "landing roll",  "taxi in", "shut-down"};
    return names[p];
}

}  // namespace

// Both the seed and the starting position depend on the index, so each aircraft has its own noise
// and its own parking spot.
FlightModel::FlightModel(int index, Terrain terrain)
    : terrain_(std::move(terrain)), rng_(std::mt19937::result_type(1234 + 97 * index)) {
    s_.latitude = demo::kApronLatitude + 0.0012 * index;
    s_.longitude = demo::kApronLongitude - 0.0009 * index;
    // The aircraft starts on the ground, with the antenna height above the terrain.
    s_.altitudeFt = ground() + kAntennaFt;
    s_.headingDeg = wrap360(80 + 40 * index);
    // Aircraft after the first fly their cruise leg in other directions.
    cruiseHeading_ = wrap360(kRunwayHeading + 60 * index);
    s_.supplyVolts = 12.6;
    s_.currentMa = 420;
    s_.cabinC = 18.0 + index;
    s_.signalCsq = 21;
    enter(Phase::Parked);
}

double FlightModel::ground() const {
    // The terrain is read at the current position on every call, so the ground height changes as
    // the aircraft moves.
    return terrain_ ? terrain_(s_.latitude, s_.longitude) : kFlatGroundFt;
}

double FlightModel::noise(double amplitude) {
    std::uniform_real_distribution<double> d(-amplitude, amplitude);
    return d(rng_);
}

void FlightModel::enter(Phase p) {
    phase_ = p;
    phaseTime_ = 0;
    s_.phase = QString::fromLatin1(phaseName(int(p)));
    targetTurn_ = 0;
    targetVs_ = 0;
    switch (p) {
        case Phase::Parked:
            targetSpeed_ = 0;
            break;
        case Phase::Taxi:
            targetSpeed_ = 12;
            break;
        case Phase::Hold:
            targetSpeed_ = 0;
            break;
        case Phase::TakeoffRoll:
            targetSpeed_ = 62;
            break;
        case Phase::Climb:
            targetSpeed_ = 78;
            targetVs_ = 10;
            break;
        case Phase::Cruise:
            targetSpeed_ = 105;
            break;
        case Phase::Turn:
            targetSpeed_ = 100;
            targetTurn_ = 3;
            break;
        case Phase::CruiseBack:
            targetSpeed_ = 105;
            break;
        case Phase::Descent:
            targetSpeed_ = 95;
            targetVs_ = -9;
            break;
        case Phase::Approach:
            targetSpeed_ = 65;
            targetVs_ = -7;
            break;
        case Phase::Rollout:
            targetSpeed_ = 15;
            break;
        case Phase::TaxiIn:
            targetSpeed_ = 11;
            break;
        case Phase::Shutdown:
            targetSpeed_ = 0;
            break;
    }
}

const Sample& FlightModel::advance(double seconds) {
    // Small steps keep the turns and the position smooth at any message rate.
    while (seconds > 1e-9) {
        // For example, advance(0.5) runs steps of 0.2, 0.2 and then about 0.1. The 1e-9 bound
        // absorbs the tiny remainder that the subtraction leaves, so no extra near-zero step runs.
        const double dt = std::min(seconds, 0.2);
        step(dt);
        seconds -= dt;
    }
    return s_;
}

void FlightModel::step(double dt) {
    time_ += dt;
    phaseTime_ += dt;
    // Height above the ground is measured from the antenna, so it reads 0 while the aircraft is on
    // the ground.
    const double agl = s_.altitudeFt - ground() - kAntennaFt;

    // Phase changes.
    switch (phase_) {
        case Phase::Parked:
            if (phaseTime_ > 20) enter(Phase::Taxi);
            break;
        case Phase::Taxi:
            // The turn rate is proportional to the shortest angle to the runway heading, because
            // remainder gives a value between -180 and 180. From the starting heading of 80, the
            // raw rate is 94 × 0.2 = 18.8 and is clamped to 8°/s to the right.
            targetTurn_ =
                std::clamp(std::remainder(kRunwayHeading - s_.headingDeg, 360.0) * 0.2, -8.0, 8.0);
            if (phaseTime_ > 45) enter(Phase::Hold);
            break;
        case Phase::Hold:
            targetTurn_ = std::clamp(std::remainder(kRunwayHeading - s_.headingDeg, 360.0) * 0.3,
                                     -10.0, 10.0);
            if (phaseTime_ > 12) enter(Phase::TakeoffRoll);
            break;
        case Phase::TakeoffRoll:
            // The take-off roll ends on speed, not on time. Its target is 62 kt, so 58 kt is
            // always reached.
            if (s_.speedKt >= 58) enter(Phase::Climb);
            break;
        case Phase::Climb:
            // During the climb the aircraft also turns gently toward its own cruise heading, at no
            // more than 3°/s.
            targetTurn_ =
                std::clamp(std::remainder(cruiseHeading_ - s_.headingDeg, 360.0) * 0.1, -3.0, 3.0);
            // The 3000 ft is measured above the terrain under the aircraft, not above the field.
            if (agl >= 3000) enter(Phase::Cruise);
            break;
        case Phase::Cruise:
            if (phaseTime_ > 90) enter(Phase::Turn);
            break;
        case Phase::Turn:
            if (phaseTime_ > 60) enter(Phase::CruiseBack);
            break;
        case Phase::CruiseBack:
            if (phaseTime_ > 60) enter(Phase::Descent);
            break;
        case Phase::Descent:
            if (agl <= 800) enter(Phase::Approach);
            break;
        case Phase::Approach:
            // The altitude is floored at ground plus antenna height, so agl can reach 0 and the
            // approach always meets this test.
            if (agl <= 0.5) enter(Phase::Rollout);
            break;
        case Phase::Rollout:
            // The rollout target is 15 kt, so speed falls to 16 kt and the phase changes.
            if (s_.speedKt <= 16) enter(Phase::TaxiIn);
            break;
        case Phase::TaxiIn:
            if (phaseTime_ > 50) enter(Phase::Shutdown);
            break;
        case Phase::Shutdown:
            // After shut-down the flight is counted and the next one starts at Taxi from the
            // current position, so Parked happens only once, at construction.
            if (phaseTime_ > 30) {
                ++flights_;
                enter(Phase::Taxi);
            }
            break;
    }

    // Speed, vertical speed and turn rate follow their targets at plausible rates.
    const double accelKts = phase_ == Phase::TakeoffRoll ? 2.6
                            : phase_ == Phase::Rollout   ? 2.0
                                                         : 1.2;
    // The previous speed is kept for the longitudinal load computed below.
    lastSpeedKt_ = s_.speedKt;
    s_.speedKt = std::max(0.0, approach(s_.speedKt, targetSpeed_, accelKts * dt));
    // This test relies on the enum order: Climb through Approach must stay consecutive, or the set
    // of airborne phases changes.
    const bool airborne = phase_ >= Phase::Climb && phase_ <= Phase::Approach;
    // On the ground the vertical speed is held at 0, so the climb ramps up from zero.
    s_.verticalFps = airborne ? approach(s_.verticalFps, targetVs_, 2.0 * dt) : 0.0;
    s_.turnRateDps = approach(s_.turnRateDps, targetTurn_, 1.5 * dt);
    // An aircraft that is standing on the ground does not turn.
    if (s_.speedKt < 0.5 && !airborne) s_.turnRateDps = 0;

    s_.headingDeg = wrap360(s_.headingDeg + s_.turnRateDps * dt);
    const double nm = s_.speedKt * dt / 3600.0;
    const double h = s_.headingDeg * kPi / 180.0;
    // This is a flat-earth update, with one nautical mile equal to one minute of latitude and the
    // longitude step widened by 1/cos(latitude). At 105 kt a 0.2 s step covers about 0.00583 nm.
    s_.latitude += nm * std::cos(h) / 60.0;
    s_.longitude += nm * std::sin(h) / (60.0 * std::cos(s_.latitude * kPi / 180.0));
    // On the ground the antenna follows the terrain; in the air the aircraft
    // climbs and sinks, never below it.
    const double floor = ground() + kAntennaFt;
    // The floor is re-read after the move, so on the ground the altitude follows the new terrain
    // height.
    s_.altitudeFt = airborne ? std::max(floor, s_.altitudeFt + s_.verticalFps * dt) : floor;

    // Attitude and loads.
    const double speedMs = s_.speedKt * 0.514444;
    const double turnRad = s_.turnRateDps * kPi / 180.0;
    // The bank for a coordinated turn is atan(v·ω/g). At 100 kt (51.44 m/s) and 3°/s (0.0524
    // rad/s) this gives atan(0.275), about 15.4°.
    s_.rollDeg = airborne ? std::atan(speedMs * turnRad / 9.81) * 180.0 / kPi : noise(0.6);
    if (airborne) {
        s_.pitchDeg = 2.0 + 0.6 * s_.verticalFps + noise(0.4);
    } else if (phase_ == Phase::TakeoffRoll && s_.speedKt > 50) {
        s_.pitchDeg = 6 + noise(0.5);  // rotation
    } else {
        s_.pitchDeg = noise(0.5);
    }
    // The longitudinal load comes from this step's speed change: 2.6 kt/s is 2.6 × 0.514444 /
    // 9.81, about 0.136 G.
    const double longitudinalG = (s_.speedKt - lastSpeedKt_) / dt * 0.514444 / 9.81;
    const double bump = airborne ? 0.03 : (s_.speedKt > 1 ? 0.04 : 0.01);
    s_.accY = longitudinalG + noise(bump);
    s_.accX = noise(bump * 0.6);  // flown coordinated: no side force but the bumps
    // The vertical load is the load factor 1/cos(bank); at 15.4° of bank this is about 1.04 G.
    s_.accZ = 1.0 / std::cos(s_.rollDeg * kPi / 180.0) + noise(bump);

    // Box and cabin.
    const bool engine = !(phase_ == Phase::Parked && phaseTime_ < 4) &&
                        !(phase_ == Phase::Shutdown && phaseTime_ > 20);
    s_.supplyVolts = (engine ? 13.9 : 12.5) + noise(0.08);
    s_.currentMa = 440 + (engine ? 30 : 0) + noise(12);
    // The cabin temperature aims at 22 °C, less 1.5 °C per 1000 ft above the ground, and each step
    // closes dt/120 of the gap.
    const double cabinTarget = 22.0 - 1.5 * std::max(0.0, agl) / 1000.0;
    s_.cabinC += (cabinTarget - s_.cabinC) * std::min(1.0, dt / 120.0);
    s_.carbonMonoxidePpm = engine ? (s_.speedKt < 20 ? 3 : 1) : 0;
    // Pressure is the standard-atmosphere value at the GPS altitude for a QNH of 1013.25, which
    // gives exactly 1013.25 hPa at 0 ft.
    s_.pressureHpa = kQnh * std::pow(1.0 - 6.8756e-6 * s_.altitudeFt, 5.2559);
    s_.baroAltitudeFt = s_.altitudeFt + 15 + noise(4);
    const int csqTarget = agl < 500 ? 22 : agl < 2000 ? 17 : 12;
    // noise(1) is uniform between -1 and 1, so this test passes in about 5% of steps. Each time it
    // passes, the signal moves one unit toward the target for the current height, kept within 0 to
    // 31.
    if (noise(1) > 0.9)
        s_.signalCsq = std::clamp(s_.signalCsq + (csqTarget > s_.signalCsq ? 1 : -1), 0, 31);
    // The fix depends on total flight time, not on the phase clock, so only the first flight
    // starts without one.
    s_.fix = time_ > 8;
}

}  // namespace orvane::boxsim
