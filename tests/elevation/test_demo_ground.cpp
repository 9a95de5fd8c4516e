// The demo's ground as the console meets it: the cells of the demo's ETL.ELEV, the
// local elevation service and the aircraft of the box simulator stand on one terrain.

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "BoxMessages.h"
#include "Database.h"
#include "DatabaseSetup.h"
#include "DemoTerrain.h"
#include "ElevationDecoding.h"
#include "FlightModel.h"
#include "ServiceProcess.h"
#include "SqlElevationTable.h"
#include "tests.h"

using namespace orvane;
using orvane::tests::Decoding;
using orvane::tests::quickOptions;
using orvane::tests::ServiceProcess;

class DemoGroundTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<Database> central_;
    std::unique_ptr<ServiceProcess> service_;

private slots:
    void initTestCase() {
        // The demo databases as ./run.sh makes them, and the service it starts.
        QVERIFY(dir_.isValid());
        const QString folder = dir_.filePath(QStringLiteral("data"));
        QCOMPARE(QProcess::execute(
                     QStringLiteral(ORVANE_DEMO_DB_TOOL),
                     {QStringLiteral("--settings"), dir_.filePath("orvane.ini"),
                      QStringLiteral("--write-settings"), QStringLiteral("--folder"), folder}),
                 0);
        central_ = std::make_unique<Database>(QStringLiteral("demo-central"));
        central_->setParams(dbsetup::sqliteParams(folder, QStringLiteral("DB_TARVIK")));
        service_ = std::make_unique<ServiceProcess>();
        QVERIFY(service_->running());
    }
    void cleanupTestCase() {
        service_.reset();
        central_.reset();
    }

    // A fix in any cell of the table finds the ground the service would give for it,
    // to a foot (the service answers in tenths of a metre).
    void everyStoredCellAgreesWithTheService() {
        CurlHttpGetter http(quickOptions());
        Decoding fromService(nullptr, &http, service_->port());
        QSqlQuery cells(central_->connection());
        QVERIFY(cells.exec(QStringLiteral("SELECT LATIT, LONGIT, ELEV FROM ETL.ELEV")));
        int count = 0;
        while (cells.next()) {
            const QString lat = QString::number(cells.value(0).toDouble(), 'f', 3);
            const QString lon = QString::number(cells.value(1).toDouble(), 'f', 3);
            fromService.state.resetTracking();
            fromService.gpsFix(lat + ',' + lon + QStringLiteral(",1000,0.0,0,1"));
            const int stored = cells.value(2).toInt();
            const int answered = fromService.state.groundElevation.value_or(-999);
            QVERIFY2(std::abs(answered - stored) <= 1,
                     qPrintable(QStringLiteral("%1,%2: stored %3 ft, service %4 ft")
                                    .arg(lat, lon)
                                    .arg(stored)
                                    .arg(answered)));
            ++count;
        }
        QVERIFY(count > 1000);
    }

    // The simulator's aircraft, parked and taxiing at Bresso, read a few feet above
    // the ground in the console, which finds the ground in the table or asks the
    // service.
    void simulatedAircraftOnTheApronStandsJustAboveTheGround_data() {
        QTest::addColumn<int>("aircraft");
        for (int i = 0; i < 3; ++i) QTest::addRow("aircraft %d", i) << i;
    }
    void simulatedAircraftOnTheApronStandsJustAboveTheGround() {
        QFETCH(int, aircraft);
        CurlHttpGetter http(quickOptions());
        SqlElevationTable table(central_->connection(), 0);
        Decoding console(&table, &http, service_->port());
        boxsim::FlightModel model(aircraft, demo::terrainFeet);
        int fixes = 0;
        for (int second = 0; second < 600; ++second) {
            const boxsim::Sample& s = model.advance(1.0);
            if (s.phase == QLatin1String("take-off roll")) break;
            if (!s.fix) continue;
            console.gpsFix(boxsim::gpsRecord(s));
            QVERIFY2(console.state.heightAgl >= 0 && console.state.heightAgl <= 10,
                     qPrintable(QStringLiteral("%1 (%2): %3 ft above the ground")
                                    .arg(boxsim::gpsRecord(s), s.phase)
                                    .arg(console.state.heightAgl)));
            ++fixes;
        }
        QVERIFY(fixes > 10);
    }
};

ORVANE_REGISTER_TEST(DemoGroundTest)
#include "test_demo_ground.moc"
