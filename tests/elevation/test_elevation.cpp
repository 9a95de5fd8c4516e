// The ground-elevation path against real parts: the libcurl client and its cache
// against the local orvane-elevation service (also one that never answers, and a
// port that refuses), ETL.ELEV over a real SQLite file, and the GPS decoder with
// both.

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <limits>
#include <memory>

#include "CachingHttpGetter.h"
#include "CurlHttpGetter.h"
#include "ElevationDecoding.h"
#include "ElevationServer.h"
#include "MemoryElevationTable.h"
#include "Numbers.h"
#include "ServiceProcess.h"
#include "SqlElevationTable.h"
#include "TelemetryDecoder.h"
#include "TestMain.h"
#include "TextView.h"
#include "tests.h"

using orvane::CachingHttpGetter;
using orvane::CurlHttpGetter;
using orvane::ElevationTableError;
using orvane::SqlElevationTable;
using orvane::tests::Decoding;
using orvane::tests::quickOptions;
using orvane::tests::ServiceProcess;

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json");

// Feet that the decoder makes of the terrain the service answers from, at a cell.
int terrainFeet(double lat, double lon) {
    return orvane::roundHalfEven(orvane::ElevationServer::terrain(lat, lon) * 3.28084);
}

bool exec(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

// Opens the SQLite main file and attaches ETL from its own file, as the console
// keeps its databases.
bool openCentral(QSqlDatabase& db, const QString& etlFile) {
    if (!db.open()) return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("ATTACH DATABASE :file AS ETL"));
    q.bindValue(QStringLiteral(":file"), etlFile);
    return q.exec();
}

}  // namespace

