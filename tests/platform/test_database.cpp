// The data-access layer on real SQLite databases (and once through ODBC): schema
// files attached by name, named parameters, results held whole, the Db2
// built-ins, and error messages without the password.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "Database.h"
#include "tests.h"

using namespace orvane;

namespace {

// Each test database is a folder of that name under the given folder. A password is set even on
// these SQLite connections so that scrubbed error text can be checked.
ConnectionParams sqlite(const QString& folder, const QString& name) {
    ConnectionParams p;
    p.driver = QStringLiteral("QSQLITE");
    p.sqliteFolder = folder;
    p.database = name;
    p.password = QStringLiteral("pa55-word");
    return p;
}

// This creates root/name and one empty "<schema>.sqlite" file for each name from
// Database::schemas(), because open refuses a database folder that does not exist. A failing
// QVERIFY here returns only from this helper.
void makeFolder(const QString& root, const QString& name) {
    QDir().mkpath(root + '/' + name);
    for (const QString& schema : Database::schemas()) {
        QFile f(root + '/' + name + '/' + schema + QStringLiteral(".sqlite"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

}  // namespace

class DatabaseLayerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The Database is built in initTestCase, after its folder and schema files exist.
    std::unique_ptr<Database> db_;

    // The expression is wrapped as "SELECT … AS V" and column V of the first row is returned; the
    // built-in tests run through this helper.
    QVariant scalar(const QString& expression) {
        Query q(*db_, {QStringLiteral("SELECT ") + expression + QStringLiteral(" AS V")});
        q.open();
        return q.field(QStringLiteral("V"));
    }

private slots:
    void initTestCase() {
        makeFolder(dir_.path(), QStringLiteral("DB_T"));
        db_ = std::make_unique<Database>(QStringLiteral("test"));
        db_->setParams(sqlite(dir_.path(), QStringLiteral("DB_T")));
        // The script makes one table in each of three schemas, and each table lands in that
        // schema's own file.
        db_->executeScript(QStringLiteral(
            "CREATE TABLE ANA.PLANE (MARCHE VARCHAR(10), SEATS INTEGER);\n"
            "CREATE TABLE ETL.MSG (T TIMESTAMP, MARCHE VARCHAR(10), TXT VARCHAR(40));\n"
            "CREATE TABLE MAIN.LOGIN (USER_EMAIL VARCHAR(40));\n"));
        // The placeholders :marche and :Seats differ in case from the names passed to setParam, so
        // parameter names must match without regard to case.
        Query insert(
            *db_,
            {QStringLiteral("INSERT INTO ANA.PLANE (MARCHE, SEATS) VALUES (:marche, :Seats)")});
        // This inserts five rows, I-AAA0 to I-AAA4, with 1 to 5 seats; execute returns the number
        // of rows affected.
        for (int i = 0; i < 5; ++i) {
            insert.setParam(QStringLiteral("MARCHE"), QStringLiteral("I-AAA%1").arg(i));
            insert.setParam(QStringLiteral("SEATS"), i + 1);
            QCOMPARE(insert.execute(), 1);
        }
    }

    // Opening ANA.sqlite on its own through plain Qt shows that ANA.PLANE was written into that
    // schema's file.
    void schemasLiveInTheirOwnFiles() {
        QSqlDatabase plain =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        plain.setDatabaseName(dir_.path() + QStringLiteral("/DB_T/ANA.sqlite"));
        QVERIFY(plain.open());
        QVERIFY(plain.tables().contains(QStringLiteral("PLANE")));
        plain.close();
        plain = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    }

    // The query text is given as several lines, ending with a semicolon.
    void resultsAreHeldWhole() {
        Query q(*db_, {QStringLiteral("SELECT MARCHE, SEATS"), QStringLiteral("FROM ANA.PLANE"),
                       QStringLiteral("WHERE SEATS >= :MIN"), QStringLiteral("ORDER BY MARCHE;")});
        // The parameter name "min" matches the placeholder :MIN.
        q.setParam(QStringLiteral("min"), 2);
        q.open();
        // SEATS >= 2 keeps four rows, I-AAA1 to I-AAA4, and the first of them is current as record
        // 1.
        QCOMPARE(q.recordCount(), 4);
        QCOMPARE(q.recNo(), 1);
        QCOMPARE(q.field(QStringLiteral("marche")).toString(), QStringLiteral("I-AAA1"));
        // A record number past the end is clamped to the last record, here 4.
        q.setRecNo(99);
        QCOMPARE(q.recNo(), 4);
        // Stepping past the last row sets eof but leaves that row current, so its fields stay
        // readable.
        q.next();
        QVERIFY(q.eof());
        QCOMPARE(q.field(QStringLiteral("SEATS")).toInt(), 5);  // the last row stays current
        // Record 2 is I-AAA2 with 3 seats, and moving there clears eof.
        q.setRecNo(2);
        QVERIFY(!q.eof());
        QCOMPARE(q.field(QStringLiteral("SEATS")).toInt(), 3);
        // Asking for a column the result lacks throws DatabaseError instead of returning an empty
        // value.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.field(QStringLiteral("NOPE")));
        // Opening again with a new value reruns the query: no row has 9 seats or more, so eof is
        // true at once.
        q.setParam(QStringLiteral("MIN"), 9);
        q.open();
        QCOMPARE(q.recordCount(), 0);
        QVERIFY(q.eof());
    }

    // Each named parameter becomes "?" and its name is collected upper-cased, in order of
    // appearance. Colons inside string literals (even with doubled quotes), inside quoted
    // identifiers, inside comments and in a "::" cast are not parameters.
    void namedParameters_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "WHERE A=:a AND B = :B_2"
                               << "WHERE A=? AND B = ?" << QStringList{"A", "B_2"};
        QTest::newRow("literal") << "WHERE T='12:30' AND X=:X"
                                 << "WHERE T='12:30' AND X=?" << QStringList{"X"};
        QTest::newRow("quoted literal") << "WHERE T='it''s :no' OR Y=:Y"
                                        << "WHERE T='it''s :no' OR Y=?" << QStringList{"Y"};
        QTest::newRow("quoted name") << "SELECT \":A\" FROM T WHERE Z=:z"
                                     << "SELECT \":A\" FROM T WHERE Z=?" << QStringList{"Z"};
        QTest::newRow("comments") << "SELECT 1 -- :C\n/* :D */ WHERE E=:E"
                                  << "SELECT 1 -- :C\n/* :D */ WHERE E=?" << QStringList{"E"};
        QTest::newRow("double colon") << "SELECT X::INT"
                                      << "SELECT X::INT" << QStringList{};
    }

    void namedParameters() {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        QStringList found;
        QCOMPARE(positionalSql(sql, &found), positional);
        QCOMPARE(found, names);
    }

    // A placeholder that was never given a value makes open throw.
    void aParameterWithoutValueIsAnError() {
        Query q(*db_, {QStringLiteral("SELECT * FROM ANA.PLANE WHERE MARCHE=:MARCHE")});
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
    }

    // The UTC date-time is stored as "YYYY-MM-DD HH:MM:SS" text, so a BETWEEN over text bounds
    // finds it, and dateTimeField turns it back into the same UTC value.
    void dateTimesTravelAsText() {
        Query insert(
            *db_, {QStringLiteral("INSERT INTO ETL.MSG (T, MARCHE, TXT) VALUES (:T, 'I-X', 'a')")});
        const QDateTime t(QDate(2024, 7, 5), QTime(14, 35, 27), Qt::UTC);
        insert.setParam(QStringLiteral("T"), t);
        insert.execute();
        Query q(*db_, {QStringLiteral("SELECT T FROM ETL.MSG WHERE T BETWEEN :A AND :B")});
        q.setParam(QStringLiteral("A"), QStringLiteral("2024-07-05 14:35:27"));
        q.setParam(QStringLiteral("B"), QStringLiteral("2024-07-05 14:35:27"));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.field(QStringLiteral("T")).toString(), QStringLiteral("2024-07-05 14:35:27"));
        QCOMPARE(q.dateTimeField(QStringLiteral("T")), t);
    }

    // An invalid expected QDateTime marks text that toDateTime must reject.
    void dateTimeTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");  // invalid: no date-time
        const QDateTime t(QDate(2024, 7, 5), QTime(14, 35, 27), Qt::UTC);
        QTest::newRow("as SQLite stores it") << "2024-07-05 14:35:27" << t;
        QTest::newRow("with T") << "2024-07-05T14:35:27" << t;
        QTest::newRow("blanks around") << " 2024-07-05 14:35:27 " << t;
        QTest::newRow("milliseconds") << "2024-07-05 14:35:27.250" << t.addMSecs(250);
        QTest::newRow("date alone") << "2024-07-05" << QDateTime(t.date(), QTime(0, 0), Qt::UTC);
        QTest::newRow("no such day") << "2024-02-30 10:00:00" << QDateTime();
        QTest::newRow("no such hour") << "2024-07-05 24:00:00" << QDateTime();
        QTest::newRow("a sign in the year") << "+024-07-05 14:35:27" << QDateTime();
        QTest::newRow("not a date-time") << "yesterday" << QDateTime();
    }

