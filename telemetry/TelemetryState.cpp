#include "TelemetryState.h"

#include <algorithm>
#include <limits>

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
    x.assign(kCapacity + 1, 0);
    y.assign(kCapacity + 1, 0.0);
    count = 0;
    index = 1;
}

int ChartSeries::appendX(qint64 time) {
    if (index < 1 || index == std::numeric_limits<int32_t>::max()) return -1;
    const auto slot = static_cast<size_t>(index);
    if (slot >= x.size() || slot >= y.size()) {
        const size_t grown = std::max(slot + 1, 2 * std::max(x.size(), y.size()));
        x.resize(grown, 0);
        y.resize(grown, 0.0);
    }
    x[slot] = time;
    ++index;
    return static_cast<int>(slot);
}

int ChartSeries::append(qint64 time, double value) {
    const int slot = appendX(time);
    if (slot >= 0) y[static_cast<size_t>(slot)] = value;
    return slot;
}

int ChartSeries::lastSlot() const {
    const qint64 stored = static_cast<qint64>(std::min(x.size(), y.size())) - 1;
    return static_cast<int>(std::max<qint64>(0, std::min<qint64>(qint64(index) - 1, stored)));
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
