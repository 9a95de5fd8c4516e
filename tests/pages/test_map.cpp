// The map page: position, track, heading, box link and satellite markers; the grid when no
// tiles are set or none answer; a tile source that is a setting.

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <memory>

#include "PageChecks.h"
#include "PageHarness.h"
#include "TileServer.h"
#include "tests.h"

using namespace orvane::tests;

namespace {

// Drives the map page through a PageHarness with calls written as JSON arrays, then checks the
// page's reported state, whose keys are grouped under values, drawn, shown and tiles, against
// expected maps. One shared page is loaded once, its state at load is kept as the rest picture,
// and it is reset before every test. The tile tests each load their own page with a tile setting:
// a port nothing listens on, a local TileServer, or a file URL. kHostile is markup and script text
// that sets window.__pwned if it ever runs, so tests pass it in and check that the flag stays
// undefined.
const QString kHostile =
    QStringLiteral("<img src=x onerror=\"window.__pwned=1\">');window.__pwned=1;//");

// Calls written as JSON arrays: function name, then its text arguments.
void play(PageHarness& page, const QStringList& calls) {
    // Each text must be a JSON array whose first element is the function name; the remaining
    // elements become the text arguments, and every call must answer "ok".
    for (const QString& c : calls) {
        QStringList args;
        // A non-string element turns into an empty string through toString, so numbers have to be
        // written quoted.
        for (const QJsonValue& v : QJsonDocument::fromJson(c.toUtf8()).array())
            args << v.toString();
        const QString function = args.takeFirst();
        QCOMPARE(page.call(function, args), QStringLiteral("ok"));
    }
}

// Some minutes of a flight: a climbing left-hand circuit near the field, box linked.
QStringList circuit() {
    // The link and satellite calls come before the track, so the first position already draws with
    // the linked colour and a satellite marker exists.
    QStringList calls{R"(["change_color_icon","1"])",
                      R"(["setSatelliteMarker","45.428300","9.231600"])"};
    // Gives 41 points with a running from 0 to 4.8 radians in steps of 0.12, so the track curves
    // through most of a circle.
    for (int i = 0; i <= 40; ++i) {
        const double a = i * 0.12;
        const double lat = 45.46427 + 0.045 * std::sin(a);
        const double lon = 9.18951 + 0.07 * (1 - std::cos(a));
        // The heading starts at 90 and falls as the angle grows. At i = 10, a = 1.2 rad, which is
        // about 68.75 degrees, giving 90 - 68.75, rounded to 21. At i = 40, a = 4.8 rad, about 275
        // degrees, so 90 - 275 = -185, and adding 360 gives 175. The + 360 keeps the modulo from
        // going negative.
        const int heading = (360 + qRound(90 - qRadiansToDegrees(a))) % 360;
        // Height climbs 35 ft per point, from 200 ft at i = 0 to 1600 ft at i = 40.
        const int agl = 200 + i * 35;
        // The last latlong argument is 0 for the first point and 1 after it; the rows in moves
        // show that a 0 recentres the view on that fix.
        calls << QStringLiteral(R"(["latlong","%1","%2","%3","%4"])")
                     .arg(lat, 0, 'f', 5)
                     .arg(lon, 0, 'f', 5)
                     .arg(agl)
                     .arg(i == 0 ? 0 : 1)
              << QStringLiteral(R"(["rot_marker","%1"])").arg(heading);
    }
    return calls;
}

// Polls the page state until the counter tiles.<counter> goes above zero. It gives up after 15 s
// and returns false, so the caller's QVERIFY fails instead of hanging.
bool waitForTiles(PageHarness& page, const QString& counter) {
    return QTest::qWaitFor([&] { return at(page.state(), "tiles." + counter).toInt() > 0; }, 15000);
}

}  // namespace

class MapPageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PageHarness> page;
    // The state read right after the first load. restPosition and resetClearsTrackAndMarkers
    // compare against it.
    QJsonObject rest;

