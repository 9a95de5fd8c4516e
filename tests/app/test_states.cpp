// The main window's four states: which controls each leaves usable, what it
// clears and what it keeps.

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "DemoData.h"
#include "Fixture.h"
#include "MainWindow.h"
#include "MessageLog.h"
#include "Startup.h"
#include "TelemetryController.h"
#include "TelemetryDecoder.h"
#include "TelemetryStatusBar.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// What the states may change, in one comparable record.
struct Snapshot {
    // Index 5, the picker, is the only entry the states test replaces with its starting value, for
    // rows where a state keeps the picker as it was.
    QList<bool> enabled;  // connectButton, replayButton, chartButton, sendButton, disconnectButton,
                          // aircraftPicker
    QString log;
    // Tracking flags and counters, then ground speed, box time and the last fix's latitude and
    // longitude, with -999 for both when there is no fix; kResetTracking lists its expected values
    // in this same order.
    QList<double> tracking;
    // Texts of status bar panels 0 to 2, which midFlight fills with the link, box and GPS texts.
    QStringList panels;
    // Panel colours as ints, so they can be compared as a QList<int>.
    QList<int> colours;
    // Compared only as a whole before and after a state; groundElevation reads -999 when unset.
    QList<double> untouched;  // heightAgl, groundElevation, linkMode, an alarm flag

    // Every field takes part, so idleTwiceIsIdleOnce can check that a second idle left the whole
    // record unchanged.
    bool operator==(const Snapshot& o) const {
        return enabled == o.enabled && log == o.log && tracking == o.tracking &&
               panels == o.panels && colours == o.colours && untouched == o.untouched;
    }
};

// Reads the controls and telemetry into a Snapshot; the test takes one before and one after
// entering a state and compares them field by field.
Snapshot snapshot(MainWindow& w) {
    const std::optional<GeoPoint>& fix = w.telemetry().state().lastFix;
    Snapshot s;
    s.enabled = {ui(w).connectButton->isEnabled(),    ui(w).replayButton->isEnabled(),
                 ui(w).chartButton->isEnabled(),      ui(w).sendButton->isEnabled(),
                 ui(w).disconnectButton->isEnabled(), ui(w).aircraftPicker->isEnabled()};
    s.log = ui(w).messageLog->toPlainText();
    const TrackingState& t = w.telemetry().state().tracking;
    // Order must match kResetTracking: for example index 6 is landed, expected 1 after a reset,
    // and index 8 is box time, expected -1.
    s.tracking = {double(t.landingDetected),
                  double(t.takeoffDetected),
                  double(t.lowSpeedSince),
                  double(t.lowSpeedSeconds),
                  double(t.lowSpeedTiming),
                  double(t.airborne),
                  double(t.landed),
                  double(w.telemetry().state().groundSpeed),
                  double(w.telemetry().state().boxTime),
                  fix ? fix->latitude : -999.0,
                  fix ? fix->longitude : -999.0};
    // Only the first three panels are read.
    for (int p = 0; p < 3; ++p) {
        s.panels << ui(w).statusBar->panelText(p);
        s.colours << int(ui(w).statusBar->panelColour(p));
    }
    // The midFlight values here differ from any reset value, so a state that cleared one of them
    // would fail the untouched comparison.
    s.untouched = {double(w.telemetry().state().heightAgl),
                   double(w.telemetry().state().groundElevation.value_or(-999)),
                   double(w.link().mode()),
                   double(w.telemetry().state().isSet(AlarmFlag::RollAlarm))};
    return s;
}

// A window in the middle of a flight: log lines, tracking airborne, panels set.
void midFlight(MainWindow& w) {
    // A non-empty log tells a state that empties it apart from one that keeps it.
    ui(w).messageLog->setPlainText(QStringLiteral("<--- BlackBox : ok"));
    // Every tracking value is set away from kResetTracking, for example landed false against 1 and
    // boxTime against -1, so a reset changes each index.
    TrackingState& t = w.telemetry().state().tracking;
    t.landingDetected = true;
    t.takeoffDetected = true;
    t.lowSpeedSince = 100;
    t.lowSpeedSeconds = 12;
    t.lowSpeedTiming = true;
    t.airborne = true;
    t.landed = false;
    w.telemetry().state().groundSpeed = 95;
    w.telemetry().state().boxTime = 1703437509;
    w.telemetry().state().lastFix = GeoPoint{45.5, 9.2};
    w.telemetry().state().heightAgl = 2100;
    w.telemetry().state().groundElevation = 480;
    // Set through the decoder and read back from the state in snapshot.
    w.telemetry().decoder().setFlag(AlarmFlag::RollAlarm, true);
    w.telemetry().state().linkPanelColour = PanelColour::Green;
    // Panels 1 and 2 get texts other than " ------", so idle's reset of them shows.
    ui(w).statusBar->setPanelText(0, QStringLiteral("Online"));
    w.telemetry().state().boxPanelColour = PanelColour::Green;
    ui(w).statusBar->setPanelText(1, QStringLiteral(" Connected to the box"));
    w.telemetry().state().gpsPanelColour = PanelColour::Red;
    ui(w).statusBar->setPanelText(2, QStringLiteral(" Invalid GPS Data"));
}

