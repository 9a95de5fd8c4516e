/*
 * Shared replay state that the row loop reads and the control buttons write. Each change of state
 * and each forward or rewind calls wake, which quits the nested loop in waitForEvents so the row
 * loop reacts at once instead of waiting out the delay. A move also raises rowsMoved_, and
 * takeRowsMoved reads and clears it.
 */
#include "ReplaySession.h"

#include <QEventLoop>
#include <QTimer>

#include "Database.h"

namespace orvane {

void ReplaySession::setReplayState(ReplayState state) {
    replayState_ = state;
    wake();
}

void ReplaySession::togglePlay() {
    setReplayState(replayState_ == ReplayState::Play ? ReplayState::Pause : ReplayState::Play);
}

void ReplaySession::attachRows(Query* rows) {
    rows_ = rows;
    rowsMoved_ = false;
}

void ReplaySession::forward() {
    if (rows_) moveTo(forwardRecord(rows_->recNo(), rows_->recordCount()));
}

void ReplaySession::rewind() {
    if (rows_) moveTo(rewindRecord(rows_->recNo(), rows_->recordCount()));
}

void ReplaySession::moveTo(int record) {
    // The same record leaves the rows where they are.
    if (record < 1 || record == rows_->recNo()) return;
    rows_->setRecNo(record);
    rowsMoved_ = true;
    wake();
}

bool ReplaySession::takeRowsMoved() {
    const bool moved = rowsMoved_;
    rowsMoved_ = false;
    return moved;
}

void ReplaySession::waitForEvents(int ms) {
    // With no delay (0 or less), no nested loop runs and no events are handled here.
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    // The previous waiting loop is kept and put back afterwards, so nested waits each restore the
    // outer one for wake.
    QEventLoop* outer = waiting_;
    waiting_ = &loop;
    loop.exec();
    waiting_ = outer;
}

void ReplaySession::wake() {
    if (waiting_) waiting_->quit();
}

}  // namespace orvane
