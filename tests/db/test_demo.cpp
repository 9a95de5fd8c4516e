// The schema and the demo databases: the recorded flight holds what a box sends
// from take-off to landing, and the queries the console runs, as they are
// written, find the demo's rows on SQLite. Every box the demo flies, recorded or
// simulated live, keeps the slip ball in the middle on the runway.

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <numeric>
#include <optional>

#include "BoxMessages.h"
#include "DatabaseSetup.h"
#include "DemoData.h"
#include "FlightModel.h"
#include "PasswordCheck.h"
#include "Settings.h"
#include "SqlAlarmLimitSource.h"
#include "tests.h"

using namespace orvane;

namespace {

// kStart is given to simulateFlight; kNow, a day later, is given to fillUser and buildArchive and
// picks the day of the broadcast query.
const QDateTime kStart(QDate(2024, 7, 4), QTime(9, 30, 0), Qt::UTC);
const QDateTime kNow(QDate(2024, 7, 5), QTime(11, 0, 0), Qt::UTC);

// An attitude record ("6") or a GPS fix ("7") as the box sent it, with the
// seconds since the box came on and whether the aircraft stood on the ground.
struct BoxReport {
    // Seconds since the box came on; recorded reports count them from boxOn, simulated ones from
    // the first tick.
    double seconds = 0;
    bool onGround = true;
    QChar subCode;
    // The raw payload text: a comma list for fixes and a 27-column fixed record for attitude.
    QString value;
};
using BoxReports = QVector<BoxReport>;

// A run on the ground faster than any taxi, from its first fix to its last, with
// the accelerations of the attitude records sent on it, read by column as the
// console reads them: x in 14-18 (the slip ball's field), y in 9-13.
struct RunwayRoll {
    // Times and ground speeds of the first and last fixes of the roll, in seconds and knots.
    double firstSeconds = 0, lastSeconds = 0;
    double firstSpeedKt = 0, lastSpeedKt = 0;
    QVector<double> x, y;

