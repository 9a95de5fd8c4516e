#pragma once
// The decoding core: one box message (topic and payload) becomes grid values,
// panel states, log lines, page calls or chart points, according to the run mode.
// decode() is the way in; the alarm checks are open to the windows and tools that
// load, reset or test them. An error met while decoding never leaves decode(): the
// message is dropped and the drop logged under "orvane.decoder".

#include <QElapsedTimer>
#include <QLocale>
#include <QLoggingCategory>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "TelemetryServices.h"
#include "TelemetryState.h"
#include "TelemetryView.h"

namespace orvane {

Q_DECLARE_LOGGING_CATEGORY(decoderLog)

// What a monitored value is, for the alarm checks.
enum class AlarmParameter {
    SupplyVoltage,
    SupplyCurrent,
    Temperature,
    Pitch,
    Roll,
    GTotal,
    GpsAltitude,
    GroundSpeed,
    Height,
    VerticalSpeed,
    AccelerationX,
    AccelerationY,
    AccelerationZ,
};

// An elevation reply that is a JSON object but carries no usable elevation (no
// "results" array, or a first result without a numeric "elevation").
class ElevationReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TelemetryDecoder {
public:
    using Services = DecoderServices;

    TelemetryDecoder(TelemetryState& state, TelemetryView& view, const QLocale& locale,
                     Services services = {});

    TelemetryState& state() { return state_; }
    const QLocale& locale() const { return locale_; }

    // The main window's hidden "&Debug" check box: echo each message to the log.
    void setDebugEcho(bool on) { debugEcho_ = on; }
    bool debugEcho() const { return debugEcho_; }

    // Where the elevation service answers.
    void setElevationService(const QString& host, int port = 5000) {
        elevationHost_ = host;
        elevationPort_ = port;
    }

    // One box message. Never lets an exception out, whatever the input.
    void decode(const QString& topic, const QString& payload);
    // Seconds since 1970 of a date-time text read with the locale's date and time
    // settings, or -1.
    int64_t parseUnixTime(const QString& text) const;
    // The box link of a replayed row (its FLAG_Z): the box flag, the signal gauge at
    // 0 when the box was not linked, and the map's box icon. Defined with the replay.
    void replayBoxLink(bool linked);

    // --- Alarm limits and flight envelope ----------------------------------------
    // Clears every alarm flag.
    void resetAlarms();
    // Loads the registration's limits; database failures are thrown, the state
    // untouched then.
    void loadAlarmLimits(const QString& registration);
    // A monitored value as text (the box's "." or the locale's separator).
    void checkAlarm(QStringView value, AlarmParameter parameter);
    void checkLimits(double value, AlarmParameter parameter);
    void checkEnvelope(double value, AlarmParameter parameter);
    // Writes an alarm flag, telling the view when its value changes.
    void setFlag(AlarmFlag flag, bool on);

    // Metres, none when the reply carries none; throws ElevationReplyError for the
    // malformed replies that end the record.
    static std::optional<double> parseElevation(const QString& reply);

private:
    // Message dispatch.
    void boxLink(QStringView payload);
    void boxClock(QStringView payload);
    void telemetryValue(QStringView payload);
    void decodeSatelliteData(QStringView payload);
    // Power, environment and link quality.
    void supplyVoltage(QStringView value);
    void supplyCurrent(QStringView value);
    void baroPressure(QStringView value);
    void signalStrength(QStringView value);
    void carbonMonoxide(QStringView value);
    // Attitude and acceleration.
    void attitude(QStringView value);
    // Vertical speed and heading.
    void verticalSpeed(QStringView value);
    void heading(QStringView value);
    // GPS position and ground elevation.
    void gpsFix(QStringView record);
    static std::pair<float, float> positionJump(double latitude, double longitude,
                                                double lastLatitude, double lastLongitude);
    // Asks the elevation service for the cell; true with the reply stored.
    bool groundElevation(const QString& latitudeKey, const QString& longitudeKey);
    // Ground elevation in feet of the cell named by the two keys, none while
    // unknown: ETL.ELEV first, then the elevation service. Throws
    // ElevationReplyError.
    std::optional<int32_t> elevationOfCell(QStringView latitudeKey, QStringView longitudeKey,
                                           double latitudeCell, double longitudeCell);
    // Altitude, ground speed, take-off and landing.
    void gpsAltitude(QStringView value);
    void groundSpeed(QStringView value);
    bool takeoffDetected(int32_t speed);
    bool landingDetected(int32_t speed);

    void setPanel(int panel, PanelColour colour, const QString& text);
    void chartAppend(Series series, double y);
    int64_t now();
    bool charting() const { return state_.runMode == Mode::Chart; }
    // Logs a dropped message, at most one line a second however many are dropped.
    void logDropped(const QString& topic, const char* reason);

    TelemetryState& state_;
    TelemetryView& view_;
    QLocale locale_;
    QChar decimalPoint_;  // the locale's decimal separator, looked up once
    Services services_;
    SystemClock systemClock_;
    bool debugEcho_ = false;
    QString elevationHost_;
    int elevationPort_ = 5000;
    QElapsedTimer dropLogClock_;
    int droppedSinceLog_ = 0;
};

}  // namespace orvane
