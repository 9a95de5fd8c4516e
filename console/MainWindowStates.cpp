// The main window's four states: which controls the operator can use while idle,
// connected, replaying or preparing a chart; the Replay and Chart buttons, whose
// controllers switch the window between them.

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "ChartController.h"
#include "ErrorDisplay.h"
#include "MainWindow.h"
#include "MessageLog.h"
#include "ReplayController.h"
#include "TelemetryController.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

namespace orvane {

namespace {

void resetPages(TelemetryView& view) {
    view.callPage(Page::Map, QStringLiteral("reset_map()"));
    view.callPage(Page::SixPack, QStringLiteral("reset_six_pack()"));
    view.callPage(Page::Gauge, QStringLiteral("reset_gauge()"));
}

}  // namespace

void MainWindow::enterConnectedState() {
    connectButton_->setEnabled(false);
    replayButton_->setEnabled(false);
    chartButton_->setEnabled(false);
    sendButton_->setEnabled(true);
    disconnectButton_->setEnabled(true);
    aircraftPicker_->setEnabled(false);
    messageLog_->clear();
    resetTracking();
    resetPages(view());
}

void MainWindow::enterReplayState() {
    connectButton_->setEnabled(false);
    replayButton_->setEnabled(false);
    chartButton_->setEnabled(false);
    sendButton_->setEnabled(false);
    disconnectButton_->setEnabled(false);
    aircraftPicker_->setEnabled(false);
    messageLog_->clear();
    resetTracking();
    resetPages(view());
}

void MainWindow::enterChartState() {
    connectButton_->setEnabled(false);
    replayButton_->setEnabled(false);
    chartButton_->setEnabled(false);
    sendButton_->setEnabled(false);
    disconnectButton_->setEnabled(false);
    resetPages(view());
}

void MainWindow::enterIdleState() {
    connectButton_->setEnabled(true);
    replayButton_->setEnabled(true);
    chartButton_->setEnabled(true);
    sendButton_->setEnabled(false);
    disconnectButton_->setEnabled(false);
    aircraftPicker_->setEnabled(true);
    // Box link and GPS fix read " ------" in the colour they last had.
    statusBar_->setPanelText(1, QStringLiteral(" ------"));
    statusBar_->setPanelText(2, QStringLiteral(" ------"));
    resetTracking();
}

void MainWindow::resetTracking() {
    state_.resetTracking();
}

void MainWindow::onReplayClicked() {
    guarded([this] { replay_->replayFlight(); });
}

void MainWindow::onChartClicked() {
    guarded([this] { chart_->prepareChart(); });
}

void MainWindow::clearTelemetryValues() {
    telemetryGrid_->clearValues();
}

void MainWindow::setReplayControlsButtonVisible(bool visible) {
    replayControlsButton_->setVisible(visible);
}

void MainWindow::showChartProgress(int maximum) {
    // A bar whose maximum is 0 would show Qt's busy animation instead of an empty bar.
    chartProgress_->setRange(0, std::max(1, maximum));
    chartProgress_->setValue(0);
    chartProgress_->setVisible(true);
    placeProgressBar();
}

void MainWindow::hideChartProgress() {
    chartProgress_->setVisible(false);
}

}  // namespace orvane