    // The change of ground speed in G, from the fixes at its ends.
    double speedChangeG() const {
        // Knots times 0.514444 give m/s, divided by the elapsed time and by 9.80665 m/s² to give
        // G. Example: 20 kt to 60 kt in 10 s is 40 × 0.514444 / 10 / 9.80665 ≈ 0.210 G.
        return (lastSpeedKt - firstSpeedKt) * 0.514444 / (lastSeconds - firstSeconds) / 9.80665;
    }
};

// Walks the reports in order. A roll opens at the first on-ground fix at 20 kt or more, grows with
// each further such fix, and closes at the first fix that is airborne or slower. A roll still open
// when the reports end is not returned.
QVector<RunwayRoll> runwayRolls(const BoxReports& reports) {
    constexpr double kAboveTaxiKt = 20;
    QVector<RunwayRoll> rolls;
    std::optional<RunwayRoll> roll;
    for (const BoxReport& r : reports) {
        if (r.subCode == QLatin1Char('7')) {
            const QStringList f = r.value.split(QLatin1Char(','));
            // Fixes without six fields, or whose sixth field is not 1, are skipped and neither
            // open nor close a roll.
            if (f.size() != 6 || f[5] != QLatin1String("1")) continue;
            const double speed = f[3].toDouble();
            if (r.onGround && speed >= kAboveTaxiKt) {
                if (!roll) {
                    roll = RunwayRoll();
                    roll->firstSeconds = r.seconds;
                    roll->firstSpeedKt = speed;
                }
                roll->lastSeconds = r.seconds;
                roll->lastSpeedKt = speed;
            } else if (roll) {
                rolls.append(*roll);
                roll.reset();
            }
        } else if (roll && r.onGround && r.value.size() == 27) {
            roll->x.append(r.value.mid(13, 5).toDouble());
            roll->y.append(r.value.mid(8, 5).toDouble());
        }
    }
    return rolls;
}

// Callers pass only rolls with at least five samples, so values is never empty here.
double meanAbsolute(const QVector<double>& values) {
    double sum = 0;
    for (double v : values) sum += std::abs(v);
    return sum / values.size();
}

double mean(const QVector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// The live demo's box: the simulator's first flight and the next take-off, one
// attitude record and one fix every half second.
BoxReports simulatedReports() {
    // Without a terrain the ground is flat at 400 ft, the antenna 3 ft above it.
    constexpr double kAntennaOnGroundFt = 403;
    // Each tick advances the model half a second, so 2600 ticks cover 1300 s.
    boxsim::FlightModel model;
    BoxReports reports;
    for (int tick = 1; tick <= 2 * 1300; ++tick) {
        const boxsim::Sample& s = model.advance(0.5);
        // The small epsilon keeps a sample at exactly 403 ft counted as on the ground despite
        // rounding.
        const bool onGround = s.altitudeFt < kAntennaOnGroundFt + 1e-6;
        reports.append({tick * 0.5, onGround, QLatin1Char('6'), boxsim::attitudeRecord(s)});
        reports.append({tick * 0.5, onGround, QLatin1Char('7'), boxsim::gpsRecord(s)});
    }
    return reports;
}

// Keeps only channel N attitude and fix messages. The filter guarantees a non-empty subtopic, so
// subtopic[0] is valid.
BoxReports recordedReports(const demo::DemoFlight& flight) {
    BoxReports reports;
    for (const demo::RecordedMessage& m : flight.messages) {
        if (m.channel != QLatin1String("N") ||
            (m.subtopic != QLatin1String("6") && m.subtopic != QLatin1String("7")))
            continue;
        // Messages at the take-off or landing instant itself count as on the ground.
        const bool onGround = m.time <= flight.takeoff || m.time >= flight.landing;
        reports.append({double(flight.boxOn.secsTo(m.time)), onGround, m.subtopic[0], m.payload});
    }
    return reports;
}

}  // namespace

// Needed so QTest::addColumn and QFETCH can carry BoxReports.
Q_DECLARE_METATYPE(BoxReports)

class DemoDatabasesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Filled once in initTestCase and read by every test; the databases live in dir_ for the whole
    // run.
    demo::DemoFlight flight_;
    std::unique_ptr<Database> central_;
    std::unique_ptr<Database> user_;

private slots:
    // Each database file is created before a connection is pointed at it, and filled only after
    // its parameters are set.
    void initTestCase() {
        flight_ = demo::simulateFlight(QStringLiteral("I-ORVA"), kStart);
        dbsetup::createSqliteDatabase(dir_.path(), QStringLiteral("DB_TARVIK"),
                                      dbsetup::Kind::Central);
        dbsetup::createSqliteDatabase(dir_.path(), QStringLiteral("DB_DEMO"), dbsetup::Kind::User);
        central_ = std::make_unique<Database>(QStringLiteral("central"));
        central_->setParams(dbsetup::sqliteParams(dir_.path(), QStringLiteral("DB_TARVIK")));
        user_ = std::make_unique<Database>(QStringLiteral("user"));
        user_->setParams(dbsetup::sqliteParams(dir_.path(), QStringLiteral("DB_DEMO")));
        demo::fillCentral(*central_, flight_);
        demo::fillUser(*user_, flight_, kNow);
    }

    void flightRunsFromTakeoffToLanding() {
        // The events must come in the order box on, engine start, take-off, landing, engine stop,
        // box off, with more than 20 minutes airborne.
        QVERIFY(flight_.boxOn < flight_.engineStart);
        QVERIFY(flight_.engineStart < flight_.takeoff);
        QVERIFY(flight_.takeoff.secsTo(flight_.landing) > 20 * 60);
        QVERIFY(flight_.landing < flight_.engineStop);
        QVERIFY(flight_.engineStop < flight_.boxOff);
        QVERIFY(flight_.messages.size() > 3000);
        QCOMPARE(flight_.messages.first().payload, QStringLiteral("1"));  // the box links first
        // The recording ends with a channel Z message whose payload is "0".
        QCOMPARE(flight_.messages.last().channel, QStringLiteral("Z"));
        QCOMPARE(flight_.messages.last().payload, QStringLiteral("0"));
    }

