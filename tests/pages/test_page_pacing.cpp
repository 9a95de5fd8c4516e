// Calls that come faster than a page takes them, through the console's bridge: they reach
// the page merged, one batch at a time. A value call leaves only its newest value, a track
// point is never lost and keeps its order, and a page reset drops what waited before it and
// runs first. What the page ran is recorded by wrapping its own functions.

#include <QTest>
#include <memory>

#include "PageChecks.h"
#include "PageHarness.h"
#include "ScriptGate.h"
#include "tests.h"

using namespace orvane::tests;

namespace {

// Wraps the page's functions so that every call they take is recorded as "name(a,b)".
const char* const kRecorder =
    "(function(names){window.__ran=[];names.forEach(function(n){var f=window[n];"
    "window[n]=function(){window.__ran.push(n+'('+Array.prototype.join.call(arguments,',')+')');"
    "return f.apply(this,arguments);};});return 0;})(%1)";

// Sends bursts of calls to the map, six-pack and gauge pages of one CockpitPageSet through each
// page's gate, without any event in between, then compares the calls the page actually ran with
// the expected merged list. initTestCase wraps each page's functions with kRecorder so that every
// call they take is pushed to window.__ran as "name(args)". Each row first resets its page through
// the gate and clears window.__ran, so only the burst is recorded. position(i) builds a distinct
// track point per index: i = 699 gives latitude 45.74950, longitude 9.54950 and 1199 ft.
QString position(int i) {
    return QStringLiteral("latlong(%1,%2,%3,1)")
        .arg(45.4 + i * 0.0005, 0, 'f', 5)
        .arg(9.2 + i * 0.0005, 0, 'f', 5)
        .arg(500 + i);
}

}  // namespace

class PagePacingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CockpitPageSet> pages;

