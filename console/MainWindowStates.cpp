// The main window's four states: which controls the operator can use while idle,
// connected, replaying or preparing a chart.

#include <QComboBox>
#include <QPushButton>

#include "MainWindow.h"
#include "MessageLog.h"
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

}  // namespace orvane
