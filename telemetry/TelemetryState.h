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

enum class Mode { Connect, Replay, Chart };

QString modeName(Mode mode);
std::optional<Mode> modeFromName(const QString& name);

// Colours of the status panels and the grid painter; kept as names so that the
// decoding core needs no GUI types.
enum class PanelColour { Black, Red, Green, Blue };
const char* colourName(PanelColour colour);

// Take-off and landing state.
struct TrackingState {
    bool airborne = false;
    bool landed = true;
    bool takeoffDetected = false;
    bool landingDetected = false;
    // Whether a spell of low speed is being timed, since when (seconds) and how
    // long it has lasted so far.
    bool lowSpeedTiming = false;
    int32_t lowSpeedSince = 0;
    int32_t lowSpeedSeconds = 0;
};

// The thirteen alarm flags, each set (alarm) or clear.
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
    VccMin,
    VccMax,
    IccMin,
    IccMax,
    TintMin,
    TintMax,
    GtotMin,
    GtotMax,
    IasMax,
    VsiMax,
    PitchMax,
    RollMax,
    HeightMin,
    AltitudeMax,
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

// Time series for the chart window: x holds milliseconds since 1970 of the
// record's date-time, read as UTC (0 marks a slot without a point); index is the
// next free slot, counted from 1. Slots 1 to kCapacity are there from the start;
// a longer flight makes the series grow, so every point is kept.
struct ChartSeries {
    static constexpr int kCapacity = 20000;
    std::vector<qint64> x = std::vector<qint64>(kCapacity + 1, 0);
    std::vector<double> y = std::vector<double>(kCapacity + 1, 0.0);
    int32_t count = 0;
    int32_t index = 1;

    // Back to kCapacity empty slots, count 0, next free slot 1.
    void clear();
    // Stores `time` in x at the next free slot (y stays as it is, 0 in a slot never
    // written) and advances index. Returns the slot written, or -1 when index is
    // not a slot a series can have.
    int appendX(qint64 time);
    int append(qint64 time, double value);
    // The last slot that holds a point: below the next free slot and inside the
    // storage (0 when there is none).
    int lastSlot() const;
};

enum class Series { Speed, Altitude, Elevation, Vsi, Pitch, Roll, GTot };
constexpr int kSeriesCount = 7;
const char* seriesName(Series s);

// A position in degrees.
struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;
};

struct TelemetryState {
    Mode runMode = Mode::Connect;

    // Box link.
    bool boxConnected = false;
    bool firstFixPending = false;
    QString mapFlagText;
    int32_t boxTime = -1;

    // Status panel colour variables (panels 0, 1, 2).
    PanelColour linkPanelColour = PanelColour::Black;
    PanelColour boxPanelColour = PanelColour::Black;
    PanelColour gpsPanelColour = PanelColour::Black;

    // Date-time of the stored row being replayed or charted.
    QDateTime recordTime;

    // Position, elevation, height and speed. The ground elevation under the last
    // fix in feet, none while unknown (below sea level counts as unknown).
    std::optional<int32_t> groundElevation;
    int32_t heightAgl = 0;
    int32_t groundSpeed = 0;
    // The last accepted fix, none after a reset.
    std::optional<GeoPoint> lastFix;
    QString elevationReply;

    TrackingState tracking;

    // Alarms.
    std::array<bool, kAlarmFlagCount> alarmFlags{};
    AlarmLimits limits;
    // Whether the last load found exactly one row of limits for the aircraft.
    bool alarmDataPresent = false;

    // Total acceleration statistics since the last Connect, Replay or chart start.
    double gTotMax = 0.0;
    std::optional<double> gTotMin;

    std::array<ChartSeries, kSeriesCount> chart;

    bool isSet(AlarmFlag f) const { return alarmFlags[static_cast<int>(f)]; }
    ChartSeries& series(Series s) { return chart[static_cast<int>(s)]; }
    const ChartSeries& series(Series s) const { return chart[static_cast<int>(s)]; }

    // Clears the tracking part: on the ground, no low-speed timing, no speed,
    // no remembered fix, box clock unknown.
    void resetTracking();
    // Start of a Connect, Replay or chart run: gTotMax 0, gTotMin without value.
    void resetGTot();
    // Empties the seven series and sets their next free slot to 1.
    void resetChart();
};

}  // namespace orvane
