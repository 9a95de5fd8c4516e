// The main window's four states: which controls the operator can use while idle,
// connected, replaying or preparing a chart.

#include <QComboBox>
#include <QPushButton>

#include "MessageLog.h"
#include "TPRINCIPALE.h"
#include "TelemetryStatusBar.h"

namespace orvane {

namespace {

void resetPages(TelemetryView& view) {
    view.callPage(Page::Map, QStringLiteral("reset_map()"));
    view.callPage(Page::SixPack, QStringLiteral("reset_six_pack()"));
    view.callPage(Page::Gauge, QStringLiteral("reset_gauge()"));
}

}  // namespace

void TPRINCIPALE::AFTER_CONNECT() {
    bt_connect->setEnabled(false);
    bt_replay->setEnabled(false);
    bt_chart->setEnabled(false);
    bt_send->setEnabled(true);
    bt_disconnect->setEnabled(true);
    etopic->setEnabled(false);
    r->clear();
    reset_tracking();
    resetPages(view());
}

void TPRINCIPALE::AFTER_REPLAY() {
    bt_connect->setEnabled(false);
    bt_replay->setEnabled(false);
    bt_chart->setEnabled(false);
    bt_send->setEnabled(false);
    bt_disconnect->setEnabled(false);
    etopic->setEnabled(false);
    r->clear();
    reset_tracking();
    resetPages(view());
}

void TPRINCIPALE::AFTER_CHART() {
    bt_connect->setEnabled(false);
    bt_replay->setEnabled(false);
    bt_chart->setEnabled(false);
    bt_send->setEnabled(false);
    bt_disconnect->setEnabled(false);
    resetPages(view());
}

void TPRINCIPALE::AFTER_DISCONNECT() {
    bt_connect->setEnabled(true);
    bt_replay->setEnabled(true);
    bt_chart->setEnabled(true);
    bt_send->setEnabled(false);
    bt_disconnect->setEnabled(false);
    etopic->setEnabled(true);
    // Box link and GPS fix read " ------" in the colour they last had.
    sb1->setPanelText(1, QStringLiteral(" ------"));
    sb1->setPanelText(2, QStringLiteral(" ------"));
    reset_tracking();
}

void TPRINCIPALE::reset_tracking() {
    state.reset_tracking();
}

}  // namespace orvane
