#pragma once
// The widget side of the telemetry view: every effect of the decoders reaches the
// main window's controls through here.
//
//   setCell          -> grid cell text (the painter colours it at drawing time), without
//                       control characters and cut to what a cell shows
//   setPanel         -> status bar panel text (colour read from the state)
//   appendLog        -> one line appended to the read-only message log, in that colour;
//                       a line of more than a few thousand characters is shown cut
//   callPage         -> the ScriptGate of the map, six-pack or gauge page
//   chartPoint       -> nothing: the chart window reads the state's series itself
//   alarmFlagChanged -> the grid is repainted with the new flags
//   messageBox       -> orvane::MessageBox (modal, or the tests' recorder)
//   setProgress      -> the chart-preparation progress bar
//   processEvents    -> QCoreApplication::processEvents(), at most once per frame
//
// The view owns none of the widgets; the main window creates them and keeps them
// alive for as long as the view is used. Any of them may be null, and then its
// effects are dropped.

#include <QElapsedTimer>
#include <QPointer>
#include <optional>

#include "TelemetryView.h"

class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace orvane {

class ScriptGate;
class TelemetryGrid;
class TelemetryStatusBar;

class ConsoleView : public TelemetryView {
public:
    struct Widgets {
        TelemetryGrid* grid = nullptr;
        TelemetryStatusBar* statusBar = nullptr;
        QPlainTextEdit* log = nullptr;
        ScriptGate* mapGate = nullptr;
        ScriptGate* sixPackGate = nullptr;
        ScriptGate* gaugeGate = nullptr;
        QProgressBar* progress = nullptr;
        // Parent of the message boxes (the main window).
        QWidget* boxParent = nullptr;
    };

    explicit ConsoleView(const Widgets& widgets);

    void setCell(GridColumn column, GridRow row, const QString& text) override;
    void setPanel(int panel, PanelColour colour, const QString& text) override;
    void appendLog(const QString& text, PanelColour colour) override;
    void callPage(Page page, const QString& call) override;
    void chartPoint(Series series, int slot) override;
    void alarmFlagChanged(AlarmFlag flag, bool set) override;
    void messageBox(BoxKind kind, const QString& heading, const QString& text) override;
    void setProgress(int position) override;
    void processEvents() override;

    // The least time between two rounds of window events; one display frame unless set.
    void setEventIntervalMs(qint64 ms) { eventIntervalMs_ = ms; }
    static constexpr qint64 kFrameMs = 16;
    // How long a round of window events goes on handling what the pages' browser
    // engine has waiting, after the first pass.
    static constexpr int kBrowserStepsMs = 4;
    // How long a round goes on further, at most, while a page has calls waiting
    // behind a batch it has not answered yet: the answer comes back through these
    // events, and taken in this round it lets the next batch leave now, not a round
    // later.
    static constexpr int kPageAnswerWaitMs = 30;

private:
    void showProgress();
    bool pageHasCallsBehindBatch() const;

    qint64 eventIntervalMs_ = kFrameMs;
    QElapsedTimer eventClock_;
    QElapsedTimer progressClock_;
    std::optional<int> pendingProgress_;
    QPointer<TelemetryGrid> grid_;
    QPointer<TelemetryStatusBar> statusBar_;
    QPointer<QPlainTextEdit> log_;
    QPointer<ScriptGate> mapGate_;
    QPointer<ScriptGate> sixPackGate_;
    QPointer<ScriptGate> gaugeGate_;
    QPointer<QProgressBar> progress_;
    QPointer<QWidget> boxParent_;
};

}  // namespace orvane