class ElevationServiceTest : public QObject {
    Q_OBJECT
private slots:
    // Good, empty, non-JSON and null-elevation replies are successful requests:
    // their bodies go to the decoder, which judges them. HTTP 500 fails.
    void replies_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("good") << "normal" << true
                              << QByteArray(
                                     R"({"results":[{"dataset":"srtm30m","elevation":100,)"
                                     R"("location":{"lat":45.464,"lng":9.189}}],"status":"OK"})");
        QTest::newRow("empty") << "empty" << true << QByteArray(R"({"results":[],"status":"OK"})");
        QTest::newRow("not JSON") << "nonjson" << true
                                  << QByteArray("<html><body>Service starting</body></html>");
        QTest::newRow("null elevation")
            << "null" << true
            << QByteArray(R"({"results":[{"dataset":"srtm30m","elevation":null,)"
                          R"("location":{"lat":45.464,"lng":9.189}}],"status":"OK"})");
        QTest::newRow("no results member")
            << "noresults" << true << QByteArray(R"({"status":"OK"})");
        QTest::newRow("HTTP 500") << "error500" << false << QByteArray();
    }
    void replies() {
        QFETCH(QString, mode);
        QFETCH(bool, ok);
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        QFile cells(dir.filePath(QStringLiteral("cells")));
        QVERIFY(cells.open(QIODevice::WriteOnly));
        cells.write("45.464,9.189 " +
                    (mode == QLatin1String("normal") ? QByteArray("100") : mode.toLatin1()));
        cells.close();
        ServiceProcess service({QStringLiteral("--table"), cells.fileName()});
        QVERIFY(service.running());
        CurlHttpGetter http(quickOptions());
        QByteArray received;
        QCOMPARE(http.get(service.url(QStringLiteral("45.464,9.189")), kJson, &received), ok);
        if (ok) {
            QCOMPARE(received, body);
            QCOMPARE(http.lastFailure(), CurlHttpGetter::Failure::None);
        } else {
            QCOMPARE(http.lastFailure(), CurlHttpGetter::Failure::Status);
            QCOMPARE(http.lastStatus(), 500L);
        }
    }

    void requestFormAndContentType() {
        ServiceProcess service({QStringLiteral("--log")});
        QVERIFY(service.running());
        CurlHttpGetter http(quickOptions());
        QByteArray body;
        QVERIFY(http.get(service.url(QStringLiteral("45.464,9.189")), kJson, &body));
        QCOMPARE(
            service.readLine(),
            QStringLiteral("GET /v1/srtm30m?locations=45.464,9.189 content-type=application/json"));
        // A wrong path gets an error status: a failure.
        QVERIFY(!http.get(
            QStringLiteral("http://127.0.0.1:%1/v1/other?locations=1,1").arg(service.port()), kJson,
            &body));
        QCOMPARE(http.lastStatus(), 404L);
    }

    // A server that accepts and never answers costs one total time-out; then the
    // client fails at once until its pause is over.
    void silentServerTimesOut() {
        ServiceProcess service({QStringLiteral("--mode"), QStringLiteral("hang")});
        QVERIFY(service.running());
        CurlHttpGetter::Options o = quickOptions();
        o.pauseAfterTimeoutMs = 1500;
        CurlHttpGetter http(o);
        QByteArray body;
        QElapsedTimer t;
        t.start();
        QVERIFY(!http.get(service.url(QStringLiteral("1,1")), kJson, &body));
        QCOMPARE(http.lastFailure(), CurlHttpGetter::Failure::Timeout);
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        t.restart();
        QVERIFY(!http.get(service.url(QStringLiteral("1,1")), kJson, &body));
        QCOMPARE(http.lastFailure(), CurlHttpGetter::Failure::Paused);
        QVERIFY(t.elapsed() < 200);
        QTest::qWait(1600);
        QVERIFY(!http.get(service.url(QStringLiteral("1,1")), kJson, &body));
        QCOMPARE(http.lastFailure(), CurlHttpGetter::Failure::Timeout);
    }

    void refusedConnectionFailsAtOnce() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        CurlHttpGetter http(quickOptions());
        QByteArray body;
        QElapsedTimer t;
        t.start();
        QVERIFY(!http.get(QStringLiteral("http://127.0.0.1:%1/v1/srtm30m?locations=1,1").arg(port),
                          kJson, &body));
        QCOMPARE(http.lastFailure(), CurlHttpGetter::Failure::Connect);
        QVERIFY(t.elapsed() < 500);
        // Only plain http is spoken.
        QVERIFY(!http.get(QStringLiteral("file:///etc/hostname"), kJson, &body));
    }

    // A cell answered once is not asked again; failures are asked again.
    void cacheKeepsAnswersForTheRun() {
        ServiceProcess service({QStringLiteral("--log")});
        QVERIFY(service.running());
        CurlHttpGetter curl(quickOptions());
        CachingHttpGetter http(curl);
        QByteArray first, second;
        QVERIFY(http.get(service.url(QStringLiteral("45.464,9.189")), kJson, &first));
        QVERIFY(http.get(service.url(QStringLiteral("45.464,9.189")), kJson, &second));
        QCOMPARE(second, first);
        const QString bad = QStringLiteral("http://127.0.0.1:%1/bad").arg(service.port());
        QVERIFY(!http.get(bad, kJson, &second));
        QVERIFY(!http.get(bad, kJson, &second));
        QStringList log;
        for (int i = 0; i < 3; ++i) log << service.readLine();
        QCOMPARE(log,
                 (QStringList{
                     QStringLiteral(
                         "GET /v1/srtm30m?locations=45.464,9.189 content-type=application/json"),
                     QStringLiteral("GET /bad content-type=application/json"),
                     QStringLiteral("GET /bad content-type=application/json")}));
        QCOMPARE(http.hits(), 1LL);
    }

    // The decoder with a service that never answers: the record completes with
    // the ground elevation unknown, within the time-out.
    void decoderSurvivesSilentService() {
        ServiceProcess service({QStringLiteral("--mode"), QStringLiteral("hang")});
        QVERIFY(service.running());
        CurlHttpGetter http(quickOptions());
        Decoding d(nullptr, &http, service.port());
        d.state.groundElevation = 500;
        QElapsedTimer t;
        t.start();
        d.gpsFix(QStringLiteral("45.46427,9.18951,1250,85.0,270,1"));
        QVERIFY(t.elapsed() < 3000);
        QVERIFY(!d.state.groundElevation);
        QVERIFY(d.lines.contains(QStringLiteral("call map latlong(45.46427,9.18951,0,1)")));
        QVERIFY(d.lines.contains(QStringLiteral("call map rot_marker(270)")));
    }

    // An answer slower than the slow bound is used, and then pauses the requests
    // as a time-out does; the listener hears of the pause once.
    void slowAnswerPausesLikeATimeout() {
        ServiceProcess service({QStringLiteral("--delay"), QStringLiteral("600")});
        QVERIFY(service.running());
        CurlHttpGetter::Options o = quickOptions();
        o.totalTimeoutMs = 3000;
        o.slowAnswerMs = 300;
        o.pauseAfterTimeoutMs = 1500;
        CurlHttpGetter http(o);
        QList<QPair<bool, int>> pauses;
        http.setPauseListener([&](const CurlHttpGetter::Pause& p) {
            pauses.append({p.reason == CurlHttpGetter::PauseReason::Timeout, p.pauseMs});
        });
        QByteArray body;
        QVERIFY(http.get(service.url(QStringLiteral("45.464,9.189")), kJson, &body));
        QVERIFY(body.contains("\"elevation\""));
        QVERIFY(http.paused());
        QCOMPARE(pauses, (QList<QPair<bool, int>>{{false, 1500}}));
        QElapsedTimer t;
        t.start();
        QVERIFY(!http.get(service.url(QStringLiteral("45.465,9.189")), kJson, &body));
        QCOMPARE(http.lastFailure(), CurlHttpGetter::Failure::Paused);
        QVERIFY(t.elapsed() < 200);
        QCOMPARE(pauses.size(), 1);
    }

    // Answers each quick enough, but together holding the window more than its
    // share of the last moments, pause the requests too, and say so; answers
    // spaced out enough never do. (The window is scaled down from half a minute,
    // the share raised to a half so that a loaded machine keeps the cases apart;
    // the exact sums are WaitBudget's own test.)
    void waitShareBoundsTheSum_data() {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("pauses");
        QTest::newRow("close together") << 300 << 0 << 8 << true;
        QTest::newRow("spaced out") << 20 << 380 << 10 << false;
    }
    void waitShareBoundsTheSum() {
        QFETCH(int, delayMs);
        QFETCH(int, gapMs);
        QFETCH(int, requests);
        QFETCH(bool, pauses);
        ServiceProcess service({QStringLiteral("--delay"), QString::number(delayMs)});
        QVERIFY(service.running());
        CurlHttpGetter::Options o = quickOptions();
        o.totalTimeoutMs = 4000;
        o.slowAnswerMs = 4000;
        o.waitWindowMs = 2000;
        o.maxWaitShare = 0.5;
        o.pauseAfterTimeoutMs = 5000;
        CurlHttpGetter http(o);
        QList<CurlHttpGetter::Pause> heard;
        http.setPauseListener([&](const CurlHttpGetter::Pause& p) { heard.append(p); });
        for (int i = 0; i < requests && !http.paused(); ++i) {
            QByteArray body;
            QVERIFY(http.get(service.url(QStringLiteral("45.46%1,9.189").arg(i)), kJson, &body));
            QThread::msleep(gapMs);
        }
        QCOMPARE(http.paused(), pauses);
        QCOMPARE(heard.size(), pauses ? 1 : 0);
        if (pauses) {
            QCOMPARE(heard[0].reason, CurlHttpGetter::PauseReason::WaitShare);
            QVERIFY(heard[0].waitedMs > 1000);
            QCOMPARE(heard[0].windowMs, 2000);
            QCOMPARE(heard[0].pauseMs, 5000);
            QByteArray body;
            QVERIFY(!http.get(service.url(QStringLiteral("45.47,9.189")), kJson, &body));
            QCOMPARE(http.lastFailure(), CurlHttpGetter::Failure::Paused);
        }
    }

    // No time-out is longer than a few seconds, whatever the options say.
    void timeOutsAreBounded() {
        CurlHttpGetter::Options o;
        o.connectTimeoutMs = 60000;
        o.totalTimeoutMs = 600000;
        CurlHttpGetter http(o);
        QCOMPARE(http.options().connectTimeoutMs, CurlHttpGetter::kMaxTimeoutMs);
        QCOMPARE(http.options().totalTimeoutMs, CurlHttpGetter::kMaxTimeoutMs);
    }
};

class ElevationTableTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString etlFile_;
    QSqlDatabase db_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        etlFile_ = dir_.filePath(QStringLiteral("ETL.db"));
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("central"));
        db_.setDatabaseName(dir_.filePath(QStringLiteral("main.db")));
        QVERIFY(openCentral(db_, etlFile_));
        QVERIFY(exec(db_, QStringLiteral("CREATE TABLE ETL.ELEV (LATIT DOUBLE NOT NULL, "
                                         "LONGIT DOUBLE NOT NULL, ELEV INTEGER)")));
        QVERIFY(exec(db_,
                     QStringLiteral("CREATE INDEX ETL.ELEV_LATIT_LONGIT ON ELEV (LATIT, LONGIT)")));
        QVERIFY(exec(
            db_, QStringLiteral("INSERT INTO ETL.ELEV VALUES (45.464, 9.189, 600), "
                                "(45.464, 9.19, 610), (-33.456, -122, 900), (45.465, 9.189, -5), "
                                "(45.466, 9.189, 0), (45.467, 9.189, NULL), (45.468, 9.189, 700), "
                                "(45.468, 9.189, 701)")));
    }
    void cleanupTestCase() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("central"));
    }

    void find_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("feet");
        QTest::newRow("row") << 45.464 << 9.189 << true << 600;
        QTest::newRow("short key 9.19") << 45.464 << 9.19 << true << 610;
        QTest::newRow("negative keys") << -33.456 << -122.0 << true << 900;
        QTest::newRow("below sea level, as stored") << 45.465 << 9.189 << true << -5;
        QTest::newRow("zero") << 45.466 << 9.189 << true << 0;
        QTest::newRow("NULL elevation counts as no row") << 45.467 << 9.189 << false << 0;
        QTest::newRow("first of two rows") << 45.468 << 9.189 << true << 700;
        QTest::newRow("no row") << 45.469 << 9.189 << false << 0;
    }
    void find() {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(bool, found);
        QFETCH(int, feet);
        SqlElevationTable table(db_);
        // Twice through the one prepared query.
        for (int i = 0; i < 2; ++i) {
            int32_t got = 12345;
            QCOMPARE(table.find(lat, lon, &got), found);
            if (found) QCOMPARE(got, feet);
        }
    }

    void queryUsesTheIndex() {
        QString sql = QString::fromLatin1(SqlElevationTable::kSelect);
        sql.replace(QStringLiteral(":LATIT"), QStringLiteral("1"))
            .replace(QStringLiteral(":LONGIT"), QStringLiteral("2"));
        QSqlQuery q(db_);
        QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
        QString plan;
        while (q.next()) plan += q.value(3).toString();
        QVERIFY2(plan.contains(QStringLiteral("ELEV_LATIT_LONGIT")), qPrintable(plan));
    }

    // A failing query throws; after a failure the table is left alone for its pause.
    void failureThrowsThenPauses() {
        QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(dir_.filePath(QStringLiteral("bare.db")));
        QVERIFY(bare.open());  // no ETL attached: the statement is rejected
        {
            SqlElevationTable table(bare, 60000);
            int32_t feet = 0;
            QVERIFY_THROWS_EXCEPTION(ElevationTableError, table.find(45.464, 9.189, &feet));
            QSqlQuery attach(bare);
            attach.prepare(QStringLiteral("ATTACH DATABASE :file AS ETL"));
            attach.bindValue(QStringLiteral(":file"), etlFile_);
            QVERIFY(attach.exec());
            // Still paused, though the table would answer now.
            QVERIFY_THROWS_EXCEPTION(ElevationTableError, table.find(45.464, 9.189, &feet));
            SqlElevationTable fresh(bare, 0);
            QVERIFY(fresh.find(45.464, 9.189, &feet));
            QCOMPARE(feet, 600);
        }
        bare.close();
        bare = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    }

    // Closing the connection invalidates the prepared query: the table opens the
    // connection again through its opener and prepares anew.
    void reopensAClosedConnection() {
        SqlElevationTable table(db_);
        table.setOpener([this](QSqlDatabase& db) { return openCentral(db, etlFile_); });
        int32_t feet = 0;
        QVERIFY(table.find(45.464, 9.189, &feet));
        db_.close();
        feet = 0;
        QVERIFY(table.find(-33.456, -122, &feet));
        QCOMPARE(feet, 900);
    }

    // The GPS decoder over the real table and service: a row wins; a cell without
    // one is asked of the service; a table that fails is treated as one without
    // the row, so the height above ground stays current.
    void decoderTableThenService() {
        ServiceProcess service({QStringLiteral("--log")});
        QVERIFY(service.running());
        CurlHttpGetter http(quickOptions());
        SqlElevationTable table(db_, 0);

        Decoding d(&table, &http, service.port());
        d.gpsFix(QStringLiteral("45.46427,9.18951,1250,85.0,270,1"));
        QCOMPARE(d.state.groundElevation.value_or(-999), 600);
        d.gpsFix(QStringLiteral("45.4691,9.1891,1250,85.0,270,1"));
        QCOMPARE(
            service.readLine(),
            QStringLiteral("GET /v1/srtm30m?locations=45.469,9.189 content-type=application/json"));
        QCOMPARE(d.state.groundElevation.value_or(-999), terrainFeet(45.469, 9.189));

        QSqlDatabase broken =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("broken"));
        broken.setDatabaseName(dir_.filePath(QStringLiteral("broken.db")));
        QVERIFY(broken.open());
        {
            SqlElevationTable failing(broken, 0);
            Decoding e(&failing, &http, service.port());
            e.gpsFix(QStringLiteral("45.46427,9.18951,1250,85.0,270,1"));
            QCOMPARE(service.readLine(),
                     QStringLiteral(
                         "GET /v1/srtm30m?locations=45.464,9.189 content-type=application/json"));
            QCOMPARE(e.state.groundElevation.value_or(-999), terrainFeet(45.464, 9.189));
            QVERIFY(e.lines.contains(QStringLiteral("call map rot_marker(270)")));
        }
        broken.close();
        broken = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("broken"));
    }
};

