#pragma once
// A light aircraft's flight from engine start to shut-down, as the box's sensors
// would see it: position, altitude, speeds, attitude, accelerations, supply,
// cabin temperature, CO, pressure and modem signal. Deterministic for a seed.
//
// The flight: parked with the engine running (no GPS fix for the first seconds),
// taxi to the runway, take-off roll, climb to 3000 ft above the field, a cruise
// leg with a rate-one turn, descent, approach, landing roll, taxi in, parked;
// then the next flight begins from where the aircraft stands.

#include <QString>
#include <functional>
#include <random>

namespace orvane::boxsim {

struct Sample {
    double latitude = 0;                  // degrees
    double longitude = 0;                 // degrees
    double altitudeFt = 0;                // GPS altitude, feet above sea level
    double speedKt = 0;                   // ground speed, knots
    double headingDeg = 0;                // 0 to 360
    double verticalFps = 0;               // feet per second, climb positive
    double pitchDeg = 0;                  // nose up positive
    double rollDeg = 0;                   // right wing down positive
    double turnRateDps = 0;               // degrees per second
    double accX = 0, accY = 0, accZ = 1;  // G, box axes: x lateral, y longitudinal, z vertical
    double supplyVolts = 0;
    double currentMa = 0;
    double cabinC = 0;
    int carbonMonoxidePpm = 0;
    double pressureHpa = 0;
    double baroAltitudeFt = 0;
    int signalCsq = 0;  // modem +CSQ value, 0 to 31
    bool fix = false;
    QString phase;
};

// Ground elevation in feet above sea level at a position.
using Terrain = std::function<double(double latitude, double longitude)>;

class FlightModel {
public:
    // `index` spreads several aircraft over the field: own parking spot, own
    // seed, own cruise direction. Without a terrain the ground is flat at 400 ft.
    explicit FlightModel(int index = 0, Terrain terrain = {});

    // Advances the flight by `seconds` of flight time and returns the new state.
    const Sample& advance(double seconds);
    const Sample& current() const { return s_; }
    double flightTime() const { return time_; }
    int flightsCompleted() const { return flights_; }

private:
    enum class Phase {
        Parked,
        Taxi,
        Hold,
        TakeoffRoll,
        Climb,
        Cruise,
        Turn,
        CruiseBack,
        Descent,
        Approach,
        Rollout,
        TaxiIn,
        Shutdown
    };
    void step(double dt);
    void enter(Phase p);
    double noise(double amplitude);

    Sample s_;
    Phase phase_ = Phase::Parked;
    double phaseTime_ = 0;
    double time_ = 0;
    double ground() const;

    Terrain terrain_;
    double cruiseHeading_ = 0;
    double targetSpeed_ = 0;
    double targetVs_ = 0;
    double targetTurn_ = 0;
    double lastSpeedKt_ = 0;
    int flights_ = 0;
    std::mt19937 rng_;
};

}  // namespace orvane::boxsim
