// The gauge page: supply voltage and current, pressure and modem signal.

#include <QTest>

#include "InstrumentPageTest.h"
#include "tests.h"

using namespace orvane::tests;

namespace {

// The moment for this page: one valid call to each function these tests drive, so each gauge
// leaves rest; the screenshot plays it too.
const QList<Call> kRunning = {
    {"GetVcc", {"13"}},
    {"GetIa", {"420"}},
    {"Getbaro_hpa", {"1008.75"}},
    {"GetSignal", {"21", "-71"}},
};

// Markup with an error handler plus a fragment that tries to break out of a quoted string; every
// use expects window.__pwned to stay undefined.
const QString kHostile =
    QStringLiteral("<img src=x onerror=\"window.__pwned=1\">');window.__pwned=1;//");

}  // namespace

class GaugePageTest : public InstrumentPageTest {
    Q_OBJECT
public:
    // The reset function is named without parentheses because InstrumentPageTest calls it as a
    // global function, unlike the call text from CockpitPageSet::resetCall.
    GaugePageTest()
        : InstrumentPageTest("gauge/orvane/gauge.html", QSize(506, 217), "reset_gauge", kRunning) {}

private slots:
    void initTestCase() { loadPage(); }
    // QTest runs init before every test function and every data row, so each row starts from rest
    // rather than from the previous row.
    void init() { resetPage(); }

    void restPosition() {
        // Null values must be reported as explicit JSON null; the needle angles are compared
        // within 0.01.
        checkRestPosition({
            {"values.vcc", QVariant()},
            {"drawn.vccNeedle", -135},
            {"drawn.baroNeedle", -135},
            {"drawn.signalBars", 0},
            {"drawn.signalWord", ""},
            {"shown.vcc", "---"},
            {"shown.dbm", "---"},
        });
    }