    // Only validity is compared for rejected text; accepted text must give the same instant,
    // marked as UTC.
    void dateTimeTexts() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime read = Query::toDateTime(text);
        QCOMPARE(read.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(read, expected);
            QCOMPARE(read.timeSpec(), Qt::UTC);
        }
    }

    // These Db2 functions must also work on the SQLite connection, with Db2's results.
    void db2BuiltIns_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("DAY") << "DAY('2024-07-05 14:35:27')" << QVariant(5);
        QTest::newRow("MONTH") << "MONTH('2024-07-05 14:35:27')" << QVariant(7);
        QTest::newRow("YEAR of a date") << "YEAR('1900-01-01')" << QVariant(1900);
        QTest::newRow("YEAR of NULL") << "YEAR(NULL)" << QVariant();
        QTest::newRow("date-time pattern")
            << "VARCHAR_FORMAT('2024-07-05 04:05:06', 'DD/MM/YYYY HH24:MI')"
            << QVariant("05/07/2024 04:05");
        // The pattern '999.99' yields 7 characters: one for the sign, three integer digits, the
        // point and two decimals. So 5.5 becomes "   5.50", -123.456 rounds to "-123.46", and a
        // value too wide for the pattern fills all 7 places with '#'.
        QTest::newRow("number pattern") << "VARCHAR_FORMAT(5.5, '999.99')" << QVariant("   5.50");
        QTest::newRow("negative number")
            << "VARCHAR_FORMAT(-123.456, '999.99')" << QVariant("-123.46");
        QTest::newRow("number too wide")
            << "VARCHAR_FORMAT(1234.5, '999.99')" << QVariant("#######");
        QTest::newRow("LPAD") << "LPAD(5, 2, '0')" << QVariant("05");
        QTest::newRow("LPAD cuts") << "LPAD('abc', 2, '0')" << QVariant("ab");
        // 95 MOD 60 is 35 as an integer, and 95/60 divides to 1, so together they print 95 minutes
        // as "1:35".
        QTest::newRow("MOD stays whole") << "MOD(95, 60)" << QVariant(35);
        QTest::newRow("minutes as h:mm")
            << "(95/60)||':'||LPAD(MOD(95,60),2,'0')" << QVariant("1:35");
        // The smallest 64-bit integer MOD -1 must give 0, whether it is written as a literal or
        // computed.
        QTest::newRow("MOD of the smallest integer by -1")
            << "MOD(-9223372036854775808, -1)" << QVariant(0);
        QTest::newRow("MOD of the smallest integer by -1, computed")
            << "MOD(-9223372036854775807 - 1, -1)" << QVariant(0);
        // MOD takes the dividend's sign: -7 MOD 3 is -1.
        QTest::newRow("MOD keeps the dividend's sign") << "MOD(-7, 3)" << QVariant(-1);
        // A zero divisor, a text argument and infinity (SQLite reads 1e999 as infinity) all give
        // NULL instead of an error.
        QTest::newRow("MOD by zero") << "MOD(5, 0)" << QVariant();
        QTest::newRow("MOD by zero, decimal") << "MOD(5.5, 0.0)" << QVariant();
        QTest::newRow("MOD of a decimal") << "MOD(7.5, 2)" << QVariant("1.5");
        QTest::newRow("MOD of a text") << "MOD('abc', 3)" << QVariant();
        QTest::newRow("MOD of infinity") << "MOD(1e999, 3)" << QVariant();
        // A negative length gives empty text.
        QTest::newRow("LPAD below zero") << "LPAD('abc', -5, '0')" << QVariant("");
        // A length of 32672 is accepted and filled from the repeated pad text; 32673 is refused in
        // the next test.
        QTest::newRow("LPAD at the longest") << "LENGTH(LPAD('', 32672, 'xy'))" << QVariant(32672);
        QTest::newRow("CHR") << "'a'||CHR(13)||'b'" << QVariant("a\rb");
        QTest::newRow("UPPER beyond ASCII")
            << "UPPER('pilota@città.it')" << QVariant("PILOTA@CITTÀ.IT");
    }

    // NULL-ness is compared first, then the text form. An integer expectation also requires the
    // result to be a 64-bit integer.
    void db2BuiltIns() {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        const QVariant v = scalar(expression);
        QCOMPARE(v.isNull(), expected.isNull());
        if (!expected.isNull()) QCOMPARE(v.toString(), expected.toString());
        if (expected.typeId() == QMetaType::Int) QCOMPARE(v.typeId(), QMetaType::LongLong);
    }

    // 4294967298 is 2^32 + 2, which would look like a length of 2 if cut to 32 bits, so the check
    // must see the full value.
    void lpadRefusesALengthBeyondTheLongestText_data() {
        QTest::addColumn<QString>("expression");
        QTest::newRow("one more") << "LPAD('a', 32673, '0')";
        QTest::newRow("wraps in 32 bits") << "LPAD('abc', 4294967298, '0')";
        QTest::newRow("largest integer") << "LPAD('a', 9223372036854775807)";
    }

    void lpadRefusesALengthBeyondTheLongestText() {
        QFETCH(QString, expression);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, scalar(expression));
    }

    // Opening a database whose folder is missing throws an error naming it and does not create the
    // folder.
    void missingDatabaseIsAnErrorNotANewFile() {
        Database db(QStringLiteral("missing"));
        db.setParams(sqlite(dir_.path(), QStringLiteral("DB_NONE")));
        try {
            db.open();
            QFAIL("opened a database that does not exist");
        } catch (const DatabaseError& e) {
            QVERIFY(e.message().contains(QStringLiteral("DB_NONE")));
        }
        QVERIFY(!QDir(dir_.path() + QStringLiteral("/DB_NONE")).exists());
    }

    // A database file that others may read is warned of in the database log
    // category, once, and opened all the same.
    void looseDatabaseFilesAreReported_data() {
        QTest::addColumn<bool>("others");
        QTest::newRow("readable by everyone") << true;
        QTest::newRow("owner only") << false;
    }
    // Only the MAIN file gets group and other read access, which is mode 644. The expected warning
    // names that file and suggests chmod 600; in the owner-only case any "database file" warning
    // fails the test.
    void looseDatabaseFilesAreReported() {
        QFETCH(bool, others);
        const QString name = others ? QStringLiteral("DB_LOOSE") : QStringLiteral("DB_OWNER");
        makeFolder(dir_.path(), name);
        for (const QString& schema : Database::schemas()) {
            QVERIFY(QFile::setPermissions(
                dir_.path() + '/' + name + '/' + schema + QStringLiteral(".sqlite"),
                QFile::ReadOwner | QFile::WriteOwner |
                    (others && schema == QLatin1String("MAIN") ? QFile::ReadGroup | QFile::ReadOther
                                                               : QFile::Permissions())));
        }
        const QRegularExpression warning(QStringLiteral("database file .*/") + name +
                                         QStringLiteral("/MAIN\\.sqlite .*mode 644.*chmod 600"));
        const QRegularExpression anyWarning(QStringLiteral("database file"));
        if (others)
            QTest::ignoreMessage(QtWarningMsg, warning);
        else
            QTest::failOnWarning(anyWarning);
        // A second Database on the same files must not warn again, so the first open ends with
        // failOnWarning installed.
        for (int i = 0; i < 2; ++i) {
            Database db(QStringLiteral("loose"));
            db.setParams(sqlite(dir_.path(), name));
            db.open();
            QVERIFY(db.isOpen());
            QTest::failOnWarning(anyWarning);  // not again
        }
    }

    // Names that are empty, are "..", or hold a path separator are refused when the database is
    // opened.
    void databaseNameMustBeAPlainName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../DB_T";
        QTest::newRow("absolute") << "/tmp/DB_T";
        QTest::newRow("dots") << "..";
        QTest::newRow("empty") << "";
    }

    void databaseNameMustBeAPlainName() {
        QFETCH(QString, name);
        Database db(QStringLiteral("name"));
        // The folder is DB_T itself, so "../DB_T" would reach the real DB_T folder if the name
        // were accepted.
        db.setParams(sqlite(dir_.path() + QStringLiteral("/DB_T"), name));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open());
    }

    // Values containing ';' or '}' are wrapped in braces with '}' doubled, so neither the user nor
    // the password can add keys. The database name loses its surrounding blanks.
    void db2ConnectionStringQuotesValues() {
        ConnectionParams p;
        p.odbcDriver = QStringLiteral("IBM DB2 ODBC DRIVER");
        p.server = QStringLiteral("db.example");
        p.port = QStringLiteral("50000");
        p.database = QStringLiteral(" DB_USER ");
        p.user = QStringLiteral("pilot;PWD=x");
        p.password = QStringLiteral("p}w;d");
        QCOMPARE(Database::db2ConnectionString(p),
                 QStringLiteral(
                     "DRIVER={IBM DB2 ODBC DRIVER};DATABASE=DB_USER;HOSTNAME=db.example;PORT=50000;"
                     "PROTOCOL=TCPIP;UID={pilot;PWD=x};PWD={p}}w;d};"));
        Database db(QStringLiteral("scrub"));
        db.setParams(p);
        // scrub replaces the password's text with "****" wherever it appears in a message.
        QCOMPARE(db.scrub(QStringLiteral("login p}w;d refused")),
                 QStringLiteral("login **** refused"));
    }

    // The test is skipped when Qt has no ODBC driver, and again below when no SQLite ODBC driver
    // is registered.
    void odbcPathRunsNamedParameters() {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) QSKIP("no Qt ODBC driver");
        const QString file = dir_.path() + QStringLiteral("/odbc.sqlite");
        {
            QSqlDatabase seed =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            seed.setDatabaseName(file);
            QVERIFY(seed.open());
            QSqlQuery(seed).exec(QStringLiteral("CREATE TABLE ANAAERO (MARCHE TEXT, SIM_SN TEXT)"));
            QSqlQuery(seed).exec(QStringLiteral(
                "INSERT INTO ANAAERO VALUES ('I-B', 'N'), ('I-A', 'N'), ('I-S', 'S')"));
            seed.close();
        }
        // The seed connection is removed only after its handle has left scope.
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));
        Database db(QStringLiteral("odbc"));
        ConnectionParams p;
        p.driver = QStringLiteral("QODBC");
        p.odbcConnection = QStringLiteral("DRIVER={SQLite3};Database=%1").arg(file);
        db.setParams(p);
        try {
            db.open();
        } catch (const DatabaseError& e) {
            QSKIP(qPrintable(QStringLiteral("SQLite ODBC driver not registered: ") + e.message()));
        }
        Query q(
            db,
            {QStringLiteral("SELECT MARCHE FROM ANAAERO WHERE SIM_SN = :SIM ORDER BY MARCHE;")});
        // The ODBC path also turns :SIM into a positional parameter, matched without regard to
        // case.
        q.setParam(QStringLiteral("sim"), QStringLiteral("N"));
        q.open();
        // Two planes have 'N'; ordered by MARCHE, I-A comes first.
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.field(QStringLiteral("MARCHE")).toString(), QStringLiteral("I-A"));
    }
};

ORVANE_REGISTER_TEST(DatabaseLayerTest)
#include "test_database.moc"
