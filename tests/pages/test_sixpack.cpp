// The six-pack page: each function moves its instrument, resets return to rest, malformed texts
// change nothing and throw nothing.

#include <QTest>

#include "InstrumentPageTest.h"
#include "tests.h"

using namespace orvane::tests;

namespace {

// A moment of a flight: every instrument away from rest.
const QList<Call> kFlight = {
    {"setIAS", {"96"}},    {"setPitch", {"4"}},    {"setRoll", {"18"}}, {"setAltitude", {"3480"}},
    {"setTurn", {" 2.1"}}, {"setSlip", {" 0.04"}}, {"setHdg", {"247"}}, {"setVsi", {"5.5"}},
};

// Tests the six-pack page through InstrumentPageTest: the constructor gives it the page path, the
// window size, the reset function and kFlight, and the slots call the shared checks in order of
// load, reset before each test, and close. The expected needle numbers follow straight-line
// scales: 30 degrees plus 1.5 per knot, a horizon shift of 2.8 per degree of pitch, a turn symbol
// of 20 per 3 degrees per second, a ball offset of -144 per unit of slip, and a VSI needle of -90
// plus 8.5 per unit. kSetters lists the eight setters that each receive every malformed argument
// set.
const QStringList kSetters = {"setIAS",  "setPitch", "setRoll", "setAltitude",
                              "setTurn", "setSlip",  "setHdg",  "setVsi"};

}  // namespace

class SixPackPageTest : public InstrumentPageTest {
    Q_OBJECT
public:
    SixPackPageTest()
        : InstrumentPageTest("sixPack/sixPack.html", QSize(629, 205), "reset_six_pack", kFlight) {}

private slots:
    void initTestCase() { loadPage(); }
    void init() { resetPage(); }

    void restPosition() {
        // At rest the airspeed needle sits at 30 and the VSI needle at -90, which are the zero
        // points of their scales.
        checkRestPosition({
            {"values.ias", QVariant()},
            {"shown.ias", "---"},
            {"drawn.iasNeedle", 30},
            {"drawn.horizonRotation", 0},
            {"drawn.horizonShift", 0},
            {"drawn.headingCard", 0},
            {"drawn.vsiNeedle", -90},
            {"drawn.ballOffset", 0},
            {"drawn.turnSymbol", 0},
            {"drawn.altWindow", ""},
            {"shown.hdg", "---"},
        });
    }

