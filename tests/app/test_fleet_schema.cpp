// The widths of the fleet tables: the Db2 and SQLite schemas declare the same
// widths, the managers keep to them, and a new SQLite database refuses a text
// wider than its column as Db2 does.

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "DatabaseSetup.h"
#include "Fixture.h"
#include "FleetQueries.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// Every text column of `table` with its declared width; `checks` receives the
// width each CHECK constraint of the column holds it to.
QMap<QString, int> textWidths(const QString& script, const QString& table,
                              QMap<QString, int>* checks = nullptr) {
    // The table's block runs from its CREATE TABLE line to the first ");" after it, so the column
    // pattern sees only that table's columns and not same-named columns of other tables.
    const int start =
        script.indexOf(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" ("));
    const int end = script.indexOf(QStringLiteral(");"), start);
    // Matches an indented line of the form name CHAR(n) or name VARCHAR(n); the third capture is
    // the rest of the line, where an inline CHECK may follow, e.g. "  MARCHE VARCHAR(10) CHECK
    // (length(CAST(MARCHE AS BLOB)) <= 10)," gives MARCHE with width 10.
    static const QRegularExpression column(
        QStringLiteral("^\\s+(\\w+)\\s+(?:VAR)?CHAR\\((\\d+)\\)(.*)$"),
        QRegularExpression::MultilineOption);
    // Casting to BLOB makes SQLite's length() count bytes rather than characters, which is what
    // the "eleven bytes" data row relies on.
    static const QRegularExpression check(
        QStringLiteral("CHECK \\(length\\(CAST\\((\\w+) AS BLOB\\)\\) <= (\\d+)\\)"));
    QMap<QString, int> widths;
    auto it = column.globalMatch(script.mid(start, end - start));
    while (it.hasNext()) {
        const auto m = it.next();
        widths.insert(m.captured(1), m.captured(2).toInt());
        const auto c = check.match(m.captured(3));
        // A CHECK counts only when it names the same column as the line it sits on, so a column
        // without its own check is missing from `checks`.
        if (checks && c.hasMatch() && c.captured(1) == m.captured(1))
            checks->insert(m.captured(1), c.captured(2).toInt());
    }
    return widths;
}

}  // namespace

class FleetSchemaTest : public QObject {
    Q_OBJECT

    DataFolder data_;

private slots:
    // Table names are written schema-qualified, exactly as they appear after CREATE TABLE in the
    // scripts.
    void schemasAgreeOnTheWidths_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("aircraft") << "ANA.ANAAERO";
        QTest::newRow("alarm limits") << "BASE.BOX_ALARM";
    }

    void schemasAgreeOnTheWidths() {
        QFETCH(QString, table);
        using dbsetup::Dialect;
        using dbsetup::Kind;
        QMap<QString, int> checks;
        const auto sqlite =
            textWidths(dbsetup::schemaScript(Kind::User, Dialect::Sqlite), table, &checks);
        const auto db2 = textWidths(dbsetup::schemaScript(Kind::User, Dialect::Db2), table);
        // An empty map would make both following comparisons pass without checking anything.
        QVERIFY(!db2.isEmpty());
        QCOMPARE(sqlite, db2);
        // Every SQLite text column must carry a byte-length CHECK equal to its declared width; a
        // missing or different check makes this map differ from the Db2 widths.
        QCOMPARE(checks, db2);
        // Ties the managers' registration width to the width both schemas declare for MARCHE.
        QCOMPARE(db2.value(QStringLiteral("MARCHE")), fleetsql::kRegistrationWidth);
    }

    void newDatabaseRefusesWiderTexts_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<bool>("accepted");
        const QString aircraft = QStringLiteral("INSERT INTO ANA.ANAAERO (MARCHE) VALUES (?)");
        const QString limits = QStringLiteral("INSERT INTO BASE.BOX_ALARM (MARCHE) VALUES (?)");
        // "I-ABCDEFGH" is ten characters; the next row adds an eleventh; the row after is ten
        // characters, but its last one takes two bytes in UTF-8, so it is eleven bytes and
        // refused.
        QTest::newRow("aircraft, ten") << aircraft << "I-ABCDEFGH" << true;
        QTest::newRow("aircraft, eleven") << aircraft << "I-ABCDEFGHI" << false;
        QTest::newRow("aircraft, eleven bytes") << aircraft << "I-ABCDEFG\u00c8" << false;
        QTest::newRow("limits, ten") << limits << "I-ABCDEFGH" << true;
        QTest::newRow("limits, eleven") << limits << "I-ABCDEFGHI" << false;
    }

    void newDatabaseRefusesWiderTexts() {
        QFETCH(QString, statement);
        QFETCH(QString, registration);
        QFETCH(bool, accepted);
        // Each data row calls createUser under the same name and closes the database at its end.
        Database& db = data_.createUser(QStringLiteral("DB_WIDTHS"));
        QSqlQuery q(db.connection());
        q.prepare(statement);
        q.addBindValue(registration);
        QCOMPARE(q.exec(), accepted);
        // A refusal must come from a CHECK constraint, so a statement failing for another reason
        // does not pass as refused; the full error is printed if it does not.
        if (!accepted)
            QVERIFY2(q.lastError().databaseText().contains(QStringLiteral("CHECK constraint")),
                     qPrintable(q.lastError().text()));
        db.close();
    }
};

ORVANE_REGISTER_TEST(FleetSchemaTest)
#include "test_fleet_schema.moc"