private slots:
    void initTestCase() {
        // The window size is reused by the tile tests, so every map page is laid out in the same
        // box.
        page = std::make_unique<PageHarness>("map.html", QSize(506, 487));
        QVERIFY(page->load());
        rest = page->state();
    }
    // Runs before every test function and every data row, so no row sees the track or markers left
    // by an earlier one.
    void init() { QCOMPARE(page->call("reset_map"), QStringLiteral("ok")); }

    void restPosition() {
        const QVariantMap expected{
            {"values.aircraft", QVariant()},
            {"drawn.aircraft", QVariant()},
            {"drawn.satellite", QVariant()},
            {"drawn.trackPoints", 0},
            {"tiles.source", "none"},
            {"shown.pos", "---"},
            {"shown.box", "---"},
            {"shown.map", "grid only"},
        };
        QVERIFY2(mismatch(rest, expected).isEmpty(), qPrintable(mismatch(rest, expected)));
        // The grid is drawn even with no position, so its spacing must already be positive at
        // rest.
        QVERIFY(at(rest, "drawn.gridSpacing").toDouble() > 0);
    }

    void moves_data() {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QVariantMap>("expected");
        const QString a = R"(["latlong","45.46427","9.18951","1250","1"])";
        // A single fix yields one track point, the height label, zoom 12 and the fix flag kept as
        // text.
        QTest::newRow("position") << QStringList{a}
                                  << QVariantMap{{"values.aircraft.0", 45.46427},
                                                 {"drawn.aircraft.0", 45.46427},
                                                 {"drawn.aircraft.1", 9.18951},
                                                 {"drawn.trackPoints", 1},
                                                 {"drawn.aircraftLabel", "1250 ft AGL"},
                                                 {"drawn.inView", true},
                                                 {"drawn.zoom", 12},
                                                 {"shown.pos", "45.46427 9.18951"},
                                                 {"shown.agl", "1250 ft"},
                                                 {"values.fixFlag", "1"}};
        // The third fix is about 0.23 degrees north and 0.4 degrees east of the first, and the
        // view still contains the aircraft after it.
        QTest::newRow("track grows and the view follows a far fix")
            << QStringList{a, R"(["latlong","45.47","9.20","1300","1"])",
                           R"(["latlong","45.70","9.60","1400","1"])"}
            << QVariantMap{{"drawn.trackPoints", 3},
                           {"drawn.inView", true},
                           {"drawn.aircraft.0", 45.70},
                           {"shown.agl", "1400 ft"}};
        // This fix lies about 0.016 degrees from the first, and the centre stays on the first fix.
        QTest::newRow("a near fix leaves the view where it is")
            << QStringList{a, R"(["latlong","45.48","9.21","1300","1"])"}
            << QVariantMap{{"drawn.centre.0", 45.46427}, {"drawn.centre.1", 9.18951}};
        // Compared with the row above, only the last argument changes, to "0"; the centre then
        // moves to this fix.
        QTest::newRow("the first fix after the box links recentres")
            << QStringList{a, R"(["latlong","45.49","9.22","1300","0"])"}
            << QVariantMap{
                   {"drawn.centre.0", 45.49}, {"drawn.centre.1", 9.22}, {"values.fixFlag", "0"}};
        QTest::newRow("heading turns the aircraft")
            << QStringList{a, R"(["rot_marker","275"])"}
            << QVariantMap{{"drawn.aircraftRotation", 275}, {"shown.hdg", "275°"}};
        // Heading and link sent before any position must be kept and applied when the aircraft
        // first appears.
        QTest::newRow("heading given before the first position is kept")
            << QStringList{R"(["rot_marker","90"])", a}
            << QVariantMap{{"drawn.aircraftRotation", 90}, {"shown.hdg", "090°"}};
        QTest::newRow("box linked")
            << QStringList{a, R"(["change_color_icon","1"])"}
            << QVariantMap{{"shown.box", "LINKED"}, {"drawn.aircraftColour", "rgb(61, 220, 112)"}};
        QTest::newRow("box not linked")
            << QStringList{a, R"(["change_color_icon","1"])", R"(["change_color_icon","0"])"}
            << QVariantMap{{"shown.box", "NOT LINKED"},
                           {"drawn.aircraftColour", "rgb(255, 77, 77)"}};
        QTest::newRow("link given before the first position is kept")
            << QStringList{R"(["change_color_icon","1"])", a}
            << QVariantMap{{"drawn.aircraftColour", "rgb(61, 220, 112)"}};
        // Before any change_color_icon call, the aircraft is drawn in a third, grey colour
        // distinct from both linked and not-linked.
        QTest::newRow("link not known yet")
            << QStringList{a} << QVariantMap{{"drawn.aircraftColour", "rgb(154, 164, 174)"}};
        QTest::newRow("satellite")
            << QStringList{R"(["setSatelliteMarker","45.500000","9.250000"])"}
            << QVariantMap{{"drawn.satellite.0", 45.5},
                           {"drawn.satellite.1", 9.25},
                           {"shown.sat", "45.500000 9.250000"}};
        // A satellite message of 0.0, 0.0 removes the marker and shows "no position" rather than
        // placing a marker at that point.
        QTest::newRow("satellite message without a position")
            << QStringList{R"(["setSatelliteMarker","45.500000","9.250000"])",
                           R"(["setSatelliteMarker","0.0","0.0"])"}
            << QVariantMap{{"drawn.satellite", QVariant()}, {"shown.sat", "no position"}};
        // Six arguments with two empty ones are accepted as the four fields. By contrast, five
        // non-empty arguments appear among the malformed calls.
        QTest::newRow("padded fields split at their blanks")
            << QStringList{R"(["latlong","","45.46427","9.18951","","1250","1"])"}
            << QVariantMap{{"drawn.aircraft.0", 45.46427}, {"drawn.aircraftLabel", "1250 ft AGL"}};
    }
    void moves() {
        QFETCH(QStringList, calls);
        QFETCH(QVariantMap, expected);
        play(*page, calls);
        const QJsonObject state = page->state();
        QVERIFY2(mismatch(state, expected).isEmpty(), qPrintable(mismatch(state, expected)));
    }

    // Plays the full circuit first so that there is a track, markers and a label to clear.
    void resetClearsTrackAndMarkers() {
        play(*page, circuit());
        QVERIFY(at(page->state(), "drawn.trackPoints").toInt() > 0);
        QCOMPARE(page->call("reset_map"), QStringLiteral("ok"));
        const QJsonObject state = page->state();
        // The values and shown groups must match rest as wholes, while the drawn group is checked
        // only on the keys below.
        QCOMPARE(state.value("values"), rest.value("values"));
        QCOMPARE(state.value("shown"), rest.value("shown"));
        const QVariantMap expected{{"drawn.aircraft", QVariant()},
                                   {"drawn.satellite", QVariant()},
                                   {"drawn.trackPoints", 0},
                                   {"drawn.aircraftLabel", QVariant()}};
        QVERIFY2(mismatch(state, expected).isEmpty(), qPrintable(mismatch(state, expected)));
    }

    void malformedChangesNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("function");
        // Covers wrong argument counts, latitude over 90, longitude over 180, non-numbers, a
        // decimal comma, a fix flag of 2, out-of-range headings, link values other than 0 or 1,
        // and kHostile in each function. That makes 26 rows.
        const QList<QPair<QString, QStringList>> bad = {
            {"latlong", {}},
            {"latlong", {"45.4", "9.1", "1250"}},
            {"latlong", {"45.4", "9.1", "1250", "1", "1"}},
            {"latlong", {"91", "9.1", "1250", "1"}},
            {"latlong", {"45.4", "181", "1250", "1"}},
            {"latlong", {"abc", "9.1", "1250", "1"}},
            {"latlong", {"45,4", "9.1", "1250", "1"}},
            {"latlong", {"45.4", "9.1", "x", "1"}},
            {"latlong", {"45.4", "9.1", "1250", "2"}},
            {"latlong", {kHostile, "9.1", "1250", "1"}},
            {"latlong", {"45.4", "9.1", "1250", kHostile}},
            {"rot_marker", {}},
            {"rot_marker", {"abc"}},
            {"rot_marker", {"400"}},
            {"rot_marker", {"-5"}},
            {"rot_marker", {kHostile}},
            {"change_color_icon", {}},
            {"change_color_icon", {"2"}},
            {"change_color_icon", {"yes"}},
            {"change_color_icon", {"1", "0"}},
            {"change_color_icon", {kHostile}},
            {"setSatelliteMarker", {}},
            {"setSatelliteMarker", {"45.5"}},
            {"setSatelliteMarker", {"x", "9.25"}},
            {"setSatelliteMarker", {"95", "9"}},
            {"setSatelliteMarker", {kHostile, "1"}},
        };
        for (const auto& [function, args] : bad) {
            // Row names are cut to 30 characters of arguments so that the long kHostile text stays
            // readable in the test log.
            QTest::newRow(qPrintable(function + "(" + args.join(',').left(30) + ")"))
                << args << function;
        }
    }
    void malformedChangesNothing() {
        QFETCH(QString, function);
        QFETCH(QStringList, args);
        // Puts every marker in a non-rest state first, so that any change made by the bad call
        // shows up in the state comparison.
        play(*page,
             {R"(["change_color_icon","1"])", R"(["latlong","45.46427","9.18951","1250","1"])",
              R"(["rot_marker","120"])", R"(["setSatelliteMarker","45.500000","9.250000"])"});
        const QJsonObject before = page->state();
        // A bad call must still answer "ok": it is dropped quietly rather than thrown.
        QCOMPARE(page->call(function, args), QStringLiteral("ok"));
        QCOMPARE(page->state(), before);
        QCOMPARE(page->eval("typeof window.__pwned").toString(), QStringLiteral("undefined"));
    }

    void screenshotOffline() {
        play(*page, circuit());
        const QJsonObject state = page->state();
        // 41 is the number of latlong calls in circuit().
        QCOMPARE(at(state, "drawn.trackPoints").toInt(), 41);
        QVERIFY(at(state, "drawn.inView").toBool());
        const QImage shot = page->screenshot("map");
        QVERIFY(!shot.isNull());
        // A harness built without a tile setting must make no request outside the page.
        QVERIFY2(colourVariety(shot) > kDetailedImage, "the map rendered nearly blank");
        QVERIFY2(page->outsideRequests().isEmpty(), qPrintable(page->outsideRequests().join(' ')));
    }

    // A tile source that does not answer leaves the grid showing.
    void unreachableTilesShowTheGrid() {
        // Listening on port 0 gets a free port from the system. Closing the server at once leaves
        // that port with nothing answering.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        const QString source = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        PageHarness offline("map.html", QSize(506, 487), "tiles=" + source + "{z}/{x}/{y}.png",
                            PageHarness::Remote::Allowed);
        QVERIFY(offline.load());
        // The page must record at least one failed tile before the state is read; otherwise
        // "loaded 0" could just mean nothing has been tried yet.
        QVERIFY(waitForTiles(offline, "failed"));
        play(offline, circuit());
        const QJsonObject state = offline.state();
        const QVariantMap expected{
            {"tiles.source", "configured"}, {"tiles.loaded", 0}, {"shown.map", "no tiles: grid"}};
        QVERIFY2(mismatch(state, expected).isEmpty(), qPrintable(mismatch(state, expected)));
        QVERIFY(!offline.screenshot("map-tiles-unreachable").isNull());
        // Remote requests are allowed here, but each one must go to the configured source and
        // nowhere else.
        for (const QString& url : offline.outsideRequests())
            QVERIFY2(url.startsWith(source), qPrintable(url));
    }

    // Tiles from the configured source; the credit line is shown as text.
    void configuredTilesLoad() {
        TileServer server;
        QVERIFY(server.listen());
        const QString source = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());
        // Both settings are percent-encoded because the tile pattern holds braces and slashes, and
        // kHostile holds quotes, angle brackets and semicolons.
        PageHarness online("map.html", QSize(506, 487),
                           "tiles=" + QUrl::toPercentEncoding(source + "{z}/{x}/{y}.png") +
                               "&attribution=" + QUrl::toPercentEncoding(kHostile),
                           PageHarness::Remote::Allowed);
        QVERIFY(online.load());
        QVERIFY(waitForTiles(online, "loaded"));
        QVERIFY(server.requests() > 0);
        play(online, circuit());
        QCOMPARE(at(online.state(), "shown.map").toString(), QStringLiteral("tiles"));
        // The credit must appear as literal text. The check on the next lines, that no img with
        // src x exists, shows it was not parsed as markup.
        QVERIFY(online.eval("document.querySelector('.leaflet-control-attribution').textContent")
                    .toString()
                    .contains(kHostile));
        QCOMPARE(online.eval("document.querySelectorAll('img[src=\"x\"]').length").toInt(), 0);
        QVERIFY(!online.screenshot("map-tiles").isNull());
        QCOMPARE(online.eval("typeof window.__pwned").toString(), QStringLiteral("undefined"));
        for (const QString& url : online.outsideRequests())
            QVERIFY2(url.startsWith(source), qPrintable(url));
    }

    // A tile folder on this machine serves without any network.
    void fileTilesLoadOffline() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // One 256 by 256 image stands for every tile, since the source URL has no {z}/{x}/{y}
        // pattern and names this single file.
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(QColor(40, 60, 44));
        QVERIFY(tile.save(folder.filePath("tile.png")));
        const QString source = QUrl::fromLocalFile(folder.filePath("tile.png")).toString();
        // No Remote argument is given, unlike the network tile tests, so the tile folder must work
        // without network access.
        PageHarness local("map.html", QSize(506, 487), "tiles=" + QUrl::toPercentEncoding(source));
        QVERIFY(local.load());
        QVERIFY(waitForTiles(local, "loaded"));
        QCOMPARE(at(local.state(), "shown.map").toString(), QStringLiteral("tiles"));
    }

    void cleanupTestCase() {
        // Problems the page reported during every test are checked once here, before the shared
        // page is destroyed.
        QVERIFY2(page->problems().isEmpty(), qPrintable(page->problems().join('\n')));
        page.reset();
    }
};

ORVANE_REGISTER_TEST(MapPageTest)
#include "test_map.moc"
