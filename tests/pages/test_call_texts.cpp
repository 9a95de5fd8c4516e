// The call texts the decoders write, sent through the console's bridge to each page: the
// bridge splits them into text arguments, and each page reads them back as the value meant.

#include <QTest>
#include <memory>

#include "PageChecks.h"
#include "PageHarness.h"
#include "ScriptGate.h"
#include "tests.h"

using namespace orvane::tests;

// Sends call texts through each page's own bridge, as the console does, rather than through
// PageHarness::call, and checks the state the page reports.
class PageCallTextsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CockpitPageSet> pages;

private slots:
    // One set of pages serves every row; their state carries over, which is why each row starts
    // with the page's reset call.
    void initTestCase() {
        pages = std::make_unique<CockpitPageSet>();
        QVERIFY(pages->load());
    }

    // pageName picks the page through CockpitPageSet::page, where any name other than "map" or
    // "sixpack" gives the gauge.
    void reachesTheInstrument_data() {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QVariantMap>("expected");
        // The expected 2.5 means the comma here is read as a decimal mark and the leading blank
        // ignored, while GetSignal(17,-79) below expects two values.
        QTest::newRow("turn field with a decimal comma")
            << "sixpack" << QStringList{"setTurn( 2,5)"} << QVariantMap{{"values.turn", 2.5}};
        QTest::newRow("turn field with a decimal point")
            << "sixpack" << QStringList{"setTurn(-2.5)"} << QVariantMap{{"values.turn", -2.5}};
        QTest::newRow("slip field with its blank")
            << "sixpack" << QStringList{"setSlip( 0.05)"} << QVariantMap{{"values.slip", 0.05}};
        QTest::newRow("attitude") << "sixpack" << QStringList{"setPitch(-12)", "setRoll(20)"}
                                  << QVariantMap{{"values.pitch", -12}, {"values.roll", 20}};
        // The expected text starts with the minus sign U+2212, not a hyphen, and texts are
        // compared exactly.
        QTest::newRow("vertical speed") << "sixpack" << QStringList{"setVsi(-12.3)"}
                                        << QVariantMap{{"shown.vsi", "\u22121230"}};
        QTest::newRow("heading, altitude, speed")
            << "sixpack" << QStringList{"setHdg(275)", "setAltitude(3480)", "setIAS(96)"}
            << QVariantMap{{"values.hdg", 275}, {"values.altitude", 3480}, {"values.ias", 96}};
        // An invalid QVariant expects an explicit JSON null: a missing key comes back from at() as
        // undefined, which does not match.
        QTest::newRow("six-pack reset")
            << "sixpack" << QStringList{"setIAS(96)", "reset_six_pack()"}
            << QVariantMap{{"values.ias", QVariant()}, {"shown.ias", "---"}};
        // The second call's text tries to close the quote and run code; the row expects ias still
        // at 96 from the first call and no __pwned global.
        QTest::newRow("hostile text stays a text")
            << "sixpack" << QStringList{"setIAS(96)", "setIAS(\");window.__pwned=1;//)"}
            << QVariantMap{{"values.ias", 96}};
        QTest::newRow("power") << "gauge" << QStringList{"GetVcc(12)", "GetIa(250)"}
                               << QVariantMap{{"values.vcc", 12}, {"values.ia", 250}};
        QTest::newRow("pressure") << "gauge" << QStringList{"Getbaro_hpa(1013.25)"}
                                  << QVariantMap{{"shown.baro", "1013.25"}};
        // signalText is expected as the text "17", so a JSON number 17 would not match.
        QTest::newRow("signal") << "gauge" << QStringList{"GetSignal(17,-79)"}
                                << QVariantMap{{"values.signalText", "17"},
                                               {"drawn.signalBars", 3}};
        QTest::newRow("signal with an empty value")
            << "gauge" << QStringList{"GetSignal(,-113)"}
            << QVariantMap{{"values.signalText", ""}, {"values.dbm", -113}};
        QTest::newRow("gauge reset") << "gauge" << QStringList{"GetVcc(12)", "reset_gauge()"}
                                     << QVariantMap{{"values.vcc", QVariant()}};
        // The path drawn.aircraft.0 takes index 0 of the drawn.aircraft array, expected to be the
        // latitude given.
        QTest::newRow("position") << "map"
                                  << QStringList{"latlong(45.46427,9.18951,1250,1)",
                                                 "rot_marker(275)"}
                                  << QVariantMap{{"drawn.aircraft.0", 45.46427},
                                                 {"drawn.aircraftRotation", 275}};
        // The link is expected as the text "0", not a number.
        QTest::newRow("box link") << "map" << QStringList{"change_color_icon(0)"}
                                  << QVariantMap{{"values.link", "0"}};
        QTest::newRow("satellite") << "map" << QStringList{"setSatelliteMarker(45.500000,9.250000)"}
                                   << QVariantMap{{"drawn.satellite.1", 9.25}};
        // A position of 0.0,0.0 is expected to remove the marker, reported as null.
        QTest::newRow("satellite without position")
            << "map"
            << QStringList{"setSatelliteMarker(45.500000,9.250000)", "setSatelliteMarker(0.0,0.0)"}
            << QVariantMap{{"drawn.satellite", QVariant()}};
        QTest::newRow("map reset")
            << "map" << QStringList{"latlong(45.46427,9.18951,1250,1)", "reset_map()"}
            << QVariantMap{{"drawn.aircraft", QVariant()}, {"drawn.trackPoints", 0}};
    }
    void reachesTheInstrument() {
        QFETCH(QString, pageName);
        QFETCH(QStringList, calls);
        QFETCH(QVariantMap, expected);
        PageHarness& target = pages->page(pageName);
        const QString reset = CockpitPageSet::resetCall(pageName);
        // One call at a time: each reaches the page on its own, not merged with the next.
        QVERIFY(target.gate().callPage(reset));
        for (const QString& call : calls) {
            QVERIFY(target.gate().callPage(call));
            QVERIFY(target.settle());
        }
        // Numbers match within 0.01, so 9.25 accepts any reported value strictly between 9.24 and
        // 9.26.
        const QJsonObject state = target.state();
        QVERIFY2(mismatch(state, expected).isEmpty(), qPrintable(mismatch(state, expected)));
        // Checked on every row, not only the hostile one.
        QCOMPARE(target.eval("typeof window.__pwned").toString(), QStringLiteral("undefined"));
    }

    // Warnings or errors from any of the three pages during any row fail here, once, after all
    // rows.
    void cleanupTestCase() {
        QVERIFY2(pages->problems().isEmpty(), qPrintable(pages->problems().join('\n')));
    }
};

ORVANE_REGISTER_TEST(PageCallTextsTest)
#include "test_call_texts.moc"
