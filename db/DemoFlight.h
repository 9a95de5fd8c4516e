#pragma once
// A recorded demo flight: a light aircraft leaves Bresso (LIMB) on runway 18,
// tours Lake Como (Como, a steep turn over Bellagio, Lecco) and lands back on 18.
// Every second of the flight is simulated; the box's messages are written as the
// box sends them (GPS, attitude, vertical speed, pressure, power, temperature,
// carbon monoxide, signal, clock, satellite position, link state, texts), as the
// recorder stores them in ETL.ETL_MQTT_MESSAGE. The same seed gives the same flight.

#include <QDateTime>
#include <QString>
#include <QVector>

namespace orvane::demo {

struct RecordedMessage {
    QDateTime time;  // UTC
    QString
        channel;  // "N", "Z", "T", "S", "W", "R", "E", "O", "SATELLITE"... as recorded: one letter
    QString subtopic;  // channel N: the sub-code; otherwise empty (stored as NULL)
    QString payload;   // channel N: without the sub-code
    QString flagZ;     // "1" while the box is linked
};

// A ground-elevation cell: the keys as the console forms them from a fix (three
// decimals, cut), and the ground elevation in feet.
struct ElevationCell {
    QString latitudeKey;
    QString longitudeKey;
    int feet = 0;
};

struct DemoFlight {
    QString registration;
    QDateTime boxOn, engineStart, takeoff, landing, engineStop, boxOff;
    QVector<RecordedMessage> messages;
    QVector<ElevationCell> elevations;  // one per cell the track touches
};

enum class DemoRoute {
    LakeComo,    // about 40 minutes in the air
    ThreeLakes,  // Lake Maggiore, Lugano, Como, Iseo and Garda: over two hours
};

struct SimulationOptions {
    DemoRoute route = DemoRoute::LakeComo;
    // Attitude and vertical-speed records per second; 0 for the box's usual rate (one
    // of each every other second, a GPS fix in the seconds between). From 1 on, a GPS
    // fix every second as well.
    int attitudePerSecond = 0;
};

// Simulates the flight starting (box switched on) at `start`, UTC.
DemoFlight simulateFlight(const QString& registration, const QDateTime& start, quint32 seed = 2024,
                          const SimulationOptions& options = {});

// "45.540312" -> "45.540": the text up to the third character after its ".".
QString elevationKey(const QString& coordinate);

}  // namespace orvane::demo
