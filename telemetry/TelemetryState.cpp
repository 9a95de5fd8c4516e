/*
 * Gives each run mode, panel colour, alarm flag, alarm limit and chart series a fixed text name,
 * and holds the chart-slot writing and the state resets. Names go one way through lookup tables
 * indexed by enum value; only modes are read back from text. ChartSeries leaves slot 0 unused, so
 * appending starts at index 1.
 */
#include "TelemetryState.h"

#include <algorithm>

namespace orvane {

QString modeName(Mode mode) {
    switch (mode) {
        case Mode::Connect:
            return QStringLiteral("CONNECT");
        case Mode::Replay:
            return QStringLiteral("REPLAY");
        case Mode::Chart:
            return QStringLiteral("CHART");
    }
    return {};
}

// Exact, case-sensitive match of the names modeName writes; any other text, lower case included,
// gives none.
std::optional<Mode> modeFromName(const QString& name) {
    if (name == QLatin1String("CONNECT")) return Mode::Connect;
    if (name == QLatin1String("REPLAY")) return Mode::Replay;
    if (name == QLatin1String("CHART")) return Mode::Chart;
    return std::nullopt;
}

const char* colourName(PanelColour colour) {
    switch (colour) {
        case PanelColour::Black:
            return "black";
        case PanelColour::Red:
            return "red";
        case PanelColour::Green:
            return "green";
        case PanelColour::Blue:
            return "blue";
    }
    return "black";
}

const char* alarmFlagName(AlarmFlag flag) {
    // Indexed by the enum's value, so the entries must stay in the enum's declaration order; the
    // array size is the declared count.
    static const char* const names[kAlarmFlagCount] = {
        "VccAlarm",       "IccAlarm",           "TintAlarm",        "GtotAlarm",   "IasAlarm",
        "VsiAlarm",       "PitchAlarm",         "RollAlarm",        "HeightAlarm", "AltitudeAlarm",
        "EnvelopeGAlarm", "EnvelopePitchAlarm", "EnvelopeRollAlarm"};
    return names[static_cast<int>(flag)];
}

const char* alarmLimitName(AlarmLimit limit) {
    static const char* const names[kAlarmLimitCount] = {
        "VCC_MIN",  "VCC_MAX", "ICC_MIN", "ICC_MAX",   "TINT_MIN", "TINT_MAX",   "GTOT_MIN",
        "GTOT_MAX", "IAS_MAX", "VSI_MAX", "PITCH_MAX", "ROLL_MAX", "HEIGHT_MIN", "ALTITUDE_MAX"};
    return names[static_cast<int>(limit)];
}

const char* seriesName(Series s) {
    static const char* const names[kSeriesCount] = {
        "SpeedSeries", "AltitudeSeries", "ElevationSeries", "VsiSeries",
        "PitchSeries", "RollSeries",     "GTotSeries"};
    return names[static_cast<int>(s)];
}

// The vectors keep their size; only their contents, count and index go back.
void ChartSeries::clear() {
    std::fill(x.begin(), x.end(), 0);
    std::fill(y.begin(), y.end(), 0.0);
    count = 0;
    index = 1;
}

int ChartSeries::appendX(qint64 time) {
    // An index of 0 or past kCapacity writes nothing and gives -1; count is left as it is either
    // way.
    if (index < 1 || index > kCapacity) return -1;
    const int slot = index;
    x[slot] = time;
    ++index;
    return slot;
}

int ChartSeries::append(qint64 time, double value) {
    const int slot = appendX(time);
    if (slot >= 0) y[slot] = value;
    return slot;
}

void TelemetryState::resetTracking() {
    tracking = TrackingState{};
    groundSpeed = 0;
    boxTime = -1;
    lastFix.reset();
}

void TelemetryState::resetGTot() {
    gTotMax = 0.0;
    gTotMin.reset();
}

void TelemetryState::resetChart() {
    for (ChartSeries& s : chart) s.clear();
}

}  // namespace orvane
