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
    connectButton->setEnabled(false);
    replayButton->setEnabled(false);
    chartButton->setEnabled(false);
    sendButton->setEnabled(true);
    disconnectButton->setEnabled(true);
    aircraftPicker->setEnabled(false);
    messageLog->clear();
    resetTracking();
    resetPages(view());
}

void MainWindow::enterReplayState() {
    connectButton->setEnabled(false);
    replayButton->setEnabled(false);
    chartButton->setEnabled(false);
    sendButton->setEnabled(false);
    disconnectButton->setEnabled(false);
    aircraftPicker->setEnabled(false);
    messageLog->clear();
    resetTracking();
    resetPages(view());
}

void MainWindow::enterChartState() {
    connectButton->setEnabled(false);
    replayButton->setEnabled(false);
    chartButton->setEnabled(false);
    sendButton->setEnabled(false);
    disconnectButton->setEnabled(false);
    resetPages(view());
}

void MainWindow::enterIdleState() {
    connectButton->setEnabled(true);
    replayButton->setEnabled(true);
    chartButton->setEnabled(true);
    sendButton->setEnabled(false);
    disconnectButton->setEnabled(false);
    aircraftPicker->setEnabled(true);
    // Box link and GPS fix read " ------" in the colour they last had.
    statusBar->setPanelText(1, QStringLiteral(" ------"));
    statusBar->setPanelText(2, QStringLiteral(" ------"));
    resetTracking();
}

void MainWindow::resetTracking() {
    state.resetTracking();
}

}  // namespace orvane
