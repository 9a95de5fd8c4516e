#pragma once
// The values a running replay shares between the main window's row loop and the
// replay-control window: the state word, the wait after each row and the rows
// themselves, which forward and rewind move. The loop reads them between rows; the
// control window writes them from its buttons, while the loop handles window events.

#include "Replay.h"

class QEventLoop;

namespace orvane {

class Query;

class ReplaySession {
public:
    ReplayState replayState() const { return replayState_; }
    void setReplayState(ReplayState state);
    // Play/pause: "PAUSE" when playing, otherwise "PLAY".
    void togglePlay();
    void stop() { setReplayState(ReplayState::Stop); }

    int replayDelayMs() const { return replayDelayMs_; }
    void setReplayDelayMs(int ms) { replayDelayMs_ = ms; }

    // The rows of the replay, current row first; none outside a replay.
    void attachRows(Query* rows);
    Query* rows() const { return rows_; }
    // Moves the rows by the forward or rewind rule; nothing without rows.
    void forward();
    void rewind();
    // True when forward or rewind moved the rows since the last call.
    bool takeRowsMoved();

    // Handles window events for up to `ms` milliseconds, returning as soon as the
    // state changes or the rows move.
    void waitForEvents(int ms);

private:
    void moveTo(int record);
    void wake();

    ReplayState replayState_ = ReplayState::Pause;
    int replayDelayMs_ = 0;
    Query* rows_ = nullptr;
    bool rowsMoved_ = false;
    QEventLoop* waiting_ = nullptr;
};

}  // namespace orvane
