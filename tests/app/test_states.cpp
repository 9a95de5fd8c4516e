// The main window's four states: which controls each leaves usable, what it
// clears and what it keeps.

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "DemoData.h"
#include "Fixture.h"
#include "MessageLog.h"
#include "Startup.h"
#include "TPRINCIPALE.h"
#include "TelemetryStatusBar.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// What the states may change, in one comparable record.
struct Snapshot {
    QList<bool> enabled;  // bt_connect, bt_replay, bt_chart, bt_send, bt_disconnect, etopic
    QString log;
    QList<double> tracking;
    QStringList panels;
    QList<int> colours;
    QList<double> untouched;  // HeightAGL, GroundElevation, LinkMode, an alarm flag

    bool operator==(const Snapshot& o) const {
        return enabled == o.enabled && log == o.log && tracking == o.tracking &&
               panels == o.panels && colours == o.colours && untouched == o.untouched;
    }
};

Snapshot snapshot(TPRINCIPALE& w) {
    Snapshot s;
    s.enabled = {w.bt_connect->isEnabled(), w.bt_replay->isEnabled(),     w.bt_chart->isEnabled(),
                 w.bt_send->isEnabled(),    w.bt_disconnect->isEnabled(), w.etopic->isEnabled()};
    s.log = w.r->toPlainText();
    const TrackingState& t = w.state.Tracking;
    s.tracking = {double(t.LandingDetected), double(t.TakeoffDetected),   double(t.LowSpeedSince),
                  double(t.LowSpeedSeconds), double(t.LowSpeedTiming),    double(t.Airborne),
                  double(t.Landed),          double(w.state.GroundSpeed), double(w.state.BoxTime),
                  w.state.LastLatitude,      w.state.LastLongitude};
    for (int p = 0; p < 3; ++p) {
        s.panels << w.sb1->panelText(p);
        s.colours << int(w.sb1->panelColour(p));
    }
    s.untouched = {double(w.state.HeightAGL), double(w.state.GroundElevation), double(w.LinkMode),
                   double(w.state.flag(AlarmFlag::RollAlarm))};
    return s;
}

// A window in the middle of a flight: log lines, tracking airborne, panels set.
void midFlight(TPRINCIPALE& w) {
    w.r->setPlainText(QStringLiteral("<--- BlackBox : ok"));
    TrackingState& t = w.state.Tracking;
    t.LandingDetected = -1;
    t.TakeoffDetected = -1;
    t.LowSpeedSince = 100;
    t.LowSpeedSeconds = 12;
    t.LowSpeedTiming = -1;
    t.Airborne = -1;
    t.Landed = 0;
    w.state.GroundSpeed = 95;
    w.state.BoxTime = 1703437509;
    w.state.LastLatitude = 45.5;
    w.state.LastLongitude = 9.2;
    w.state.HeightAGL = 2100;
    w.state.GroundElevation = 480;
    w.LinkMode = 1;
    w.decoder().setFlag(AlarmFlag::RollAlarm, true);
    w.state.LinkPanelColor = PanelColour::Green;
    w.sb1->setPanelText(0, QStringLiteral("Online"));
    w.state.BoxPanelColor = PanelColour::Green;
    w.sb1->setPanelText(1, QStringLiteral(" Connected to the box"));
    w.state.GpsPanelColor = PanelColour::Red;
    w.sb1->setPanelText(2, QStringLiteral(" Invalid GPS Data"));
}

void enter(TPRINCIPALE& w, const QString& state) {
    if (state == QLatin1String("AFTER_CONNECT")) w.AFTER_CONNECT();
    if (state == QLatin1String("AFTER_REPLAY")) w.AFTER_REPLAY();
    if (state == QLatin1String("AFTER_CHART")) w.AFTER_CHART();
    if (state == QLatin1String("AFTER_DISCONNECT")) w.AFTER_DISCONNECT();
}

const QList<double> kResetTracking{0, 0, 0, 0, 0, 0, -1, 0, -1, -999.0, -999.0};

}  // namespace

class WindowStates : public QObject {
    Q_OBJECT

    DataFolder data_;
    std::unique_ptr<Startup> windows_;

    TPRINCIPALE& w() { return *windows_->PRINCIPALE; }

private slots:
    void initTestCase() {
        data_.createCentral().close();
        Database& user = data_.createUser(QStringLiteral("DB_USER"));
        demo::insertAircraft(user, QStringLiteral("I-ORVA"), QStringLiteral("C152"));
        user.close();
        windows_ = workingWindows(data_.settings(), QStringLiteral("DB_USER"));
        w().show();
    }

    void cleanupTestCase() { windows_.reset(); }

    void states_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<bool>>("enabled");  // buttons in order, then the picker
        QTest::addColumn<bool>("pickerKept");
        QTest::addColumn<bool>("logEmptied");
        QTest::addColumn<bool>("trackingReset");
        QTest::addColumn<bool>("panelsReset");
        QTest::newRow("AFTER_CONNECT")
            << "AFTER_CONNECT" << QList<bool>{false, false, false, true, true, false} << false
            << true << true << false;
        QTest::newRow("AFTER_REPLAY")
            << "AFTER_REPLAY" << QList<bool>{false, false, false, false, false, false} << false
            << true << true << false;
        QTest::newRow("AFTER_CHART")
            << "AFTER_CHART" << QList<bool>{false, false, false, false, false, false} << true
            << false << false << false;
        QTest::newRow("AFTER_DISCONNECT")
            << "AFTER_DISCONNECT" << QList<bool>{true, true, true, false, false, true} << false
            << false << true << true;
    }

    void states() {
        QFETCH(QString, state);
        QFETCH(QList<bool>, enabled);
        QFETCH(bool, pickerKept);
        QFETCH(bool, logEmptied);
        QFETCH(bool, trackingReset);
        QFETCH(bool, panelsReset);

        for (bool pickerBefore : {true, false}) {
            midFlight(w());
            // Every control the opposite of what the state should leave.
            const QList<QPushButton*> buttons{w().bt_connect, w().bt_replay, w().bt_chart,
                                              w().bt_send, w().bt_disconnect};
            for (int i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(!enabled[i]);
            w().etopic->setEnabled(pickerKept ? pickerBefore : !enabled[5]);
            const Snapshot before = snapshot(w());

            enter(w(), state);

            const Snapshot after = snapshot(w());
            QList<bool> expected = enabled;
            if (pickerKept) expected[5] = pickerBefore;
            QCOMPARE(after.enabled, expected);
            QCOMPARE(after.log, logEmptied ? QString() : before.log);
            QCOMPARE(after.tracking, trackingReset ? kResetTracking : before.tracking);
            QCOMPARE(after.panels[0], before.panels[0]);
            QCOMPARE(after.colours, before.colours);  // colours are never changed by a state
            if (panelsReset) {
                QCOMPARE(after.panels[1], QStringLiteral(" ------"));
                QCOMPARE(after.panels[2], QStringLiteral(" ------"));
            } else {
                QCOMPARE(after.panels, before.panels);
            }
            QCOMPARE(after.untouched, before.untouched);
        }
    }

    void idleTwiceIsIdleOnce() {
        midFlight(w());
        w().AFTER_DISCONNECT();
        const Snapshot once = snapshot(w());
        w().AFTER_DISCONNECT();
        QVERIFY(snapshot(w()) == once);
        QCOMPARE(once.tracking, kResetTracking);
    }
};

ORVANE_REGISTER_TEST(WindowStates)
#include "test_states.moc"
