/*
 * Turns a flight-model Sample into the text the box would send for each kind of message, with
 * numbers formatted by QString::number so the decimal point is "." in any locale. message() picks
 * the topic suffix and payload for a Kind and puts a one-character sub-code in front of each "/N"
 * record, and reportingCycle() gives the order a sender steps through. The helpers whole, dot and
 * fixed round and clamp each value so every field keeps its width and no column shifts.
 */
#include "BoxMessages.h"

#include <algorithm>
#include <cmath>

namespace orvane::boxsim {

namespace {

// Fixed-width fields, right-aligned; a value too wide for its columns is clamped
// rather than allowed to shift the columns that follow.
QString whole(double v, int width) {
    // Width 4 holds -999 to 9999, so the clamp comes after rounding: 12345.6 gives "9999" and
    // -1234.2 gives " -999", and both stay four characters.
    const long n = std::clamp(std::lround(v), -999L, 9999L);
    return QString::number(n).rightJustified(width, QChar(' '));
}

// Fixed decimals with "."; a value that rounds to zero is written without a sign.
QString dot(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounding first lets the zero test catch small negatives: -0.004 at two decimals becomes
    // -0.4, rounds to -0.0, and is then reset to 0, giving "0.00".
    v = std::round(v * scale) / scale;
    if (v == 0) v = 0;  // no "-0.00"
    return QString::number(v, 'f', decimals);
}

// Clamping happens before rounding, so 123.4 gives "99.99" and -15 gives "-9.99".
QString fixed(double v, int decimals, int width) {
    // Width 5 with two decimals holds -9.99 to 99.99.
    return dot(std::clamp(v, -9.99, 99.99), decimals).rightJustified(width, QChar(' '));
}

}  // namespace

QString attitudeRecord(const Sample& s) {
    // Pitch is negated because Sample counts nose up as positive and the box counts it as
    // negative. Acceleration y comes before x, and the six fields make a record of 27 characters.
    return whole(-s.pitchDeg, 4) + whole(s.rollDeg, 4) + fixed(s.accY, 2, 5) + fixed(s.accX, 2, 5) +
           fixed(s.accZ, 2, 5) + whole(s.turnRateDps, 4);
}

QString gpsRecord(const Sample& s) {
    // Without a fix a record of zeros with fix flag 0 is sent, so the field count never changes.
    if (!s.fix) return QStringLiteral("0.00000,0.00000,0,0.0,0.0,0");
    // Heading is rounded to a tenth before it is wrapped, so 359.96 becomes 360.0 and is then
    // written as "0.0" rather than "360.0".
    double heading = std::round(s.headingDeg * 10) / 10;
    if (heading >= 360) heading -= 360;
    return dot(s.latitude, 5) + ',' + dot(s.longitude, 5) + ',' + dot(s.altitudeFt, 0) + ',' +
           dot(s.speedKt, 1) + ',' + dot(heading, 1) + QStringLiteral(",1");
}

QString pressureRecord(const Sample& s) {
    return dot(s.pressureHpa, 2) + ',' + dot(s.baroAltitudeFt, 1);
}

QString boxClock(const QDateTime& utc) {
    // The time is converted to UTC here, whatever time spec the caller passes.
    return utc.toUTC().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString satelliteRecord(const Sample& s) {
    // Six decimals here, against five in the GPS record.
    return QStringLiteral("{\"latitude\": %1, \"longitude\": %2}")
        .arg(dot(s.latitude, 6), dot(s.longitude, 6));
}

// The cycle has 28 entries in seven groups of four: attitude, GPS and vertical speed in every
// group, then one slower kind. The fast kinds therefore appear seven times per cycle and each slow
// kind once. Satellite is not in the cycle; SimulatedBox inserts it on its own timer.
const QVector<Kind>& reportingCycle() {
    static const QVector<Kind> cycle{Kind::Attitude, Kind::Gps, Kind::Vsi, Kind::Clock,
                                     Kind::Attitude, Kind::Gps, Kind::Vsi, Kind::Pressure,
                                     Kind::Attitude, Kind::Gps, Kind::Vsi, Kind::Volts,
                                     Kind::Attitude, Kind::Gps, Kind::Vsi, Kind::Current,
                                     Kind::Attitude, Kind::Gps, Kind::Vsi, Kind::Temperature,
                                     Kind::Attitude, Kind::Gps, Kind::Vsi, Kind::CarbonMonoxide,
                                     Kind::Attitude, Kind::Gps, Kind::Vsi, Kind::Signal};
    return cycle;
}

BoxMessage message(Kind kind, const Sample& s, const QDateTime& utc) {
    switch (kind) {
        case Kind::Attitude:
            return {"/N", '6' + attitudeRecord(s)};
        case Kind::Gps:
            return {"/N", '7' + gpsRecord(s)};
        case Kind::Vsi:
            // Vertical speed is clamped to ±33 ft/s before it is formatted.
            return {"/N", 'V' + dot(std::clamp(s.verticalFps, -33.0, 33.0), 2)};
        case Kind::Clock:
            return {"/T", boxClock(utc)};
        case Kind::Pressure:
            return {"/N", '9' + pressureRecord(s)};
        case Kind::Volts:
            return {"/N", '0' + dot(s.supplyVolts, 1)};
        case Kind::Current:
            // Current is sent as a whole number of mA.
            return {"/N", '1' + QString::number(std::lround(s.currentMa))};
        case Kind::Temperature:
            return {"/N", '2' + dot(s.cabinC, 1)};
        case Kind::CarbonMonoxide:
            return {"/N", '8' + QString::number(s.carbonMonoxidePpm)};
        case Kind::Signal:
            return {"/S", QString::number(s.signalCsq)};
        case Kind::Satellite:
            return {"/SATELLITE", satelliteRecord(s)};
    }
    // Reached only by a value outside the enumerators, and it gives an empty suffix and payload.
    return {};
}

}  // namespace orvane::boxsim