    void movesInstrument_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("ground speed")
            << "setIAS" << QStringList{"112"}
            << QVariantMap{{"values.ias", 112}, {"drawn.iasNeedle", 198}, {"shown.ias", "112"}};
        // 260 kt would give 30 + 390 = 420, but the needle stops at 330, which matches 200 kt on
        // this scale.
        QTest::newRow("speed past the scale pins the needle")
            << "setIAS" << QStringList{"260"}
            << QVariantMap{{"drawn.iasNeedle", 330}, {"shown.ias", "260"}};
        QTest::newRow("pitch up") << "setPitch" << QStringList{"5"}
                                  << QVariantMap{{"values.pitch", 5},
                                                 {"drawn.horizonShift", 14},
                                                 {"shown.pitch", "+5°"}};
        QTest::newRow("pitch down")
            << "setPitch" << QStringList{"-12"}
            << QVariantMap{{"drawn.horizonShift", -33.6}, {"shown.pitch", "\u221212°"}};
        QTest::newRow("roll left")
            << "setRoll" << QStringList{"-12"}
            << QVariantMap{
                   {"values.roll", -12}, {"drawn.horizonRotation", 12}, {"shown.roll", "12°L"}};
        QTest::newRow("roll right")
            << "setRoll" << QStringList{"20"}
            << QVariantMap{{"drawn.horizonRotation", -20}, {"shown.roll", "20°R"}};
        // Hundreds needle: 450 of each 1000 ft is 0.45 of a turn, or 162 degrees. Thousands
        // needle: 2450 of 10000 ft is 88.2 degrees.
        QTest::newRow("altitude") << "setAltitude" << QStringList{"2450"}
                                  << QVariantMap{{"values.altitude", 2450},
                                                 {"drawn.altHundredsNeedle", 162},
                                                 {"drawn.altThousandsNeedle", 88.2},
                                                 {"drawn.altWindow", "2450"},
                                                 {"shown.altitude", "2450"}};
        // -120 ft puts the hundreds needle at 880 of 1000, which is 316.8 degrees, and the shown
        // text uses a minus sign character rather than a hyphen.
        QTest::newRow("altitude below sea level")
            << "setAltitude" << QStringList{"-120"}
            << QVariantMap{{"drawn.altHundredsNeedle", 316.8}, {"shown.altitude", "\u2212120"}};
        // The shown text puts the direction after the rate: positive rates end in R and negative
        // rates in L.
        QTest::newRow("turn field with its blank")
            << "setTurn" << QStringList{" 2.5"}
            << QVariantMap{
                   {"values.turn", 2.5}, {"drawn.turnSymbol", 16.67}, {"shown.turn", "2.5R"}};
        QTest::newRow("turn split at its blank")
            << "setTurn" << QStringList{"", "2.5"} << QVariantMap{{"values.turn", 2.5}};
        // Three arguments, an empty one then "2" and "5", are read as 2,5 split at its comma,
        // giving 2.5.
        QTest::newRow("turn with a decimal comma, split in two")
            << "setTurn" << QStringList{"", "2", "5"} << QVariantMap{{"values.turn", 2.5}};
        QTest::newRow("standard rate left")
            << "setTurn" << QStringList{"-3.0"}
            << QVariantMap{{"drawn.turnSymbol", -20}, {"shown.turn", "3.0L"}};
        // 12 would give 80, but the symbol stops at 40, which is twice the standard rate of 3.
        QTest::newRow("turn past twice standard rate stops")
            << "setTurn" << QStringList{"  12"} << QVariantMap{{"drawn.turnSymbol", 40}};
        QTest::newRow("slip field with its blank")
            << "setSlip" << QStringList{" 0.05"}
            << QVariantMap{
                   {"values.slip", 0.05}, {"drawn.ballOffset", -7.2}, {"shown.slip", "0.05"}};
        QTest::newRow("slip the other way")
            << "setSlip" << QStringList{"-0.10"}
            << QVariantMap{{"drawn.ballOffset", 14.4}, {"shown.slip", "\u22120.10"}};
        QTest::newRow("heading") << "setHdg" << QStringList{"275"}
                                 << QVariantMap{{"values.hdg", 275},
                                                {"drawn.headingCard", -275},
                                                {"shown.hdg", "275°"}};
        QTest::newRow("heading with leading zeros shown")
            << "setHdg" << QStringList{"5"} << QVariantMap{{"shown.hdg", "005°"}};
        // The shown figure is the value times 100, with a plus sign when climbing: 12.5 becomes
        // +1250.
        QTest::newRow("climb") << "setVsi" << QStringList{"12.5"}
                               << QVariantMap{{"values.vsi", 12.5},
                                              {"drawn.vsiNeedle", 16.25},
                                              {"shown.vsi", "+1250"}};
        QTest::newRow("descent") << "setVsi" << QStringList{"-3.0"}
                                 << QVariantMap{{"drawn.vsiNeedle", -115.5},
                                                {"shown.vsi", "\u2212300"}};
        QTest::newRow("level") << "setVsi" << QStringList{"0.0"}
                               << QVariantMap{{"values.vsi", 0},
                                              {"drawn.vsiNeedle", -90},
                                              {"shown.vsi", "0"}};
    }
    void movesInstrument() { checkMovesInstrument(); }

    void resetReturnsToRest() { checkResetReturnsToRest(); }

    void malformedChangesNothing_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("args");
        // 14 argument sets for each of the 8 setters, giving 112 rows, plus 4 rows for single
        // functions.
        const QList<QStringList> bad = {
            {},
            {""},
            {"abc"},
            {"12,5"},
            {"1e999"},
            {"NaN"},
            {"Infinity"},
            {"0x10"},
            {"12 kt"},
            {"--5"},
            {"1", "2", "3"},
            {"\");window.__pwned=1;//"},
            {"<img src=x onerror=window.__pwned=1>"},
            {QString(200, QLatin1Char('9'))},
        };
        for (const QString& f : kSetters) {
            for (const QStringList& args : bad) {
                QTest::newRow(qPrintable(f + "(" + args.join(',').left(30) + ")")) << f << args;
            }
        }
        // 361 and -1 are numbers but lie outside the heading range, so they are rejected as well.
        QTest::newRow("heading above 360") << "setHdg" << QStringList{"361"};
        QTest::newRow("negative heading") << "setHdg" << QStringList{"-1"};
        // "2", "x" has the two-piece shape of a decimal comma split, but the second piece is not a
        // digit string.
        QTest::newRow("turn in pieces that are no number") << "setTurn" << QStringList{"2", "x"};
        // Only setTurn accepts more than one argument in the rows above, so two arguments to
        // setPitch must be rejected.
        QTest::newRow("pitch given twice") << "setPitch" << QStringList{"1", "2"};
    }
    void malformedChangesNothing() { checkMalformedChangesNothing(); }

    void screenshot() {
        play(kFlight);
        const QImage shot = page->screenshot("sixpack");
        QVERIFY(!shot.isNull());
        QVERIFY2(colourVariety(shot) > kDetailedImage, "the six-pack rendered nearly blank");
    }

    void tallWindowAndNothingOutside() {
        // In a taller box the instruments take two rows and grow.
        PageHarness tall("sixPack/sixPack.html", QSize(629, 440));
        QVERIFY(tall.load());
        for (const Call& c : kFlight) QCOMPARE(tall.call(c.function, c.args), QStringLiteral("ok"));
        QVERIFY(!tall.screenshot("sixpack-tall").isNull());
        QVERIFY2(tall.outsideRequests().isEmpty(), qPrintable(tall.outsideRequests().join(' ')));
        // Also checks the shared page, so the requests made in every earlier test are included.
        QVERIFY2(page->outsideRequests().isEmpty(), qPrintable(page->outsideRequests().join(' ')));
    }

    void cleanupTestCase() { closePage(); }
};

ORVANE_REGISTER_TEST(SixPackPageTest)
#include "test_sixpack.moc"