// The in-memory table of orvane-trace and the fuzz target: a position finds the
// cell its thousandths of a degree round to, and a position with no cell (not a
// number, or too far out for a key) finds nothing and is never stored.
class MemoryElevationTableTest : public QObject {
    Q_OBJECT

private slots:
    void find_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("feet");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("stored cell") << 45.464 << 9.189 << true << 600;
        QTest::newRow("rounded into it") << 45.4643 << 9.1886 << true << 600;
        QTest::newRow("next cell") << 45.465 << 9.189 << false << 0;
        QTest::newRow("negative keys") << -33.456 << -122.0 << true << 900;
        QTest::newRow("origin") << 0.0 << 0.0 << true << 10;
        QTest::newRow("just below the origin") << -0.0004 << 0.0 << true << 10;
        QTest::newRow("NaN") << nan << 0.0 << false << 0;
        QTest::newRow("infinite") << 0.0 << -inf << false << 0;
        QTest::newRow("beyond a 64-bit key") << 1e300 << 0.0 << false << 0;
    }
    void find() {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(bool, found);
        QFETCH(int, feet);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        orvane::MemoryElevationTable table;
        table.add(45.464, 9.189, 600);
        table.add(-33.456, -122.0, 900);
        table.add(0.0, 0.0, 10);
        // Positions without a cell are not stored, so they shadow no other cell.
        table.add(nan, 0.0, 1);
        table.add(1e300, 0.0, 2);
        table.add(-1e300, -1e300, 3);
        int32_t got = 12345;
        QCOMPARE(table.find(lat, lon, &got), found);
        QCOMPARE(got, found ? feet : 12345);
    }
};

ORVANE_REGISTER_TEST(ElevationServiceTest)
ORVANE_REGISTER_TEST(ElevationTableTest)
ORVANE_REGISTER_TEST(MemoryElevationTableTest)

int main(int argc, char** argv) {
    return orvane::tests::runTestMain<QCoreApplication>(argc, argv);
}

#include "test_elevation.moc"
