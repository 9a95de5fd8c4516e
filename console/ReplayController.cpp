#include "ReplayController.h"

#include <QEventLoop>
#include <QTimer>

#include "Database.h"
#include "LogCategories.h"
#include "RecordedFlightScreen.h"
#include "ReplayWindows.h"
#include "StoredRowReader.h"
#include "TelemetryDecoder.h"
#include "TelemetryView.h"

namespace orvane {

namespace {

// While paused the loop sleeps until a window event changes the state, checking
// again after this long at the latest.
constexpr int kPausedCheckMs = 200;

}  // namespace

ReplayController::ReplayController(TelemetryDecoder& decoder, TelemetryView& view,
                                   RecordedFlightScreen& screen)
    : decoder_(decoder), view_(view), screen_(screen) {}

void ReplayController::attachWindows(FlightChooser* selection, ReplayPanel* panel) {
    selection_ = selection;
    panel_ = panel;
}

void ReplayController::replayFlight() {
    // No alarm flag set from an earlier run.
    decoder_.resetAlarms();
    TelemetryState& state = decoder_.state();
    state.runMode = Mode::Replay;
    if (selection_) selection_->setActionCaption(QStringLiteral("Replay"));
    // The picker's text is only tested for emptiness: a typed registration that is
    // not listed is replayed too.
    const QString aircraft = screen_.aircraftText();
    if (aircraft.isEmpty()) {
        view_.messageBox(BoxKind::Error, QString(),
                         QStringLiteral("You must choose an aircraft before Replay a flight!"));
        return;
    }
    // Shows its own warning when the aircraft has no limits; the replay goes on.
    decoder_.loadAlarmLimits(aircraft);
    if (selection_)
        selection_->chooseFlight(QStringLiteral("Orvane - Select Flight for ") + aircraft);
    // A replay starts paused, at the middle speed, with nothing played.
    state.resetGTot();
    replayDelayMs_ = 0;
    if (panel_) {
        panel_->resetSpeed();
        panel_->setProgress(0);
    }
    setReplayState(ReplayState::Pause);
    // Left without a choice: nothing more, no message.
    if (!selection_ || !selection_->flightChosen()) return;
    Query& rows = selection_->selectedMessages();
    if (rows.recordCount() == 0) {
        view_.messageBox(
            BoxKind::Warning, QStringLiteral("No Telemery data found"),
            QStringLiteral("The flight selected does not have any telemetry data recorded!"));
        return;
    }
    // From here until the end the window is in its replay state, the controls shown.
    screen_.enterReplayState();
    screen_.clearTelemetryValues();
    if (panel_) {
        panel_->showPanel();
        panel_->setProgressMaximum(rows.recordCount());
    }
    screen_.setReplayControlsButtonVisible(true);
    // Played from the query's current row, its first after opening.
    running_ = true;
    closing_ = false;
    rows_ = &rows;
    rowsMoved_ = false;
    try {
        playRows(rows, aircraft);
    } catch (...) {
        // The end still runs, so that the window does not stay in its replay state;
        // the error is shown by the caller.
        qCWarning(replayLog) << "The replay of" << aircraft << "ended by an error at record"
                             << rows.recNo();
        closing_ = true;
        endReplay(rows);
        throw;
    }
    endReplay(rows);
}

void ReplayController::playRows(Query& rows, const QString& aircraft) {
    const StoredRowReader reader(rows);
    while (!rows.eof()) {
        // Window events: the replay controls act here.
        view_.processEvents();
        // Stop ends the loop; paused, nothing is read and the loop sleeps until the
        // next window event.
        const ReplayState state = replayState_;
        if (state == ReplayState::Stop) {
            if (!closing_)
                view_.messageBox(BoxKind::Warning, QString(),
                                 QStringLiteral("Flight replay stopped."));
            return;
        }
        if (state != ReplayState::Play) {
            waitForEvents(kPausedCheckMs);
            continue;
        }
        view_.processEvents();
        // The row's times, its message through the decoder, the box link and icon.
        playStoredRow(decoder_, view_, aircraft, reader.current());
        if (panel_) panel_->setProgress(rows.recNo());
        // The wait handles window events; a forward or rewind made meanwhile has
        // already chosen the next row.
        takeRowsMoved();
        waitForEvents(replayDelayMs_);
        if (!takeRowsMoved()) rows.next();
    }
}

void ReplayController::endReplay(Query& rows) {
    running_ = false;
    rows_ = nullptr;
    rowsMoved_ = false;
    rows.close();
    // Not after Stop, which has shown its own box, nor when the window closed.
    if (replayState_ != ReplayState::Stop && !closing_)
        view_.messageBox(BoxKind::Information, QString(),
                         QStringLiteral("Flight replay terminated."));
    // The progress back to 0, the controls and their button hidden.
    if (panel_) panel_->setProgress(0);
    screen_.setReplayControlsButtonVisible(false);
    if (panel_) panel_->closePanel();
    screen_.enterIdleState();
}

void ReplayController::endForClosing() {
    if (!running_) return;
    closing_ = true;
    stop();
}

void ReplayController::setReplayState(ReplayState state) {
    replayState_ = state;
    wake();
}

void ReplayController::togglePlay() {
    setReplayState(replayState_ == ReplayState::Play ? ReplayState::Pause : ReplayState::Play);
}

void ReplayController::stop() {
    setReplayState(ReplayState::Stop);
}

void ReplayController::forward() {
    if (rows_) moveTo(forwardRecord(rows_->recNo(), rows_->recordCount()));
}

void ReplayController::rewind() {
    if (rows_) moveTo(rewindRecord(rows_->recNo(), rows_->recordCount()));
}

void ReplayController::setSpeed(int position) {
    replayDelayMs_ = delayForSpeed(position);
    view_.processEvents();
}

void ReplayController::moveTo(int record) {
    // The same record leaves the rows where they are.
    if (record < 1 || record == rows_->recNo()) return;
    rows_->setRecNo(record);
    rowsMoved_ = true;
    wake();
}

bool ReplayController::takeRowsMoved() {
    const bool moved = rowsMoved_;
    rowsMoved_ = false;
    return moved;
}

void ReplayController::waitForEvents(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    QEventLoop* outer = waiting_;
    waiting_ = &loop;
    loop.exec();
    waiting_ = outer;
}

void ReplayController::wake() {
    if (waiting_) waiting_->quit();
}

}  // namespace orvane