    void everyKindOfMessage() {
        QSet<QString> kinds;
        for (const demo::RecordedMessage& m : flight_.messages)
            kinds.insert(m.channel + m.subtopic);
        // Each listed channel plus subtopic must occur at least once in the recording.
        for (const char* kind : {"N0", "N1", "N2", "N6", "N7", "N8", "N9", "NV", "T", "S", "Z", "W",
                                 "R", "E", "O", "SATELLITE"})
            QVERIFY2(kinds.contains(QString::fromLatin1(kind)), kind);
    }

    void messagesHaveTheBoxFormats() {
        // Five numbers with fixed decimal counts, then a 0 or 1 flag.
        static const QRegularExpression gpsRecord(QStringLiteral(
            "^-?\\d+\\.\\d{6},-?\\d+\\.\\d{6},-?\\d+\\.\\d,\\d+\\.\\d,\\d+\\.\\d,[01]$"));
        // Attitude: pitch and roll whole in 4 columns, y, x, z decimals in 5, turn whole in 4.
        static const QRegularExpression whole(QStringLiteral("^ *-?\\d+$"));
        auto attitudeFields = [](const QString& r) {
            bool ok[3];
            r.mid(8, 5).toDouble(&ok[0]);
            r.mid(13, 5).toDouble(&ok[1]);
            r.mid(18, 5).toDouble(&ok[2]);
            return whole.match(r.mid(0, 4)).hasMatch() && whole.match(r.mid(4, 4)).hasMatch() &&
                   ok[0] && ok[1] && ok[2] && whole.match(r.mid(23, 4)).hasMatch();
        };
        QSet<QString> cells;
        for (const demo::ElevationCell& c : flight_.elevations)
            cells.insert(c.latitudeKey + ',' + c.longitudeKey);
        QDateTime previous = flight_.boxOn;
        double highest = 0;
        for (const demo::RecordedMessage& m : flight_.messages) {
            // Message times never go back and never precede boxOn.
            QVERIFY(m.time >= previous);
            previous = m.time;
            // NOT-VALID payloads are exempt from every format check.
            if (m.payload == QLatin1String("NOT-VALID")) continue;
            const QString kind = m.channel + m.subtopic;
            if (kind == QLatin1String("N7")) {
                QVERIFY2(gpsRecord.match(m.payload).hasMatch(), qPrintable(m.payload));
                const QStringList f = m.payload.split(',');
                // Only fixes flagged 1 must lie on a known elevation cell and count toward the
                // highest value.
                if (f[5] == QLatin1String("1")) {
                    QVERIFY(
                        cells.contains(demo::elevationKey(f[0]) + ',' + demo::elevationKey(f[1])));
                    highest = std::max(highest, f[2].toDouble());
                }
            } else if (kind == QLatin1String("N6")) {
                QCOMPARE(m.payload.size(), 27);
                QVERIFY2(attitudeFields(m.payload), qPrintable(m.payload));
            } else if (kind == QLatin1String("T")) {
                QCOMPARE(m.payload, m.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            } else if (kind == QLatin1String("N9")) {
                QCOMPARE(m.payload.split(',').size(), 2);
            }
        }
        // The highest third field of any valid fix must exceed 4000.
        QVERIFY(highest > 4000);
    }

    // On the take-off and the landing roll the slip ball (the x field) stays in the
    // middle while the y field follows the change of ground speed: the box's
    // forward acceleration is not its sideways one.
    void runwayRollsLeaveTheSlipBallInTheMiddle_data() {
        // One row for the live simulator, one for the recorded flight, and one per archive
        // recording.
        QTest::addColumn<BoxReports>("reports");
        QTest::newRow("simulator") << simulatedReports();
        QTest::newRow("yesterday's recording") << recordedReports(flight_);
        for (const demo::DemoFlight& f : demo::buildArchive(flight_, kNow).recordings)
            QTest::newRow(qPrintable(QStringLiteral("archive recording of ") +
                                     f.boxOn.date().toString(Qt::ISODate)))
                << recordedReports(f);
    }
    void runwayRollsLeaveTheSlipBallInTheMiddle() {
        QFETCH(BoxReports, reports);
        const QVector<RunwayRoll> rolls = runwayRolls(reports);
        // The first two rolls are taken as the take-off roll and the landing roll, in that order.
        QVERIFY(rolls.size() >= 2);
        for (int i = 0; i < 2; ++i) {
            const RunwayRoll& roll = rolls[i];
            const char* name = i == 0 ? "take-off roll" : "landing roll";
            QVERIFY2(roll.x.size() >= 5, name);
            const double speedChange = roll.speedChangeG();
            // The take-off roll must gain speed and the landing roll lose it, each by more than
            // 0.08 G.
            QVERIFY2(i == 0 ? speedChange > 0.08 : speedChange < -0.08, name);
            // x must average within 0.03 G of zero whatever the speed change.
            QVERIFY2(meanAbsolute(roll.x) < 0.03,
                     qPrintable(QStringLiteral("%1: the slip ball is %2 G off the middle on "
                                               "average while the ground speed changes by %3 G")
                                    .arg(QLatin1String(name))
                                    .arg(meanAbsolute(roll.x), 0, 'f', 3)
                                    .arg(speedChange, 0, 'f', 3)));
            // The y field's mean must match the speed change computed from the fixes to within
            // 0.03 G.
            QVERIFY2(std::abs(mean(roll.y) - speedChange) < 0.03,
                     qPrintable(QStringLiteral("%1: the y field averages %2 G while the ground "
                                               "speed changes by %3 G")
                                    .arg(QLatin1String(name))
                                    .arg(mean(roll.y), 0, 'f', 3)
                                    .arg(speedChange, 0, 'f', 3)));
        }
    }

    void aircraftListQuery() {
        // Simulator and glider aircraft are left out; the expected list is in MARCHE order.
        Query q(*user_, {QStringLiteral("SELECT MARCHE"), QStringLiteral("FROM ANA.ANAAERO"),
                         QStringLiteral("WHERE SIM_SN = 'N' AND GLIDERSN = 'N'"),
                         QStringLiteral("ORDER BY MARCHE;")});
        q.open();
        QStringList listed;
        for (; !q.eof(); q.next()) listed << q.field(QStringLiteral("MARCHE")).toString();
        QCOMPARE(listed, (QStringList{"I-KLVN", "I-ORVA", "I-ORVB"}));
    }

    void broadcastHistoryOfTheDay() {
        Query q(*user_,
                {"SELECT *", "FROM ETL.ETL_MQTT_MESSAGE", "WHERE", "DAY(DATETIME_MESSAGE) = :DAY",
                 "AND MONTH(DATETIME_MESSAGE) = :MONTH", "AND YEAR(DATETIME_MESSAGE) = :YEAR",
                 "AND MQTT_CHANNEL  = 'B'", "ORDER BY DATETIME_MESSAGE;"});
        // The day, month and year of kNow select the broadcasts written by fillUser for that day.
        q.setParam(QStringLiteral("DAY"), kNow.date().day());
        q.setParam(QStringLiteral("MONTH"), kNow.date().month());
        q.setParam(QStringLiteral("YEAR"), kNow.date().year());
        q.open();
        QCOMPARE(q.recordCount(), 4);
        // The last row by DATETIME_MESSAGE must carry the payload "$1".
        q.last();
        QCOMPARE(q.field(QStringLiteral("PAYLOAD_ALFA")).toString(), QStringLiteral("$1"));
    }

    void selectedFlightMessages() {
        Query q(*user_, {"SELECT *", "FROM ETL.ETL_MQTT_MESSAGE",
                         "WHERE DATETIME_MESSAGE BETWEEN :DATE_START AND :DATE_END",
                         "AND MARCHE=:MARCHE", "ORDER BY DATETIME_MESSAGE, MQTT_MESSAGE_ID;"});
        // Bounds are passed as text in "yyyy-MM-dd HH:mm:ss" form, the same form for both ends.
        q.setParam(QStringLiteral("DATE_START"),
                   flight_.boxOn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.setParam(QStringLiteral("DATE_END"),
                   flight_.boxOff.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.setParam(QStringLiteral("MARCHE"), QStringLiteral("I-ORVA"));
        q.open();
        // One row per recorded message. The row current right after open is the first one, at
        // boxOn on channel Z.
        QCOMPARE(q.recordCount(), flight_.messages.size());
        QCOMPARE(q.dateTimeField(QStringLiteral("DATETIME_MESSAGE")), flight_.boxOn);
        QCOMPARE(q.field(QStringLiteral("MQTT_CHANNEL")).toString(), QStringLiteral("Z"));
    }

    void pagesAndFlightLog() {
        Query qp(*user_, {"SELECT *", "FROM ETL.ETL_PAGES", "WHERE MARCHE=:MARCHE",
                          "AND date(DATETIME_OPEN_PAGE)=:DT"});
        qp.setParam(QStringLiteral("MARCHE"), QStringLiteral("I-ORVA"));
        // The date is passed as a QDate and compared with date() of the stored timestamp.
        qp.setParam(QStringLiteral("DT"), kStart.date());
        qp.open();
        QCOMPARE(qp.recordCount(), 1);

        // The console's flight log text, with its Db2 functions, run unchanged on the SQLite demo
        // database.
        const QStringList q1Lines{
            "SELECT L.*,",
            "(SELECT DESCTIPOVOLO FROM BASE.TABTIPOVOLO WHERE CODTIPOVOLO=L.CODTIPOVOLO) "
            "FLIGHT_TYPE_X,",
            "(SELECT FASE_VOLO FROM BASE.TABTIPOVOLO WHERE CODTIPOVOLO=L.CODTIPOVOLO) FASE_VOLO_X,",
            "(SELECT TRIM(RAGSOC1) FROM ANA.ANACLI WHERE CODCF=L.CODCF_PILOT_01) ||chr(13)||",
            "CASE (SELECT 1 FROM ANA.ANACLI WHERE CODCF=L.CODCF_PILOT_02)",
            "WHEN 1 THEN (SELECT TRIM(RAGSOC1) FROM ANA.ANACLI WHERE CODCF=L.CODCF_PILOT_02)",
            "ELSE  '' END PILOTS_X,",
            "(SELECT MPSN FROM ANA.ANAAERO WHERE MARCHE=L.MARCHE) MPSN_X,",
            "(duty_01||chr(13)||duty_02 ) DUTY_X,",
            "CASE LAG(YEAR(DATETIME_ENGINE_STOP),1) OVER(ORDER BY DATETIME_LANDING )",
            "WHEN 1900 THEN ''",
            "ELSE VARCHAR_FORMAT(DATETIME_ENGINE_START, 'DD/MM/YYYY HH24:MI') END "
            "DATETIME_ENGINE_START_X,",
            "CASE YEAR(DATETIME_ENGINE_STOP)",
            "WHEN 1900 THEN ''",
            "ELSE VARCHAR_FORMAT(DATETIME_ENGINE_STOP, 'DD/MM/YYYY HH24:MI') END "
            "DATETIME_ENGINE_STOP_X,",
            "(TRIM(DEPARTURE)||CHR(13)||TRIM(ARRIVAL)) LOCATION_X,",
            "VARCHAR_FORMAT(DATETIME_TAKEOFF, 'DD/MM/YYYY "
            "HH24:MI')||chr(13)||VARCHAR_FORMAT(DATETIME_LANDING, "
            "'DD/MM/YYYY HH24:MI') DATETIME_FLIGHT,",
            "CASE ROT_OR_PAX",
            "WHEN 0 THEN 'R'",
            "WHEN 1 THEN 'P'",
            "END ROT_OR_PAX_X,",
            "CAST(STICK_TIME AS VARCHAR(7)) ||CHR(13)||",
            "((",
            "CASE IS_ENGINE_RUNNING",
            "WHEN 0 THEN CAST(BLOCK_TIME AS VARCHAR(7))",
            "ELSE '' END )) ELAPSED_X,",
            "L.FADEC_FLIGHT_NUMBER FLIGHT_NUMBER_X,",
            "('Engine 1: '|| VARCHAR_FORMAT(PARAM1,'999.99')||' / "
            "'||VARCHAR_FORMAT(PARAM2,'999.99')||' / "
            "'||VARCHAR_FORMAT(PARAM3,'999.99')||CHR(13)||",
            "'Engine 2: '|| VARCHAR_FORMAT(PARAM4,'999.99')||' / "
            "'||VARCHAR_FORMAT(PARAM5,'999.99')||' / "
            "'||VARCHAR_FORMAT(PARAM6,'999.99')",
            ") PARAM_X",
            "FROM ETL.ETL_FLIGHT_LOG L",
            "WHERE (ETL_PAGE_ID =:FROM_ID)",
            "AND MARCHE=:REGISTRATION",
            "ORDER BY DATETIME_ENGINE_START DESC,DATETIME_TAKEOFF DESC,DATETIME_LANDING "
            "DESC,DATETIME_ENGINE_STOP "
            "DESC"};
        Query q1(*user_, q1Lines);
        // The page id comes from the row qp is on, tying the log to the page opened on kStart's
        // date.
        q1.setParam(QStringLiteral("FROM_ID"), qp.field(QStringLiteral("ETL_PAGE_ID")).toInt());
        q1.setParam(QStringLiteral("REGISTRATION"), QStringLiteral("I-ORVA"));
        q1.open();
        QCOMPARE(q1.recordCount(), 1);
        QCOMPARE(q1.field(QStringLiteral("FLIGHT_TYPE_X")).toString(),
                 QStringLiteral("Training flight"));
        QCOMPARE(q1.field(QStringLiteral("PILOTS_X")).toString(),
                 QStringLiteral("Rossi Mario\rBianchi Lucia"));
        QCOMPARE(q1.field(QStringLiteral("DATETIME_FLIGHT")).toString(),
                 flight_.takeoff.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + '\r' +
                     flight_.landing.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        QCOMPARE(q1.field(QStringLiteral("ROT_OR_PAX_X")).toString(), QStringLiteral("P"));
        // Each VARCHAR_FORMAT with '999.99' yields seven characters padded on the left, so 97.50
        // becomes "  97.50" and 712.40 becomes " 712.40".
        QVERIFY(q1.field(QStringLiteral("PARAM_X"))
                    .toString()
                    .startsWith(QStringLiteral("Engine 1:   97.50 /   88.25 /  712.40\r")));
    }

    void flightHistoryWithItsSqliteTwin() {
        // Db2's duration arithmetic and row limit have no SQLite form: both texts
        // stand side by side and the connection picks its own.
        const QStringList db2{
            "SELECT",
            "DATA_ORA_DECOLLO AS min_datetime,",
            "DATA_ORA_ATTERRAGGIO AS max_datetime,",
            "APT_TAKEOFF,APT_LANDING",
            ",TIMESTAMPDIFF(4,DATA_ORA_ATTERRAGGIO-DATA_ORA_DECOLLO) MIN_ELAPSED",
            ", ( TIMESTAMPDIFF(4,DATA_ORA_ATTERRAGGIO-DATA_ORA_DECOLLO)/60)||':'||",
            "LPAD(MOD( TIMESTAMPDIFF(4,DATA_ORA_ATTERRAGGIO-DATA_ORA_DECOLLO),60),2,'0') "
            "FLIGHTIME_X",
            "FROM ETL.VOLI",
            "WHERE MARCHE = :MARCA_P",
            "ORDER BY DATA_ORA_DECOLLO DESC",
            "FETCH FIRST 50 ROWS ONLY"};
        // The SQLite text replaces each TIMESTAMPDIFF with a difference of strftime('%s') seconds
        // divided by 60, and FETCH FIRST with LIMIT 50.
        QStringList sqlite = db2;
        const QString minutes = QStringLiteral(
            "((strftime('%s',DATA_ORA_ATTERRAGGIO)-strftime('%s',DATA_ORA_DECOLLO))/60)");
        for (QString& line : sqlite)
            line.replace(QStringLiteral("TIMESTAMPDIFF(4,DATA_ORA_ATTERRAGGIO-DATA_ORA_DECOLLO)"),
                         minutes);
        sqlite.last() = QStringLiteral("LIMIT 50");
        // Query is given both texts and uses the one matching its connection.
        Query q(*user_, db2, sqlite);
        q.setParam(QStringLiteral("MARCA_P"), QStringLiteral("I-ORVA"));
        q.open();
        QVERIFY(q.recordCount() > 1);
        // Under DESC order the first row is the latest take-off, which must be flight_'s.
        QCOMPARE(q.dateTimeField(QStringLiteral("min_datetime")), flight_.takeoff);
        const qint64 m = flight_.takeoff.secsTo(flight_.landing) / 60;
        QCOMPARE(q.field(QStringLiteral("MIN_ELAPSED")).toLongLong(), m);
        QCOMPARE(q.field(QStringLiteral("FLIGHTIME_X")).toString(),
                 QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0')));
    }

    void alarmLimitsAndElevations() {
        SqlAlarmLimitSource limits(user_->connection());
        // I-ORVA has exactly one alarm limit row and I-KLVN none.
        QCOMPARE(limits.rowsFor(QStringLiteral("I-ORVA")).size(), 1);
        QCOMPARE(limits.rowsFor(QStringLiteral("I-KLVN")).size(), 0);

        Query elev(*central_,
                   {"SELECT * FROM ETL.ELEV", "WHERE LATIT=:LATIT", "AND LONGIT=:LONGIT   "});
        for (const demo::ElevationCell& cell : flight_.elevations) {
            // The same query is reopened for each cell with new parameters and must find exactly
            // one row with that cell's feet.
            elev.setParam(QStringLiteral("LATIT"), cell.latitudeKey.toDouble());
            elev.setParam(QStringLiteral("LONGIT"), cell.longitudeKey.toDouble());
            elev.open();
            QCOMPARE(elev.recordCount(), 1);
            QCOMPARE(elev.field(QStringLiteral("ELEV")).toInt(), cell.feet);
        }
    }

    void demoLoginIsHashed() {
        // UPPER on the stored email makes the match case-insensitive against "DEMO".
        Query q(*central_, {"SELECT *", "FROM MAIN.LOGIN", "WHERE UPPER(USER_EMAIL)=:USER_EMAIL"});
        q.setParam(QStringLiteral("USER_EMAIL"), QStringLiteral("DEMO"));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        const QString stored = q.field(QStringLiteral("USER_PASSWORD")).toString();
        // An argon2id encoded hash, not the password, must be stored, and password::matches must
        // accept the demo password against it.
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(password::matches(stored, QString::fromLatin1(demo::kDemoPassword)));
    }

    void toolWritesSettingsAndDatabasesOnce() {
        QTemporaryDir home;
        // The cfg folder does not exist yet, so the tool must create it.
        const QString settings = home.filePath(QStringLiteral("cfg/orvane.ini"));
        const QString folder = home.filePath(QStringLiteral("data"));
        QProcess tool;
        tool.start(QStringLiteral(ORVANE_DEMO_DB_TOOL),
                   {QStringLiteral("--settings"), settings, QStringLiteral("--write-settings"),
                    QStringLiteral("--folder"), folder});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        // The settings file must be readable by neither group nor others.
        QCOMPARE(QFile::permissions(settings) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QCOMPARE(Settings::load(settings).sqliteFolder, folder);
        QVERIFY(QFile::exists(folder + QStringLiteral("/DB_DEMO/ETL.sqlite")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/DB_TARVIK/MAIN.sqlite")));
        // Read before the second start, so this holds only the first run's output, which must not
        // contain the demo password.
        const QByteArray firstOutput = tool.readAllStandardOutput();
        QVERIFY(!firstOutput.contains(demo::kDemoPassword));
        // Every file the tool writes is its owner's only, and so are the folders
        // that hold the databases.
        const QFile::Permissions ownerFile =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        const QFile::Permissions ownerFolder = ownerFile | QFile::ExeOwner | QFile::ExeUser;
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int written = 0;
        while (files.hasNext()) {
            const QString file = files.next();
            QVERIFY2(QFile::permissions(file) == ownerFile, qPrintable(file));
            ++written;
        }
        // Counts hidden files too; at least nine written files are expected.
        QVERIFY(written >= 9);
        for (const QString& sub :
             {QString(), QStringLiteral("/DB_DEMO"), QStringLiteral("/DB_TARVIK")})
            QVERIFY2(QFile::permissions(folder + sub) == ownerFolder, qPrintable(folder + sub));

        // Given only the settings, the second run takes its folder from them and must report the
        // databases as present.
        tool.start(QStringLiteral(ORVANE_DEMO_DB_TOOL), {QStringLiteral("--settings"), settings});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(tool.readAllStandardOutput().contains("present"));
    }
};

ORVANE_REGISTER_TEST(DemoDatabasesTest)
#include "test_demo.moc"
