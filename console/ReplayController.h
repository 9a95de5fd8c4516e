#pragma once
// The replay of a recorded flight: the Replay button's steps, the row loop that
// plays the chosen flight's stored messages through the decoder at the pace the
// replay controls set, and the end of the replay.
//
// The loop runs inside the click that started it and lets window events run
// between rows; the replay controls act during those events, through the methods
// below: they write the state word, the wait after each row and the current row,
// which the loop reads at its next pass. The one nested event loop of the replay
// (the wait after a row, or while paused) lives here too, and it ends early as soon
// as the controls change something.

#include <QString>

#include "Replay.h"

class QEventLoop;

namespace orvane {

class FlightChooser;
class Query;
class RecordedFlightScreen;
class ReplayPanel;
class TelemetryDecoder;
class TelemetryView;

class ReplayController {
public:
    ReplayController(TelemetryDecoder& decoder, TelemetryView& view, RecordedFlightScreen& screen);

    // The archive windows the replay drives; either may be null (no replay then).
    void attachWindows(FlightChooser* selection, ReplayPanel* panel);

    // The Replay button: selection, then the row loop until the rows run out or
    // Stop; returns when the replay has ended. Errors leave it after the end of the
    // replay has run.
    void replayFlight();
    // The main window is closing: a running replay, playing or paused, ends at the
    // loop's next pass without a message.
    void endForClosing();

    // --- The replay controls -------------------------------------------------------
    // Play/pause: paused when playing, otherwise playing.
    void togglePlay();
    void stop();
    // Moves the rows by the forward or rewind rule; nothing outside a replay.
    void forward();
    void rewind();
    // The speed bar's position (1 slowest ... 9 fastest) sets the wait after each
    // row; window events run afterwards.
    void setSpeed(int position);

    // --- What the loop reads ----------------------------------------------------------
    // True from the moment the row loop starts until the replay has ended.
    bool running() const { return running_; }
    ReplayState replayState() const { return replayState_; }
    int replayDelayMs() const { return replayDelayMs_; }
    // The rows of the running replay, current row first; null outside a replay.
    Query* rows() const { return rows_; }

private:
    void setReplayState(ReplayState state);
    void playRows(Query& rows, const QString& aircraft);
    void endReplay(Query& rows);
    void moveTo(int record);
    // True when forward or rewind moved the rows since the last call.
    bool takeRowsMoved();
    // Handles window events for up to `ms` milliseconds, returning as soon as the
    // state changes or the rows move.
    void waitForEvents(int ms);
    void wake();

    TelemetryDecoder& decoder_;
    TelemetryView& view_;
    RecordedFlightScreen& screen_;
    FlightChooser* selection_ = nullptr;
    ReplayPanel* panel_ = nullptr;

    ReplayState replayState_ = ReplayState::Pause;
    int replayDelayMs_ = 0;
    Query* rows_ = nullptr;
    bool rowsMoved_ = false;
    bool running_ = false;
    bool closing_ = false;
    QEventLoop* waiting_ = nullptr;
};

}  // namespace orvane
