// The aircraft's alarm limits read from a real SQLite BASE.BOX_ALARM, and
// loadAlarmLimits over them.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "SqlAlarmLimitSource.h"
#include "TelemetryDecoder.h"
#include "tests.h"

using namespace orvane;

namespace {

// Records what loadAlarmLimits shows and how often it lets the window system run.
class RecordingView : public NullTelemetryView {
public:
    // Each message box is recorded as "kind|heading|text", so a box with an empty heading reads
    // "warning||…" and loadAlarms can compare the whole list against one expected string.
    QStringList boxes;
    // loadAlarmLimits is expected to call processEvents exactly once per load, whether or not the
    // limits were found, so loadAlarms checks this count is 1.
    int eventRounds = 0;
    void messageBox(BoxKind kind, const QString& heading, const QString& text) override {
        boxes << QStringLiteral("%1|%2|%3").arg(QLatin1String(boxKindName(kind)), heading, text);
    }
    void processEvents() override { ++eventRounds; }
};

// Any failing setup statement ends the whole run through qFatal, printing the SQL and the driver's
// error, because later slots depend on every row being present.
void exec(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Limits i+1 + tenths, so every column has its own value.
QString insertRow(const QString& registration, const QString& nulls = QString()) {
    // The values follow AlarmLimit order, and limit i gets i+1.5: index 0 gets 1.5 and index 13
    // gets 14.5. A column named in the comma-separated nulls list gets NULL instead. With no list,
    // split yields a single empty name, which matches no column.
    QStringList values;
    for (int i = 0; i < kAlarmLimitCount; ++i) {
        const QString name = QLatin1String(alarmLimitName(static_cast<AlarmLimit>(i)));
        values << (nulls.split(QChar(',')).contains(name) ? QStringLiteral("NULL")
                                                          : QString::number(i + 1.5));
    }
    // The column names are listed in the same AlarmLimit order as the values, so each value
    // reaches its column by name even though CREATE TABLE declares them in another order.
    QStringList columns;
    for (int i = 0; i < kAlarmLimitCount; ++i)
        columns << QLatin1String(alarmLimitName(static_cast<AlarmLimit>(i)));
    // The registration is pasted into the SQL as a quoted literal. The registrations used here
    // contain no quote.
    return QStringLiteral("INSERT INTO BASE.BOX_ALARM (MARCHE, %1) VALUES ('%2', %3)")
        .arg(columns.join(QChar(',')), registration, values.join(QChar(',')));
}

}  // namespace

// All slots share one SQLite connection whose main file has BASE.db attached under the schema name
// BASE, so the "BASE.BOX_ALARM" table name resolves.
class AlarmLimitTableTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // This is the named connection "alarm-limits", and cleanupTestCase removes it again.
    QSqlDatabase db_;

private slots:
    // The path of the attached file is bound as a parameter, not pasted into the ATTACH statement.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alarm-limits"));
        db_.setDatabaseName(dir_.filePath(QStringLiteral("main.db")));
        QVERIFY(db_.open());
        QSqlQuery attach(db_);
        QVERIFY(attach.prepare(QStringLiteral("ATTACH DATABASE :file AS BASE")));
        attach.bindValue(QStringLiteral(":file"), dir_.filePath(QStringLiteral("BASE.db")));
        QVERIFY2(attach.exec(), qPrintable(attach.lastError().text()));
        // Columns in another order than the limits, and one the program does not use.
        exec(db_, QStringLiteral(
                      "CREATE TABLE BASE.BOX_ALARM (ID INTEGER PRIMARY KEY, ALTITUDE_MAX DOUBLE, "
                      "HEIGHT_MIN DOUBLE, ROLL_MAX DOUBLE, PITCH_MAX DOUBLE, VSI_MAX DOUBLE, "
                      "IAS_MAX DOUBLE, GTOT_MAX DOUBLE, GTOT_MIN DOUBLE, TINT_MAX DOUBLE, "
                      "TINT_MIN DOUBLE, ICC_MAX DOUBLE, ICC_MIN DOUBLE, VCC_MAX DOUBLE, "
                      "VCC_MIN DOUBLE, MARCHE VARCHAR(20) NOT NULL)"));
        // I-ONE has a single row, which fixes the expected values used by readsColumnsByName and
        // loadAlarms.
        exec(db_, insertRow(QStringLiteral("I-ONE")));
        // I-TWO is inserted twice, giving the duplicate case that rowCounts counts as 2 and that
        // loadAlarmLimits rejects.
        exec(db_, insertRow(QStringLiteral("I-TWO")));
        exec(db_, insertRow(QStringLiteral("I-TWO")));
        // I-NULL leaves three minimums NULL, while all its maximums keep their values.
        exec(db_, insertRow(QStringLiteral("I-NULL"), QStringLiteral("VCC_MIN,ICC_MIN,TINT_MIN")));
    }

    // The handle is closed and replaced with an empty one before removeDatabase, so no
    // QSqlDatabase still refers to the connection when it is removed.
    void cleanupTestCase() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("alarm-limits"));
    }

    // Each column lands in its own limit, whatever the table's column order.
    void readsColumnsByName() {
        // Every one of the kAlarmLimitCount limits must carry the value insertRow gave its column
        // and be marked present.
        SqlAlarmLimitSource source(db_);
        const QVector<AlarmLimits> rows = source.rowsFor(QStringLiteral("I-ONE"));
        QCOMPARE(rows.size(), 1);
        for (int i = 0; i < kAlarmLimitCount; ++i) {
            QCOMPARE(rows[0].value[i], i + 1.5);
            QVERIFY(rows[0].present[i]);
        }
    }

    // rowsFor returns every matching row as it is stored, with no trimming and no check for
    // duplicates.
    void rowCounts_data() {
        QTest::addColumn<QString>("registration");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << "I-NONE" << 0;
        QTest::newRow("two") << "I-TWO" << 2;
        // Surrounding blanks find nothing, because rowsFor matches the text exactly and leaves
        // trimming to its caller.
        QTest::newRow("blanks are the caller's to trim") << " I-ONE " << 0;
        // If the registration were pasted into the SQL, the OR clause would match every row; zero
        // rows shows it is passed as a bound value.
        QTest::newRow("quote stays a value") << "I-ONE' OR '1'='1" << 0;
    }
    void rowCounts() {
        QFETCH(QString, registration);
        QFETCH(int, rows);
        SqlAlarmLimitSource source(db_);
        QCOMPARE(source.rowsFor(registration).size(), rows);
    }

    // NULL columns give present flags of false, which has() reports, while their neighbours keep
    // their values.
    void nullColumnsAreNotPresent() {
        SqlAlarmLimitSource source(db_);
        const QVector<AlarmLimits> rows = source.rowsFor(QStringLiteral("I-NULL"));
        QCOMPARE(rows.size(), 1);
        QVERIFY(!rows[0].has(AlarmLimit::VccMin));
        QVERIFY(!rows[0].has(AlarmLimit::IccMin));
        QVERIFY(!rows[0].has(AlarmLimit::TintMin));
        QVERIFY(rows[0].has(AlarmLimit::VccMax));
        // The value 2.5 is i+1.5 with i equal to 1, the position of VccMax in AlarmLimit order.
        QCOMPARE(rows[0][AlarmLimit::VccMax], 2.5);
    }

    // This in-memory database has no BOX_ALARM table, so the query fails, and the thrown
    // runtime_error text must name the table.
    void failingQueryThrowsDriverMessage() {
        QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(bare.open());
        {
            SqlAlarmLimitSource source(bare);
            try {
                source.rowsFor(QStringLiteral("I-ONE"));
                QFAIL("no error for a missing table");
            } catch (const std::runtime_error& e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("BOX_ALARM")),
                         e.what());
            }
        }
        bare.close();
        bare = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    }

    // loadAlarmLimits: exactly one row of the trimmed registration loads the limits;
    // no row or two give the warning with the registration as passed and keep
    // the earlier limits.
    void loadAlarms_data() {
        QTest::addColumn<QString>("registration");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("vccMax");
        // The value 2.5 comes from I-ONE's row, while 99.0 is the prefilled value that a failed
        // load leaves in place.
        QTest::newRow("one row") << "I-ONE" << true << "" << 2.5;
        // Blanks and tabs around the registration are trimmed before the lookup, so the row is
        // still found.
        QTest::newRow("blanks around") << "  I-ONE\t" << true << "" << 2.5;
        QTest::newRow("none") << "I-NONE" << false << "warning||Alarm data for I-NONE not present."
                              << 99.0;
        // The warning shows the registration exactly as passed, blanks included, even though the
        // lookup used the trimmed text.
        QTest::newRow("none, blanks shown")
            << " I-NONE  " << false << "warning||Alarm data for  I-NONE   not present." << 99.0;
        // Two rows count the same as none: the warning is shown and alarmDataPresent becomes
        // false.
        QTest::newRow("two rows") << "I-TWO" << false
                                  << "warning||Alarm data for I-TWO not present." << 99.0;
        QTest::newRow("empty") << "" << false << "warning||Alarm data for  not present." << 99.0;
    }
    void loadAlarms() {
        QFETCH(QString, registration);
        QFETCH(bool, present);
        QFETCH(QString, box);
        QFETCH(double, vccMax);
        // The state starts as present with every limit at 99, so a failed load can be told apart
        // from a load that overwrote the limits.
        TelemetryState state;
        state.alarmDataPresent = true;
        state.limits.value.fill(99.0);
        RecordingView view;
        SqlAlarmLimitSource source(db_);
        DecoderServices services;
        services.alarms = &source;
        TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("it_IT")), services);

        decoder.loadAlarmLimits(registration);
        QCOMPARE(state.alarmDataPresent, present);
        // Either no box at all or exactly the one expected warning may be shown.
        QCOMPARE(view.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(state.limits[AlarmLimit::VccMax], vccMax);
        QCOMPARE(view.eventRounds, 1);
    }

    // A row with NULL minimums: the maximums still raise alarms, the minimums never.
    void loadedNullLimitsAreSkipped() {
        TelemetryState state;
        RecordingView view;
        SqlAlarmLimitSource source(db_);
        DecoderServices services;
        services.alarms = &source;
        TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("en_US")), services);
        decoder.loadAlarmLimits(QStringLiteral("I-NULL"));
        QVERIFY(state.alarmDataPresent);
        // A reading of -1000 lies below any minimum that could have been loaded, so no alarm here
        // shows that the NULL VccMin is skipped.
        decoder.checkAlarm(u"-1000", AlarmParameter::SupplyVoltage);
        QVERIFY(!state.isSet(AlarmFlag::VccAlarm));
        // A reading of 2.6 exceeds I-NULL's VccMax of 2.5, so the maximum still raises the alarm.
        decoder.checkAlarm(u"2.6", AlarmParameter::SupplyVoltage);
        QVERIFY(state.isSet(AlarmFlag::VccAlarm));
    }

    // A database failure leaves loadAlarmLimits for the caller's error display, with
    // the earlier load's state untouched.
    void loadFailureReachesCaller() {
        // This database lacks BOX_ALARM, so rowsFor throws inside loadAlarmLimits.
        QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare2"));
        bare.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(bare.open());
        {
            TelemetryState state;
            state.alarmDataPresent = true;
            RecordingView view;
            SqlAlarmLimitSource source(bare);
            DecoderServices services;
            services.alarms = &source;
            TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("it_IT")), services);
            // The exception passes out of loadAlarmLimits unchanged instead of being turned into a
            // message box.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     decoder.loadAlarmLimits(QStringLiteral("I-ONE")));
            // The earlier load's alarmDataPresent survives, and the view shows nothing.
            QVERIFY(state.alarmDataPresent);
            QVERIFY(view.boxes.isEmpty());
        }
        bare.close();
        bare = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bare2"));
    }
};

ORVANE_REGISTER_TEST(AlarmLimitTableTest)
#include "test_alarm_limits.moc"
