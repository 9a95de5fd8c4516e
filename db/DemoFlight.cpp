/*
 * Simulates one demo flight second by second and writes the messages the box would send during it.
 * A Simulator keeps position, attitude, speed, phase and link state. run() advances the clock one
 * second at a time. Each second, step() moves the phase machine on: parked, taxi out, run-up,
 * take-off roll, airborne along the route's waypoints, rollout, taxi in and shutdown. It then
 * integrates position and altitude. After that, record() emits messages on schedules keyed to the
 * second, except while the link is down. On the ground the altitude follows terrainFeet. Each
 * valid GPS fix adds its ground-elevation cell once. All noise comes from one generator seeded by
 * the caller, so equal seeds and options give equal flights.
 */
#include "DemoFlight.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "DemoTerrain.h"

namespace orvane::demo {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Flat-earth scale for degrees of latitude; east-west distances are further scaled by the cosine
// of the latitude.
constexpr double kMetresPerDegree = 111320.0;
constexpr double kKnot = 0.514444;  // metres per second
// Field elevation: the base of the approach path's altitude.
constexpr double kFieldFeet = 484.0;

struct Point {
    double lat;
    double lon;
};

// Bresso: parking, the threshold of runway 18 (north end) and its far end.
constexpr Point kApron{kApronLatitude, kApronLongitude};
constexpr Point kThreshold18{45.5468, 9.2012};
constexpr Point kRunwayEnd{45.5372, 9.2026};

double rad(double deg) {
    return deg * kPi / 180.0;
}
double deg(double r) {
    return r * 180.0 / kPi;
}

// Equirectangular approximation: degree differences scaled to metres, with longitude shrunk by the
// cosine of the mean latitude. For example, 0.001 degrees of latitude gives 111.32 m.
double distanceM(Point a, Point b) {
    const double dy = (b.lat - a.lat) * kMetresPerDegree;
    const double dx = (b.lon - a.lon) * kMetresPerDegree * std::cos(rad((a.lat + b.lat) / 2));
    return std::hypot(dx, dy);
}

// Puts east on x and north on y in atan2, so the angle is measured clockwise from north. Negative
// results are shifted into 0..360, so due west gives 270 rather than -90.
double bearing(Point a, Point b) {
    const double dy = (b.lat - a.lat) * kMetresPerDegree;
    const double dx = (b.lon - a.lon) * kMetresPerDegree * std::cos(rad((a.lat + b.lat) / 2));
    double t = deg(std::atan2(dx, dy));
    return t < 0 ? t + 360.0 : t;
}

// Folds a heading difference into -180..180 so steering takes the shorter way round; 350 becomes
// -10.
double wrap180(double a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

double wrap360(double a) {
    while (a >= 360) a -= 360;
    while (a < 0) a += 360;
    return a;
}

// Moves value towards target by at most step and never overshoots. approach(55, 56, 2.3) gives 56,
// and approach(50, 56, 2.3) gives 52.3.
double approach(double value, double target, double step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

// With steepTurn set, reaching the waypoint starts a 50-degree-bank circle of 360 degrees before
// the next leg.
struct Waypoint {
    Point at;
    double altitude;  // feet
    double speed;     // knots
    bool steepTurn = false;
};

enum class Phase { Parked, TaxiOut, RunUp, TakeoffRoll, Airborne, Rollout, TaxiIn, Shutdown, Done };

class Simulator {
public:
    // outageLeg_ is the index of the waypoint after the steep-turn waypoint, the same point
    // (45.8560, 9.3930) on both routes. The link outage starts while flying towards it.
    Simulator(const QString& registration, const QDateTime& start, quint32 seed,
              const SimulationOptions& options)
        : rng_(seed), start_(start), attitudePerSecond_(options.attitudePerSecond) {
        flight_.registration = registration;
        flight_.boxOn = start;
        if (options.route == DemoRoute::ThreeLakes) {
            // Varese, Stresa, Locarno, Lugano, Bellagio, Lecco, Bergamo, Lake Iseo,
            // Sirmione, Brescia, then home to Bresso.
            route_ = {
                {{45.5000, 9.2120}, 1500, 75},   {{45.8170, 8.8300}, 4500, 100},
                {{45.8870, 8.5350}, 4500, 105},  {{46.1600, 8.7900}, 5500, 105},
                {{46.0040, 8.9520}, 5500, 105},  {{45.9850, 9.2580}, 4500, 105, true},
                {{45.8560, 9.3930}, 3500, 105},  {{45.6980, 9.6700}, 3500, 105},
                {{45.7250, 10.0700}, 4000, 105}, {{45.4950, 10.6100}, 3000, 105},
                {{45.5400, 10.2200}, 3000, 105}, {{45.6400, 9.1900}, 1900, 90},
                {{45.5850, 9.1960}, 1250, 75},
            };
            outageLeg_ = 6;
        } else {
            route_ = {
                {{45.5000, 9.2120}, 1500, 75},        {{45.8080, 9.0850}, 4500, 100},
                {{45.9850, 9.2580}, 4500, 105, true}, {{45.8560, 9.3930}, 3500, 105},
                {{45.6400, 9.1900}, 1900, 90},        {{45.5850, 9.1960}, 1250, 75},
            };
            outageLeg_ = 3;
        }
    }

    // The six-hour cap ends the loop even if the phase never reaches Done. record() runs after
    // step(), so each second's messages carry that second's updated state, and nothing is recorded
    // while the link is lost.
    DemoFlight run() {
        pos_ = kApron;
        track_ = 300;
        for (t_ = 0; phase_ != Phase::Done && t_ < 6 * 3600; ++t_) {
            step();
            if (!linkLost_) record();
        }
        return flight_;
    }

private:
    // Four uniforms on -0.5..0.5 have a summed variance of 4/12. Multiplying by sqrt(3) gives a
    // standard deviation of 1, so the result has the standard deviation sigma.
    double noise(double sigma) {
        // Sum of uniforms: close enough to a normal distribution for instruments.
        double s = 0;
        for (int i = 0; i < 4; ++i) s += rng_.generateDouble() - 0.5;
        return s * sigma * 1.7320508;
    }

    QDateTime now() const { return start_.addSecs(t_); }

    // Asks for 1.2 degrees of bank per degree of heading error, clamped to maxBank. A 10-degree
    // error gives 12 degrees of bank, and a 30-degree error gives the 25-degree limit used on
    // legs.
    void steerTo(Point target, double maxBank) {
        const double err = wrap180(bearing(pos_, target) - track_);
        rollTarget_ = std::clamp(err * 1.2, -maxBank, maxBank);
    }

    // On the ground the track points straight at the target with no turn dynamics, and the speed
    // ramps by 1.5 kt per second.
    void moveOnGround(Point target, double speed) {
        track_ = bearing(pos_, target);
        gs_ = approach(gs_, speed, 1.5);
        roll_ = 0;
        pitch_ = 0;
    }

    // One simulated second. gsBefore is kept so the longitudinal acceleration can be derived at
    // the end.
    void step() {
        const double gsBefore = gs_;
        if (t_ == 45) engineOn_ = true;
        switch (phase_) {
            case Phase::Parked:
                if (t_ >= 90) phase_ = Phase::TaxiOut;
                break;
            case Phase::TaxiOut:
                moveOnGround(kThreshold18, 9);
                // Within 12 m of the threshold the aircraft stops and the run-up timer starts.
                if (distanceM(pos_, kThreshold18) < 12) {
                    phase_ = Phase::RunUp;
                    phaseStart_ = t_;
                    gs_ = 0;
                }
                break;
            case Phase::RunUp:
                gs_ = 0;
                // During the 75 s run-up the heading turns by at most 3 degrees per second towards
                // the runway heading.
                track_ = approach(track_, bearing(kThreshold18, kRunwayEnd), 3);
                if (t_ - phaseStart_ > 75) phase_ = Phase::TakeoffRoll;
                break;
            case Phase::TakeoffRoll:
                track_ = bearing(kThreshold18, kRunwayEnd);
                // Gains 2.3 kt per second, so 56 kt is reached after 25 seconds, and take-off is
                // stamped then.
                gs_ += 2.3;
                if (gs_ >= 56) {
                    phase_ = Phase::Airborne;
                    flight_.takeoff = now();
                }
                break;
            case Phase::Airborne:
                fly();
                break;
            case Phase::Rollout:
                track_ = bearing(kThreshold18, kRunwayEnd);
                // Brakes by 2.6 kt per second down to 10 kt, then taxis in.
                gs_ = approach(gs_, 10, 2.6);
                pitch_ = approach(pitch_, 0, 1.5);
                if (gs_ <= 10) phase_ = Phase::TaxiIn;
                break;
            case Phase::TaxiIn:
                moveOnGround(kApron, 10);
                if (distanceM(pos_, kApron) < 10) {
                    phase_ = Phase::Shutdown;
                    phaseStart_ = t_;
                    gs_ = 0;
                }
                break;
            case Phase::Shutdown:
                gs_ = 0;
                // The engine stops 40 s after arriving at the apron. The phase reaches Done at 75
                // s, and boxOff is stamped at that second.
                if (t_ - phaseStart_ == 40) {
                    engineOn_ = false;
                    flight_.engineStop = now();
                }
                if (t_ - phaseStart_ >= 75) phase_ = Phase::Done;
                break;
            case Phase::Done:
                break;
        }
        // Stamped after the switch, in the same second that sets engineOn_.
        if (t_ == 45) flight_.engineStart = now();

        // Attitude follows the wanted bank; the turn follows the bank.
        if (phase_ == Phase::Airborne) {
            // The bank approaches its target by 8 degrees per second, plus noise.
            roll_ = approach(roll_, rollTarget_, 8) + noise(1.2);
            // Turn rate in degrees per second from bank and speed in knots. At 25 degrees and 100
            // kt, 1091 × 0.466 / 100 is about 5.1. The speed is floored at 40 so a slow aircraft
            // cannot turn too fast.
            const double turn = 1091.0 * std::tan(rad(roll_)) / std::max(gs_, 40.0);
            track_ = wrap360(track_ + turn);
            turnRate_ = turn;
            // Sums the degrees turned; the steep turn ends at 360.
            if (steep_) steepTurned_ += std::fabs(turn);
            // One degree of pitch per 160 ft/min of climb, plus a higher nose below 80 kt.
            pitch_ = vs_ / 160.0 + (gs_ < 80 ? 3.0 : 1.0) + noise(0.6);
        } else {
            // On the ground only taxiing shows a turn rate, and it is pure noise.
            turnRate_ = phase_ == Phase::TaxiOut || phase_ == Phase::TaxiIn ? noise(2.0) : 0;
        }

        // Metres covered in this one-second step.
        const double d = gs_ * kKnot;
        pos_.lat += d * std::cos(rad(track_)) / kMetresPerDegree;
        pos_.lon += d * std::sin(rad(track_)) / (kMetresPerDegree * std::cos(rad(pos_.lat)));
        if (phase_ == Phase::Airborne) {
            // vs_ is in feet per minute, hence the division by 60 per second.
            alt_ += vs_ / 60.0;
        } else {
            // On the ground the altitude sits 3 ft above the terrain, and any climb rate is
            // cleared.
            alt_ = terrainFeet(pos_.lat, pos_.lon) + 3;
            vs_ = 0;
        }
        // Acceleration in g. Gaining 2.3 kt in a second is 1.18 m/s², about 0.12 g.
        accel_ = (gs_ - gsBefore) * kKnot / 9.80665;
        if (phase_ == Phase::Done) flight_.boxOff = now();
    }

    // Flies the route legs in order; once past the last waypoint it flies the final approach.
    void fly() {
        if (leg_ < route_.size()) {
            const Waypoint& w = route_[leg_];
            // While circling, the bank is held at 50 degrees until 360 degrees are turned. Then
            // the next leg starts and a warning text is sent.
            if (steep_) {
                rollTarget_ = 50;
                if (steepTurned_ >= 360) {
                    steep_ = false;
                    ++leg_;
                    radio(QStringLiteral("W"),
                          QStringLiteral("Steep turn over Bellagio noted, keep within limits"));
                }
            } else {
                steerTo(w.at, 25);
                // A waypoint counts as reached within 700 m.
                if (distanceM(pos_, w.at) < 700) {
                    if (w.steepTurn) {
                        steep_ = true;
                        steepTurned_ = 0;
                    } else {
                        ++leg_;
                    }
                }
            }
            gs_ = approach(gs_, w.speed, 1.0);
            // Aims for 2 ft/min of climb per foot of altitude error, limited to -650..750. Being
            // 1000 ft low asks for 750. The climb rate then moves by 90 ft/min per second.
            const double vsTarget = std::clamp((w.altitude - alt_) * 2.0, -650.0, 750.0);
            vs_ = approach(vs_, vsTarget, 90);
            // The outage starts once, within 9 km of the outage waypoint.
            if (leg_ == outageLeg_ && !outageDone_ && distanceM(pos_, route_[leg_].at) < 9000)
                startOutage();
        } else {
            // Final approach to runway 18 on a three-degree path, then the flare over
            // the runway until the wheels touch.
            const double toThreshold = distanceM(pos_, kThreshold18);
            // Within 150 m of the threshold the aim moves to the runway's far end and the flare
            // begins.
            if (toThreshold < 150) overRunway_ = true;
            const Point aim = overRunway_ ? kRunwayEnd : kThreshold18;
            steerTo(aim, 15);
            const double ground = terrainFeet(pos_.lat, pos_.lon) + 3;
            const double glide = std::tan(rad(3.0));
            // The path altitude is the distance times tan 3° in feet, plus field elevation and 15
            // ft. At 1852 m that is about 318 ft, so the path sits near 817 ft.
            const double pathAlt = kFieldFeet + toThreshold * glide * 3.28084 + 15;
            // Descent rate of the path at this speed, corrected towards the path.
            const double vsTarget =
                overRunway_
                    ? -150.0
                    : std::clamp(-gs_ * 101.27 * glide + (pathAlt - alt_) * 3.0, -900.0, 200.0);
            vs_ = approach(vs_, vsTarget, 120);
            // Holds 68 kt until 1500 m from the threshold, then slows to 57 kt.
            gs_ = approach(gs_, toThreshold > 1500 && !overRunway_ ? 68 : 57, 1.0);
            // Touches down when the next second's descent would reach the ground; the nose is left
            // 4 degrees up for the rollout.
            if (alt_ + vs_ / 60.0 <= ground) {
                alt_ = ground;
                vs_ = 0;
                roll_ = 0;
                rollTarget_ = 0;
                pitch_ = 4;
                phase_ = Phase::Rollout;
                flight_.landing = now();
            }
        }
        // Checked on each airborne second, since fly() only runs while airborne. The link returns
        // 28 s after it was lost.
        if (outageEnd_ > 0 && t_ == outageEnd_) endOutage();
    }

    // The link-down message is added directly, before linkLost_ is set, so it is stored even
    // though record() then stays silent.
    void startOutage() {
        outageDone_ = true;
        add(QStringLiteral("Z"), QString(), QStringLiteral("0"), QStringLiteral("0"));
        linkLost_ = true;
        outageEnd_ = t_ + 28;
    }

    void endOutage() {
        linkLost_ = false;
        add(QStringLiteral("Z"), QString(), QStringLiteral("1"));
        add(QStringLiteral("R"), QString(),
            QStringLiteral("LINK RESTORED, 28 S OF DATA KEPT ON BOARD"));
    }

    // Text messages on a one-letter channel, with no subtopic.
    void radio(const QString& channel, const QString& text) { add(channel, QString(), text); }

    // Every message carries the current simulated time; flagZ is "1" unless a caller marks the
    // link down.
    void add(const QString& channel, const QString& subtopic, const QString& payload,
             const QString& flagZ = QStringLiteral("1")) {
        flight_.messages.append({now(), channel, subtopic, payload, flagZ});
    }

    // The GPS has no fix for the first 32 seconds; until then fixes are written as zeros.
    bool hasFix() const { return t_ >= 32; }

    void record() {
        if (t_ == 0) {
            add(QStringLiteral("Z"), QString(), QStringLiteral("1"));
            radio(QStringLiteral("R"), QStringLiteral("BOX READY FW 2.4.1"));
        }
        if (t_ == 3) radio(QStringLiteral("E"), QStringLiteral("0"));
        if (t_ == 4) radio(QStringLiteral("O"), QStringLiteral("1"));
        if (t_ == 34) radio(QStringLiteral("R"), QStringLiteral("GPS FIX OK SAT 9"));
        if (t_ == 60) {
            radio(QStringLiteral("W"),
                  QStringLiteral("Good morning %1, telemetry received").arg(flight_.registration));
        }
        // The log-open text goes out 6 s after take-off, and the log-close text 40 s after
        // landing.
        if (flight_.takeoff.isValid() && now() == flight_.takeoff.addSecs(6)) {
            radio(QStringLiteral("R"), QStringLiteral("FLIGHT LOG 0231 OPEN"));
        }
        if (flight_.landing.isValid() && now() == flight_.landing.addSecs(40)) {
            radio(QStringLiteral("R"), QStringLiteral("FLIGHT LOG 0231 CLOSED"));
        }

        // Messages the recorder could not read are kept with the mark NOT-VALID.
        const bool garbled = t_ == 20 || t_ == 21 || t_ == 1201 || t_ == 1900 || t_ == 2500;

        const bool fastBox = attitudePerSecond_ > 0;
        // Usual rate: a fix on even seconds and attitude on odd ones. With attitudePerSecond above
        // 0, a fix comes every second plus that many attitude records.
        if (fastBox || t_ % 2 == 0) recordFix(garbled);
        if (fastBox) {
            for (int i = 0; i < attitudePerSecond_; ++i) recordAttitude();
        } else if (t_ % 2 == 1) {
            recordAttitude();
        }
        if (t_ % 5 == 0) {
            const double qnh = 1017.2;
            // Pressure from altitude with the standard atmosphere at QNH 1017.2, then pressure
            // altitude at 1013.25. With this QNH, baroAlt is about 108 ft below alt_.
            const double pressure = qnh * std::pow(1.0 - alt_ / 145366.45, 5.2559) + noise(0.05);
            const double baroAlt = 145366.45 * (1.0 - std::pow(pressure / 1013.25, 0.190284));
            add(QStringLiteral("N"), QStringLiteral("9"),
                t_ == 1900 ? QStringLiteral("NOT-VALID")
                           : QStringLiteral("%1,%2").arg(QString::number(pressure, 'f', 2),
                                                         QString::number(baroAlt, 'f', 1)));
        }
        if (t_ % 10 == 0) {
            add(QStringLiteral("T"), QString(),
                now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            // Power readings depend on whether the engine runs: charging voltage and higher
            // current with it, battery values without.
            const double volts = engineOn_ ? 14.05 + noise(0.05) : 12.45 + noise(0.03);
            const double milliamps = engineOn_ ? 420 + noise(25) : 185 + noise(8);
            add(QStringLiteral("N"), QStringLiteral("0"), QString::number(volts, 'f', 2));
            add(QStringLiteral("N"), QStringLiteral("1"),
                QString::number(std::round(milliamps), 'f', 0));
        }
        if (t_ % 30 == 0) {
            // The cabin warms by one degree every 400 s, up to 9 degrees.
            const double temperature = 22.0 + std::min(9.0, t_ / 400.0) + noise(0.2);
            add(QStringLiteral("N"), QStringLiteral("2"), QString::number(temperature, 'f', 1));
            const int co = engineOn_ ? int(std::round(1.0 + std::fabs(noise(1.0)))) : 0;
            add(QStringLiteral("N"), QStringLiteral("8"), QString::number(co));
            // The signal weakens north of 45.75 degrees, by 40 per degree: at 46.0 that is 10
            // less. The value is clamped to 5..31.
            const double hills = std::max(0.0, pos_.lat - 45.75) * 40;
            const int csq = std::clamp(int(std::round(21 - hills + noise(3.0))), 5, 31);
            add(QStringLiteral("S"), QString(), QString::number(csq));
        }
        // Once a minute, at second 30 of each minute and only with a fix, a JSON position with 8
        // to 11 satellites is sent.
        if (t_ % 60 == 30 && hasFix()) {
            QJsonObject o;
            o.insert(QStringLiteral("latitude"), std::round(pos_.lat * 1e6) / 1e6);
            o.insert(QStringLiteral("longitude"), std::round(pos_.lon * 1e6) / 1e6);
            o.insert(QStringLiteral("satellites"), 8 + int(rng_.bounded(4)));
            add(QStringLiteral("SATELLITE"), QString(),
                QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        }
        // The last recorded second closes with a link-down mark.
        if (phase_ == Phase::Done)
            add(QStringLiteral("Z"), QString(), QStringLiteral("0"), QStringLiteral("0"));
    }

    // A fix is latitude, longitude, altitude, speed, track and a trailing validity flag. The flag
    // is 0 in the all-zero record before the fix.
    void recordFix(bool garbled) {
        if (garbled) {
            add(QStringLiteral("N"), QStringLiteral("7"), QStringLiteral("NOT-VALID"));
        } else if (!hasFix()) {
            add(QStringLiteral("N"), QStringLiteral("7"),
                QStringLiteral("0.000000,0.000000,0.0,0.0,0.0,0"));
        } else {
            const QString lat = QString::number(pos_.lat, 'f', 6);
            const QString lon = QString::number(pos_.lon, 'f', 6);
            const double gpsAlt = alt_ + noise(phase_ == Phase::Airborne ? 6.0 : 1.5);
            const double speed = std::max(0.0, gs_ + (gs_ > 1 ? noise(0.8) : 0.0));
            add(QStringLiteral("N"), QStringLiteral("7"),
                QStringLiteral("%1,%2,%3,%4,%5,1")
                    .arg(lat, lon, QString::number(gpsAlt, 'f', 1), QString::number(speed, 'f', 1),
                         QString::number(wrap360(track_ + noise(0.8)), 'f', 1)));
            addCell(lat, lon);
        }
    }

    void recordAttitude() {
        // The pitch field is written with its sign inverted and rounded to whole degrees.
        const double pitchField = -std::round(pitch_);
        // The box's axes: x lateral (the slip ball's), y longitudinal, z vertical.
        // The turns are flown coordinated, so the lateral one is only the bumps.
        const double lateral = noise(0.02) + (phase_ == Phase::Airborne ? noise(0.02) : 0.0);
        const double longitudinal = accel_ + std::sin(rad(pitch_)) * 0.1 + noise(0.02);
        const double bumps = phase_ == Phase::Airborne && alt_ < 2500 ? 0.06 : 0.03;
        // Vertical load is cos(pitch) / cos(roll); at 50 degrees of bank that is about 1.56 g.
        const double vertical = std::cos(rad(pitch_)) / std::cos(rad(roll_)) + noise(bumps);
        const QString record =
            QString::asprintf("%4d%4d%5.2f%5.2f%5.2f%4d", int(pitchField), int(std::round(roll_)),
                              longitudinal, lateral, vertical, int(std::round(turnRate_)));
        add(QStringLiteral("N"), QStringLiteral("6"),
            t_ == 1201 ? QStringLiteral("NOT-VALID") : record);
        add(QStringLiteral("N"), QStringLiteral("V"),
            QString::number(vs_ / 60.0 + noise(0.15), 'f', 2));
    }

    // Uses the same three-decimal keys as the console. The elevation is sampled at the cut key's
    // corner rather than at the fix, and each key is stored once.
    void addCell(const QString& lat, const QString& lon) {
        const QString latKey = elevationKey(lat);
        const QString lonKey = elevationKey(lon);
        const QString key = latKey + QLatin1Char(',') + lonKey;
        if (cells_.contains(key)) return;
        cells_.insert(key);
        const int feet = int(std::lround(terrainFeet(latKey.toDouble(), lonKey.toDouble())));
        flight_.elevations.append({latKey, lonKey, feet});
    }

    QRandomGenerator rng_;
    QDateTime start_;
    DemoFlight flight_;
    QVector<Waypoint> route_;
    QSet<QString> cells_;
    int t_ = 0;
    Phase phase_ = Phase::Parked;
    int phaseStart_ = 0;
    int leg_ = 0;
    Point pos_{};
    // The starting altitude matches the on-ground rule of terrain plus 3 ft.
    double track_ = 0, gs_ = 0, alt_ = kFieldFeet + 3, vs_ = 0;
    double roll_ = 0, rollTarget_ = 0, pitch_ = 0, turnRate_ = 0, accel_ = 0;
    bool steep_ = false;
    bool overRunway_ = false;
    double steepTurned_ = 0;
    bool engineOn_ = false;
    bool linkLost_ = false;
    bool outageDone_ = false;
    int outageEnd_ = 0;
    int attitudePerSecond_ = 0;
    int outageLeg_ = 3;
};

}  // namespace

// Cuts rather than rounds. Text without a point, or with three or fewer decimals, is returned
// unchanged: "9.2" stays "9.2".
QString elevationKey(const QString& coordinate) {
    const int point = coordinate.indexOf(QLatin1Char('.'));
    if (point < 0 || coordinate.size() <= point + 4) return coordinate;
    return coordinate.left(point + 4);
}

// A fresh Simulator for each call, so each call starts from the seed.
DemoFlight simulateFlight(const QString& registration, const QDateTime& start, quint32 seed,
                          const SimulationOptions& options) {
    return Simulator(registration, start, seed, options).run();
}

}  // namespace orvane::demo