private slots:
    void initTestCase() {
        pages = std::make_unique<CockpitPageSet>();
        QVERIFY(pages->load());
        // kRecorder's function returns 0 once every named function is wrapped, so any other result
        // means the script did not run.
        const auto record = [](PageHarness& p, const char* names) {
            return p.eval(QString::fromLatin1(kRecorder).arg(QLatin1String(names))).toInt() == 0;
        };
        QVERIFY(record(pages->map, R"(["reset_map","latlong","rot_marker","change_color_icon",
                                 "setSatelliteMarker"])"));
        QVERIFY(record(pages->sixPack, R"(["reset_six_pack","setIAS","setPitch","setRoll",
                                     "setAltitude","setTurn","setSlip","setHdg","setVsi"])"));
        QVERIFY(
            record(pages->gauge, R"(["reset_gauge","GetVcc","GetIa","Getbaro_hpa","GetSignal"])"));
    }

    void burstReachesThePageMerged_data() {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QStringList>("sent");  // in one burst, with no event in between
        QTest::addColumn<QStringList>("ran");   // what the page ran, in order
        QTest::addColumn<QVariantMap>("expected");

        QStringList speeds;
        // 100 airspeed calls, 0 to 99 kt; only setIAS(99) may reach the page.
        for (int kt = 0; kt < 100; ++kt) speeds << QStringLiteral("setIAS(%1)").arg(kt);
        QTest::newRow("a value: only the newest")
            << "sixpack" << speeds << QStringList{"setIAS(99)"}
            << QVariantMap{{"values.ias", 99}, {"shown.ias", "99"}};
        // Each instrument keeps only its newest value, at the place its first call had in the
        // burst. Pitch comes before roll, then altitude, then slip, because that is the order in
        // which each first arrived. In the expected record the slip call appears without its
        // leading blank.
        QTest::newRow("each instrument its newest, in first-come places")
            << "sixpack" << QStringList{"setPitch(1)",       "setRoll(2)",    "setPitch(3)",
                                        "setAltitude(1000)", "setRoll(-4)",   "setAltitude(1100)",
                                        "setSlip( 0,05)",    "setSlip( 0.10)"}
            << QStringList{"setPitch(3)", "setRoll(-4)", "setAltitude(1100)", "setSlip(0.10)"}
            << QVariantMap{{"values.pitch", 3},
                           {"values.roll", -4},
                           {"values.altitude", 1100},
                           {"values.slip", 0.1}};
        QTest::newRow("six-pack reset drops what waits and runs first")
            << "sixpack"
            << QStringList{"setIAS(96)", "setAltitude(3000)", "reset_six_pack()", "setHdg(90)"}
            << QStringList{"reset_six_pack()", "setHdg(90)"}
            << QVariantMap{
                   {"values.ias", QVariant()}, {"shown.altitude", "---"}, {"values.hdg", 90}};

        // 700 points, each followed by a heading call. That is 1400 calls sent, but only 701
        // expected runs.
        QStringList track, trackRan;
        for (int i = 0; i < 700; ++i) {
            track << position(i) << QStringLiteral("rot_marker(%1)").arg(i % 360);
            trackRan << position(i);
        }
        // Heading is a value call, so only its newest value, 699 % 360 = 339, runs. It runs at the
        // place of the first heading call, which came right after position(0).
        trackRan.insert(1, QStringLiteral("rot_marker(339)"));
        QTest::newRow("track points: every one, in order")
            << "map" << track << trackRan
            << QVariantMap{{"drawn.trackPoints", 700},
                           {"drawn.aircraft.0", 45.4 + 699 * 0.0005},
                           {"drawn.aircraftRotation", 339}};
        QStringList beforeReset;
        for (int i = 0; i < 20; ++i) beforeReset << position(i);
        // The 20 points and the link call before the reset are dropped, so after it there is one
        // track point and no link value.
        QTest::newRow("map reset drops the waiting track and runs first")
            << "map"
            << (beforeReset + QStringList{"change_color_icon(1)", "reset_map()", position(50)})
            << QStringList{"reset_map()", position(50)}
            << QVariantMap{{"drawn.trackPoints", 1},
                           {"values.link", QVariant()},
                           {"drawn.aircraft.1", 9.2 + 50 * 0.0005}};
        // GetSignal takes two values; only the newest pair, 20 and -60, is kept.
        QTest::newRow("gauge values: the newest of each")
            << "gauge"
            << QStringList{"GetVcc(11)", "GetSignal(17,-79)", "GetVcc(12)", "GetSignal(20,-60)"}
            << QStringList{"GetVcc(12)", "GetSignal(20,-60)"}
            << QVariantMap{{"values.vcc", 12}, {"values.signalText", "20"}, {"values.dbm", -60}};
        QTest::newRow("gauge reset drops what waits and runs first")
            << "gauge"
            << QStringList{"GetVcc(11)", "Getbaro_hpa(1013.2)", "reset_gauge()", "GetIa(250)",
                           "GetIa(260)"}
            << QStringList{"reset_gauge()", "GetIa(260)"}
            << QVariantMap{
                   {"values.vcc", QVariant()}, {"values.baro", QVariant()}, {"values.ia", 260}};
    }
    void burstReachesThePageMerged() {
        QFETCH(QString, pageName);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, ran);
        QFETCH(QVariantMap, expected);
        PageHarness& target = pages->page(pageName);
        const QString reset = CockpitPageSet::resetCall(pageName);
        // Resetting through the gate first puts the page at rest, so values left by earlier rows
        // cannot satisfy this row's expectations.
        QVERIFY(target.gate().callPage(reset));
        // Clears the record after the reset, so the reset itself is not counted in what the burst
        // ran.
        QCOMPARE(target.eval("window.__ran = []; 0").toInt(), 0);

        for (const QString& call : sent) QVERIFY(target.gate().callPage(call));
        // The record and state are read only after the page has settled, so every batch of the
        // burst has run.
        QVERIFY(target.settle());
        QCOMPARE(target.eval("window.__ran").toStringList(), ran);
        const QJsonObject state = target.state();
        QVERIFY2(mismatch(state, expected).isEmpty(), qPrintable(mismatch(state, expected)));
    }

    void cleanupTestCase() {
        QVERIFY2(pages->problems().isEmpty(), qPrintable(pages->problems().join('\n')));
    }
};

ORVANE_REGISTER_TEST(PagePacingTest)
#include "test_page_pacing.moc"
