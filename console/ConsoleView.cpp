#include "ConsoleView.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

#include "ConsoleColours.h"
#include "DisplayBounds.h"
#include "MessageBox.h"
#include "ScriptGate.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

namespace orvane {

ConsoleView::ConsoleView(const Widgets& w)
    : grid_(w.grid),
      statusBar_(w.statusBar),
      log_(w.log),
      mapGate_(w.mapGate),
      sixPackGate_(w.sixPackGate),
      gaugeGate_(w.gaugeGate),
      progress_(w.progress),
      boxParent_(w.boxParent) {}

void ConsoleView::setCell(GridColumn column, GridRow row, const QString& text) {
    if (grid_) grid_->setCellText(column, row, display::cellText(text));
}

void ConsoleView::setPanel(int panel, PanelColour, const QString& text) {
    // The panel draws with the colour variable, which the writer has already set.
    if (statusBar_) statusBar_->setPanelText(panel, text);
}

void ConsoleView::appendLog(const QString& text, PanelColour colour) {
    if (!log_) return;
    QScrollBar* bar = log_->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    QTextCharFormat format;
    format.setForeground(consoleColour(colour));
    // A cursor of our own, so that whatever the user has selected in the log
    // keeps its place and its format.
    QTextCursor cursor(log_->document());
    cursor.movePosition(QTextCursor::End);
    if (!log_->document()->isEmpty()) cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(display::logLine(text), format);
    if (atEnd) bar->setValue(bar->maximum());
}

void ConsoleView::callPage(Page page, const QString& call) {
    ScriptGate* gate = nullptr;
    switch (page) {
        case Page::Map:
            gate = mapGate_;
            break;
        case Page::SixPack:
            gate = sixPackGate_;
            break;
        case Page::Gauge:
            gate = gaugeGate_;
            break;
    }
    if (gate) gate->callPage(call);
}

void ConsoleView::chartPoint(Series, int) {}

void ConsoleView::alarmFlagChanged(AlarmFlag, bool) {
    if (grid_) grid_->viewport()->update();
}

void ConsoleView::messageBox(BoxKind kind, const QString& heading, const QString& text) {
    MessageBox::show(kind, heading, text, boxParent_);
}

void ConsoleView::setProgress(int position) {
    if (!progress_) return;
    // A position past either end shows as that end (the bar would ignore it).
    pendingProgress_ = std::clamp(position, progress_->minimum(), progress_->maximum());
    // The bar paints itself at once when its position moves visibly, which costs a
    // whole frame of the window; within an event interval of the last time the
    // position waits for the next round of window events.
    if (!progressClock_.isValid() || progressClock_.elapsed() >= eventIntervalMs_) showProgress();
}

void ConsoleView::showProgress() {
    if (progress_ && pendingProgress_) progress_->setValue(*pendingProgress_);
    pendingProgress_.reset();
    progressClock_.start();
}

void ConsoleView::processEvents() {
    // Handling the pending window messages repaints the window and its three pages
    // (several milliseconds with software GL, tens of milliseconds for a busy
    // window). Doing it for every message would cap a live link near a hundred
    // messages a second, so it is done at most once per display frame (or per the
    // interval set), never less often: a row written now reaches the screen in the
    // next frame.
    if (eventClock_.isValid() && eventClock_.elapsed() < eventIntervalMs_) return;
    if (pendingProgress_) showProgress();
    QCoreApplication::processEvents();
    // The browser engine behind the pages takes one step of its own work per pass
    // of the event loop, and a page's answer takes several: a few more passes, while
    // there is anything to handle, keep the pages from falling seconds behind when
    // the window lets events run only between rows.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kBrowserStepsMs);
    // A page that is behind gets its answer taken now, and its next batch sent.
    // Nothing waits at a slow pace: a batch is answered long before the next one.
    const QDeadlineTimer answerWait(kPageAnswerWaitMs);
    while (pageHasCallsBehindBatch() && !answerWait.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    eventClock_.start();
}

bool ConsoleView::pageHasCallsBehindBatch() const {
    for (const ScriptGate* gate : {mapGate_.data(), sixPackGate_.data(), gaugeGate_.data()})
        if (gate && gate->hasCallsBehindBatch()) return true;
    return false;
}

}  // namespace orvane
