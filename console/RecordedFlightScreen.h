#pragma once
// What the replay and the chart preparation of a recorded flight ask of the main
// window: the picked aircraft, the window states, the grid and the two controls
// that only these runs show. The main window implements it; the controllers never
// see its widgets.

#include <QString>

namespace orvane {

class RecordedFlightScreen {
public:
    virtual ~RecordedFlightScreen() = default;
    // The text of the aircraft picker (a typed registration counts too).
    virtual QString aircraftText() const = 0;
    virtual void enterReplayState() = 0;
    virtual void enterChartState() = 0;
    virtual void enterIdleState() = 0;
    // Every value cell of the telemetry grid emptied.
    virtual void clearTelemetryValues() = 0;
    // "Show/Hide Replay Ctrl", shown while a replay runs.
    virtual void setReplayControlsButtonVisible(bool visible) = 0;
    // The chart-preparation progress bar: shown at 0 of `maximum`, or hidden.
    virtual void showChartProgress(int maximum) = 0;
    virtual void hideChartProgress() = 0;
};

}  // namespace orvane