    void movesInstrument_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QVariantMap>("expected");
        // From the rest angle of -135, 12 is expected to put the voltage needle at -27.
        QTest::newRow("voltage") << "GetVcc" << QStringList{"12"}
                                 << QVariantMap{{"values.vcc", 12},
                                                {"drawn.vccNeedle", -27},
                                                {"shown.vcc", "12"}};
        QTest::newRow("small current on the smallest scale")
            << "GetIa" << QStringList{"250"}
            << QVariantMap{{"values.ia", 250},
                           {"drawn.iaFullScale", 500},
                           {"drawn.iaNeedle", 0},
                           {"shown.ia", "250"}};
        // This row starts from rest after init, so it tests the 1800 reading alone, not a change
        // from 250.
        QTest::newRow("larger current changes the scale")
            << "GetIa" << QStringList{"1800"}
            << QVariantMap{{"drawn.iaFullScale", 2000}, {"drawn.iaNeedle", 108}};
        // 107.56 passes for any reported angle strictly between 107.55 and 107.57.
        QTest::newRow("pressure with decimals as given")
            << "Getbaro_hpa" << QStringList{"1013.25"}
            << QVariantMap{{"values.baro", 1013.25},
                           {"drawn.baroNeedle", 107.56},
                           {"shown.baro", "1013.25"}};
        QTest::newRow("pressure without decimals")
            << "Getbaro_hpa" << QStringList{"1013"} << QVariantMap{{"shown.baro", "1013"}};
        QTest::newRow("pressure at altitude")
            << "Getbaro_hpa" << QStringList{"842.5"}
            << QVariantMap{{"drawn.baroNeedle", 7.33}, {"shown.baro", "842.5"}};
        QTest::newRow("good signal")
            << "GetSignal" << QStringList{"17", "-79"}
            << QVariantMap{{"values.signalText", "17"}, {"values.dbm", -79},
                           {"drawn.signalBars", 3},     {"drawn.signalWord", "GOOD"},
                           {"shown.signal", "17"},      {"shown.dbm", "\u221279"}};
        QTest::newRow("strongest signal")
            << "GetSignal" << QStringList{"31", "-51"}
            << QVariantMap{{"drawn.signalBars", 5}, {"drawn.signalWord", "EXCELLENT"}};
        // 99 and a positive 85 are expected to be shown as given, 85 without any minus sign.
        QTest::newRow("modem reports no measure") << "GetSignal" << QStringList{"99", "85"}
                                                  << QVariantMap{{"drawn.signalBars", 0},
                                                                 {"drawn.signalWord", "NOT KNOWN"},
                                                                 {"shown.signal", "99"},
                                                                 {"shown.dbm", "85"}};
        // The text x is kept and shown, while the bars drop to zero.
        QTest::newRow("unreadable value kept as text")
            << "GetSignal" << QStringList{"x", "-113"}
            << QVariantMap{{"values.signalText", "x"},
                           {"drawn.signalBars", 0},
                           {"drawn.signalWord", "NO SIGNAL"},
                           {"shown.signal", "x"}};
        QTest::newRow("link lost")
            << "GetSignal" << QStringList{"0", "-113"} << QVariantMap{{"drawn.signalBars", 0}};
    }
    void movesInstrument() { checkMovesInstrument(); }

    void resetReturnsToRest() { checkResetReturnsToRest(); }

    void malformedChangesNothing_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("args");
        // Each of these argument lists goes to each of the three single-value functions, giving 21
        // rows named like GetVcc(1,2), with the joined arguments cut to 30 characters.
        const QList<QStringList> bad = {{},        {""},       {"abc"},   {"12,5"},
                                        {"1e999"}, {"1", "2"}, {kHostile}};
        for (const QString& f :
             {QStringLiteral("GetVcc"), QStringLiteral("GetIa"), QStringLiteral("Getbaro_hpa")}) {
            for (const QStringList& args : bad) {
                QTest::newRow(qPrintable(f + "(" + args.join(',').left(30) + ")")) << f << args;
            }
        }
        QTest::newRow("signal without dBm") << "GetSignal" << QStringList{"17"};
        QTest::newRow("signal with a dBm that is no number")
            << "GetSignal" << QStringList{"17", "x"};
        QTest::newRow("signal with hostile dBm") << "GetSignal" << QStringList{"17", kHostile};
        QTest::newRow("signal with three pieces") << "GetSignal" << QStringList{"17", "-79", "1"};
        // A negative pressure counts as malformed: it must leave the state unchanged.
        QTest::newRow("negative pressure") << "Getbaro_hpa" << QStringList{"-5"};
    }
    void malformedChangesNothing() { checkMalformedChangesNothing(); }

    // The modem's value text is shown as it came; markup in it stays text.
    void hostileValueStaysText() {
        QCOMPARE(page->call("GetSignal", {kHostile, "-79"}), QStringLiteral("ok"));
        const QJsonObject state = page->state();
        QCOMPARE(at(state, "values.signalText").toString(), kHostile);
        // The shown text is expected cut short after "<img " with an ellipsis, while the full text
        // is kept in values.
        QCOMPARE(at(state, "shown.signal").toString(), QStringLiteral("<img \u2026"));
        // No img element may exist, so the markup was not parsed into the page.
        QCOMPARE(page->eval("document.querySelectorAll('img').length").toInt(), 0);
        // Gives a handler that would fire later a chance to run before __pwned is checked.
        QTest::qWait(200);
        QCOMPARE(page->eval("typeof window.__pwned").toString(), QStringLiteral("undefined"));
    }

    void screenshot() {
        // init has reset the page, so kRunning moves every gauge before the grab.
        play(kRunning);
        const QImage shot = page->screenshot("gauge");
        QVERIFY(!shot.isNull());
        QVERIFY2(colourVariety(shot) > kDetailedImage, "the gauge panel rendered nearly blank");
        // Any request outside the page's tweb folder, other than data: and about: addresses, fails
        // here.
        QVERIFY2(page->outsideRequests().isEmpty(), qPrintable(page->outsideRequests().join(' ')));
    }

    // Fails if the page logged any warning or error during the whole test case.
    void cleanupTestCase() { closePage(); }
};

ORVANE_REGISTER_TEST(GaugePageTest)
#include "test_gauge.moc"
