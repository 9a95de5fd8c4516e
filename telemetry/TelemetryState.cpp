#include "TelemetryState.h"

#include <algorithm>

namespace orvane {

QString modeName(Mode mode) {
    switch (mode) {
        case Mode::CONNECT:
            return QStringLiteral("CONNECT");
        case Mode::REPLAY:
            return QStringLiteral("REPLAY");
        case Mode::CHART:
            return QStringLiteral("CHART");
    }
    return {};
}

std::optional<Mode> modeFromName(const QString& name) {
    if (name == QLatin1String("CONNECT")) return Mode::CONNECT;
    if (name == QLatin1String("REPLAY")) return Mode::REPLAY;
    if (name == QLatin1String("CHART")) return Mode::CHART;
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

void ChartSeries::clear() {
    std::fill(X.begin(), X.end(), 0);
    std::fill(Y.begin(), Y.end(), 0.0);
    Count = 0;
    Index = 1;
}

int ChartSeries::appendX(qint64 x) {
    if (Index < 1 || Index > kCapacity) return -1;
    const int slot = Index;
    X[slot] = x;
    ++Index;
    return slot;
}

int ChartSeries::append(qint64 x, double y) {
    const int slot = appendX(x);
    if (slot >= 0) Y[slot] = y;
    return slot;
}

void TelemetryState::reset_tracking() {
    Tracking = TrackingState{};
    GroundSpeed = 0;
    BoxTime = -1;
    LastLatitude = -999.0;
    LastLongitude = -999.0;
}

void TelemetryState::resetGTot() {
    GTotMax = 0.0;
    GTotMin.reset();
}

void TelemetryState::resetChart() {
    for (ChartSeries& s : Chart) s.clear();
}

}  // namespace orvane
