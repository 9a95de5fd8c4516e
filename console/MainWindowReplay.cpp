// The replay of a recorded flight: the Replay button's steps, the row loop that
// plays the chosen flight's stored messages through the decoder at the pace the
// replay controls set, and the end of the replay.

#include <QCloseEvent>
#include <QPushButton>

#include "ErrorDisplay.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "StoredRowReader.h"
#include "TelemetryGrid.h"

namespace orvane {

namespace {

// While paused the loop sleeps until a window event changes the state, checking
// again after this long at the latest.
constexpr int kPausedCheckMs = 200;

}  // namespace

void MainWindow::onReplayClicked() {
    guarded([this] { replayFlight(); });
}

void MainWindow::replayFlight() {
    // 1. No alarm flag set.
    decoder().resetAlarms();
    // 2.
    state_.runMode = Mode::Replay;
    FlightChooser* selection = windows_.flightSelection;
    ReplayPanel* panel = windows_.replayControls;
    if (selection) selection->setActionCaption(QStringLiteral("Replay"));
    // 3. The picker's text is only tested for emptiness: a typed registration that
    // is not listed is replayed too.
    const QString aircraft = aircraftText();
    if (aircraft.isEmpty()) {
        MessageBox::show(BoxKind::Error, QString(),
                         QStringLiteral("You must choose an aircraft before Replay a flight!"),
                         this);
        return;
    }
    // 4. Shows its own warning when the aircraft has no limits; the replay goes on.
    decoder().loadAlarmLimits(aircraft);
    // 5.
    if (selection)
        selection->chooseFlight(QStringLiteral("Orvane - Select Flight for ") + aircraft);
    // 6. A replay starts paused, at the middle speed, with nothing played.
    state_.resetGTot();
    replay_.setReplayDelayMs(0);
    if (panel) {
        panel->resetSpeed();
        panel->setProgress(0);
    }
    replay_.setReplayState(ReplayState::Pause);
    // 7. Left without a choice: nothing more, no message.
    if (!selection || !selection->flightChosen()) return;
    // 8.
    Query& rows = selection->selectedMessages();
    if (rows.recordCount() == 0) {
        MessageBox::show(
            BoxKind::Warning, QStringLiteral("No Telemery data found"),
            QStringLiteral("The flight selected does not have any telemetry data recorded!"), this);
        return;
    }
    // 9.
    enterReplayState();
    telemetryGrid_->clearValues();
    // 10.
    if (panel) {
        panel->showPanel();
        panel->setProgressMaximum(rows.recordCount());
    }
    replayControlsButton_->show();
    // 11. From the query's current row, its first after opening.
    replayRunning_ = true;
    closingDuringReplay_ = false;
    replay_.attachRows(&rows);
    try {
        playRows(rows, aircraft);
    } catch (...) {
        // The end still runs, so that the window does not stay in its replay state.
        closingDuringReplay_ = true;
        endReplay(rows);
        throw;
    }
    // 12.
    endReplay(rows);
}

void MainWindow::playRows(Query& rows, const QString& aircraft) {
    const StoredRowReader reader(rows);
    ReplayPanel* panel = windows_.replayControls;
    while (!rows.eof()) {
        // 1. Window events: the replay controls write their values here.
        view().processEvents();
        // 2. Stop ends the loop; paused, nothing is read and the loop sleeps until
        // the next window event.
        const ReplayState state = replay_.replayState();
        if (state == ReplayState::Stop) {
            if (!closingDuringReplay_)
                MessageBox::show(BoxKind::Warning, QString(),
                                 QStringLiteral("Flight replay stopped."), this);
            return;
        }
        if (state != ReplayState::Play) {
            replay_.waitForEvents(kPausedCheckMs);
            continue;
        }
        // 3.
        view().processEvents();
        // 4. to 9.
        playStoredRow(decoder(), view(), aircraft, reader.current());
        // 10.
        if (panel) panel->setProgress(rows.recNo());
        // 11. The wait handles window events; a forward or rewind made meanwhile
        // has already chosen the next row.
        replay_.takeRowsMoved();
        replay_.waitForEvents(replay_.replayDelayMs());
        // 12.
        if (!replay_.takeRowsMoved()) rows.next();
    }
}

void MainWindow::endReplay(Query& rows) {
    replayRunning_ = false;
    replay_.attachRows(nullptr);
    // 1.
    rows.close();
    // 2. Not after Stop, which has shown its own box, nor when the window closed.
    if (replay_.replayState() != ReplayState::Stop && !closingDuringReplay_)
        MessageBox::show(BoxKind::Information, QString(),
                         QStringLiteral("Flight replay terminated."), this);
    // 3.
    if (ReplayPanel* panel = windows_.replayControls) {
        panel->setProgress(0);
        replayControlsButton_->hide();
        panel->closePanel();
    } else {
        replayControlsButton_->hide();
    }
    // 4.
    enterIdleState();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the window ends a running replay, playing or paused, and with it the
    // program: the loop leaves at its next pass without a message.
    if (replayRunning_) {
        closingDuringReplay_ = true;
        replay_.stop();
    }
    // Likewise a chart preparation: it stops at its next row and shows no chart.
    if (chartRunning_) closingDuringChart_ = true;
    QMainWindow::closeEvent(event);
}

}  // namespace orvane