// Names match the state column of states_data; any other string enters no state.
void enter(MainWindow& w, const QString& state) {
    if (state == QLatin1String("connected")) w.enterConnectedState();
    if (state == QLatin1String("replay")) w.enterReplayState();
    if (state == QLatin1String("chart")) w.enterChartState();
    if (state == QLatin1String("idle")) w.enterIdleState();
}

// Expected tracking after a reset, in Snapshot::tracking order: everything 0 except landed 1, box
// time -1 and both coordinates -999, meaning no fix.
const QList<double> kResetTracking{0, 0, 0, 0, 0, 0, 1, 0, -1, -999.0, -999.0};

}  // namespace

// One window is built for all tests, and each test starts by putting it into the midFlight
// condition.
class WindowStatesTest : public QObject {
    Q_OBJECT

    DataFolder data_;
    // Declared after data_, so it is destroyed before the data folder even without
    // cleanupTestCase.
    std::unique_ptr<Startup> windows_;

    MainWindow& w() { return *windows_->mainWindow; }

private slots:
    // Creates the central database and a user database named "DB_USER" holding one aircraft,
    // I-ORVA, closes both, then builds the windows from the folder's settings.
    void initTestCase() {
        data_.createCentral().close();
        Database& user = data_.createUser(QStringLiteral("DB_USER"));
        demo::insertAircraft(user, QStringLiteral("I-ORVA"), QStringLiteral("C152"));
        user.close();
        windows_ = workingWindows(data_.settings(), QStringLiteral("DB_USER"));
        w().show();
    }

    void cleanupTestCase() { windows_.reset(); }

    // pickerKept marks a state that leaves the picker as it was, so the sixth enabled value does
    // not apply to it; in the chart row it is false but unused.
    void states_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<bool>>("enabled");  // buttons in order, then the picker
        QTest::addColumn<bool>("pickerKept");
        QTest::addColumn<bool>("logEmptied");
        QTest::addColumn<bool>("trackingReset");
        QTest::addColumn<bool>("panelsReset");
        // Connected: only send and disconnect usable, log emptied, tracking reset, panels kept.
        QTest::newRow("connected")
            << "connected" << QList<bool>{false, false, false, true, true, false} << false << true
            << true << false;
        QTest::newRow("replay") << "replay" << QList<bool>{false, false, false, false, false, false}
                                << false << true << true << false;
        QTest::newRow("chart") << "chart" << QList<bool>{false, false, false, false, false, false}
                               << true << false << false << false;
        // Idle: connect, replay, chart and the picker usable; tracking and the log kept, panels 1
        // and 2 reset.
        QTest::newRow("idle") << "idle" << QList<bool>{true, true, true, false, false, true}
                              << false << false << true << true;
    }

    void states() {
        QFETCH(QString, state);
        QFETCH(QList<bool>, enabled);
        QFETCH(bool, pickerKept);
        QFETCH(bool, logEmptied);
        QFETCH(bool, trackingReset);
        QFETCH(bool, panelsReset);

        // Runs once with the picker starting enabled and once disabled, so a state that keeps the
        // picker must keep either value.
        for (bool pickerBefore : {true, false}) {
            midFlight(w());
            // Every control the opposite of what the state should leave.
            const QList<QPushButton*> buttons{ui(w()).connectButton, ui(w()).replayButton,
                                              ui(w()).chartButton, ui(w()).sendButton,
                                              ui(w()).disconnectButton};
            // Each button starts as the opposite of what the state should leave; for idle, connect
            // starts disabled, so a state that ignored it would fail.
            for (int i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(!enabled[i]);
            // For rows that do not keep the picker it also starts inverted; for chart it starts at
            // pickerBefore.
            ui(w()).aircraftPicker->setEnabled(pickerKept ? pickerBefore : !enabled[5]);
            const Snapshot before = snapshot(w());

            enter(w(), state);

            const Snapshot after = snapshot(w());
            QList<bool> expected = enabled;
            // A kept picker is expected at its starting value.
            if (pickerKept) expected[5] = pickerBefore;
            QCOMPARE(after.enabled, expected);
            // An emptied log is compared with a null QString, which QString treats as equal to an
            // empty one.
            QCOMPARE(after.log, logEmptied ? QString() : before.log);
            QCOMPARE(after.tracking, trackingReset ? kResetTracking : before.tracking);
            // No row expects panel 0 to change.
            QCOMPARE(after.panels[0], before.panels[0]);
            QCOMPARE(after.colours, before.colours);  // colours are never changed by a state
            if (panelsReset) {
                QCOMPARE(after.panels[1], QStringLiteral(" ------"));
                QCOMPARE(after.panels[2], QStringLiteral(" ------"));
            } else {
                QCOMPARE(after.panels, before.panels);
            }
            // Height, ground elevation, link mode and the alarm flag survive every state.
            QCOMPARE(after.untouched, before.untouched);
        }
    }

    // A second enterIdleState changes nothing a snapshot holds, and the first one already gave the
    // reset tracking.
    void idleTwiceIsIdleOnce() {
        midFlight(w());
        w().enterIdleState();
        const Snapshot once = snapshot(w());
        w().enterIdleState();
        QVERIFY(snapshot(w()) == once);
        QCOMPARE(once.tracking, kResetTracking);
    }
};

ORVANE_REGISTER_TEST(WindowStatesTest)
#include "test_states.moc"
