#pragma once
// The values that the decoders share for the whole run: run mode, box link, clock,
// panel colours, ground elevation and height, take-off/landing tracking, alarm flags
// and limits, acceleration statistics and the seven chart series.

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

enum class Mode { CONNECT, REPLAY, CHART };

QString modeName(Mode mode);
std::optional<Mode> modeFromName(const QString& name);

// Colours of the status panels and the grid painter; kept as names so that the
// decoding core needs no GUI types.
enum class PanelColour { Black, Red, Green, Blue };
const char* colourName(PanelColour colour);

// Take-off and landing state; Booleans as -1 (true) and 0 (false).
struct TrackingState {
    int32_t Airborne = 0;
    int32_t Landed = -1;
    int32_t TakeoffDetected = 0;
    int32_t LandingDetected = 0;
    int32_t LowSpeedTiming = 0;
    int32_t LowSpeedSince = 0;
    int32_t LowSpeedSeconds = 0;
};

// The thirteen alarm flags, each -1 (alarm) or 0.
enum class AlarmFlag {
    VccAlarm,
    IccAlarm,
    TintAlarm,
    GtotAlarm,
    IasAlarm,
    VsiAlarm,
    PitchAlarm,
    RollAlarm,
    HeightAlarm,
    AltitudeAlarm,
    EnvelopeGAlarm,
    EnvelopePitchAlarm,
    EnvelopeRollAlarm,
};
constexpr int kAlarmFlagCount = 13;
const char* alarmFlagName(AlarmFlag flag);

// The fourteen limits, in the column order of BASE.BOX_ALARM.
enum class AlarmLimit {
    VCC_MIN,
    VCC_MAX,
    ICC_MIN,
    ICC_MAX,
    TINT_MIN,
    TINT_MAX,
    GTOT_MIN,
    GTOT_MAX,
    IAS_MAX,
    VSI_MAX,
    PITCH_MAX,
    ROLL_MAX,
    HEIGHT_MIN,
    ALTITUDE_MAX,
};
constexpr int kAlarmLimitCount = 14;
const char* alarmLimitName(AlarmLimit limit);

struct AlarmLimits {
    std::array<double, kAlarmLimitCount> value{};
    // false where the stored column was NULL: that limit is not checked.
    std::array<bool, kAlarmLimitCount> present{true, true, true, true, true, true, true,
                                               true, true, true, true, true, true, true};
    double operator[](AlarmLimit l) const { return value[static_cast<int>(l)]; }
    bool has(AlarmLimit l) const { return present[static_cast<int>(l)]; }
};

// Time series for the chart window: X holds milliseconds since 1970 of the
// record's date-time, read as UTC (0 marks a slot without a point); Index is the
// next free slot, counted from 1 up to kCapacity.
struct ChartSeries {
    static constexpr int kCapacity = 20000;
    std::vector<qint64> X = std::vector<qint64>(kCapacity + 1, 0);
    std::vector<double> Y = std::vector<double>(kCapacity + 1, 0.0);
    int32_t Count = 0;
    int32_t Index = 1;

    void clear();
    // Stores X at the next free slot, leaves Y as it is, and advances Index.
    // Returns the slot written, or -1 when the series is full.
    int appendX(qint64 x);
    int append(qint64 x, double y);
};

enum class Series { Speed, Altitude, Elevation, Vsi, Pitch, Roll, GTot };
constexpr int kSeriesCount = 7;
const char* seriesName(Series s);

struct TelemetryState {
    Mode RunMode = Mode::CONNECT;

    // Box link.
    bool BoxConnected = false;
    bool FirstFixPending = false;
    QString MapFlagText;
    int32_t BoxTime = -1;

    // Status panel colour variables (panels 0, 1, 2).
    PanelColour LinkPanelColor = PanelColour::Black;
    PanelColour BoxPanelColor = PanelColour::Black;
    PanelColour GpsPanelColor = PanelColour::Black;

    // Date-time of the stored row being replayed or charted.
    QDateTime RecordTime;

    // Position, elevation, height and speed.
    int32_t GroundElevation = -999;
    int32_t HeightAGL = 0;
    int32_t GroundSpeed = 0;
    double LastLatitude = -999.0;
    double LastLongitude = -999.0;
    QString ElevationReply;

    TrackingState Tracking;

    // Alarms.
    std::array<int32_t, kAlarmFlagCount> AlarmFlags{};
    AlarmLimits Limits;
    int32_t AlarmDataPresent = 0;

    // Total acceleration statistics since the last Connect, Replay or Chart start.
    double GTotMax = 0.0;
    std::optional<double> GTotMin;

    std::array<ChartSeries, kSeriesCount> Chart;

    int32_t flag(AlarmFlag f) const { return AlarmFlags[static_cast<int>(f)]; }
    bool isSet(AlarmFlag f) const { return flag(f) != 0; }
    ChartSeries& series(Series s) { return Chart[static_cast<int>(s)]; }
    const ChartSeries& series(Series s) const { return Chart[static_cast<int>(s)]; }

    // Clears the tracking part: on the ground, no low-speed timing, no speed,
    // no remembered fix, box clock unknown.
    void reset_tracking();
    // Start of a Connect, Replay or Chart run: GTotMax 0, GTotMin without value.
    void resetGTot();
    // Empties the seven series and sets their next free slot to 1.
    void resetChart();
};

}  // namespace orvane
