// time_flight_selection: how long the flight selection and search windows hold the
// operator on the demo archive (SQLite), and the query plans SQLite picks.
//   time_flight_selection [--entries N] [--typed] [--shots DIR]
//   --entries N   flight-log entries on one extra page (500)
//   --typed       also types a filter of 10,002 characters key by key (some seconds)
//   --shots DIR   also saves pictures of both windows in DIR, in the program's style
// Builds the demo databases with their archive in a temporary folder, then times
// each step five times and prints the best and the median in milliseconds.

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "ArchiveWorld.h"
#include "FlightQueries.h"
#include "FlightSearchDialog.h"
#include "FlightSelectionDialog.h"
#include "RecordGrid.h"
#include "Style.h"

using namespace orvane;

namespace {

// Runs the step the given number of times, 5 by default, and prints the fastest time and the
// median in milliseconds; with 5 runs the median is the third after sorting, at index 5 / 2 = 2.
void timeIt(const char* what, const std::function<void()>& run, int times = 5) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        // nsecsElapsed divided by 1e6 keeps fractions of a millisecond.
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-58s best %8.1f ms   median %8.1f ms\n", what, ms.front(), ms[ms.size() / 2]);
}

// Prints the query plan SQLite chooses for a statement with named parameters, or the error if it
// cannot be prepared.
void plan(Database& db, const char* what, const QString& sql) {
    QStringList names;
    QString text = positionalSql(sql, &names);
    if (text.trimmed().endsWith(QLatin1Char(';'))) text = text.trimmed().chopped(1);
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + text);
    // One placeholder value "x" is bound for each name gathered in names; the value only lets the
    // statement run under EXPLAIN QUERY PLAN and has no meaning.
    for (int i = 0; i < names.size(); ++i) q.addBindValue(QStringLiteral("x"));
    if (!q.exec()) {
        std::printf("%s: %s\n", what, qPrintable(q.lastError().text()));
        return;
    }
    std::printf("\n%s\n", what);
    while (q.next()) std::printf("  %s\n", qPrintable(q.value(3).toString()));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int extraEntries = 500;
    // Index 0 is the program itself, so the option counts only from index 1, and it needs a
    // following value; a value that is not a number gives toInt() 0 entries.
    const int at = QCoreApplication::arguments().indexOf(QStringLiteral("--entries"));
    if (at > 0 && at + 1 < argc) extraEntries = QCoreApplication::arguments().at(at + 1).toInt();

    QElapsedTimer build;
    build.start();
    // The time printed below covers this first call of archiveWorld(), which the caption reports
    // as building the demo databases and archive.
    tests::ArchiveWorld& w = tests::archiveWorld();
    Database& db = *w.user;
    std::printf("demo user database with its archive built in %.1f s\n\n",
                build.nsecsElapsed() / 1e9);

    // One page with many entries, for the flights list.
    {
        QSqlDatabase c = db.connection();
        // The page and all its copied entries go in under one transaction, committed once at the
        // end.
        c.transaction();
        Query page(db,
                   {QStringLiteral("INSERT INTO ETL.ETL_PAGES (ETL_PAGE_ID, MARCHE, "
                                   "DATETIME_OPEN_PAGE, DATETIME_CLOSE_PAGE, IS_OPEN, "
                                   "LOGIN_PAGE_OPEN) VALUES (9999, 'I-ORVA', "
                                   "'2024-06-01 06:00:00', '2024-06-30 20:00:00', 'N', 'demo')")});
        page.execute();
        QSqlQuery copy(c);
        for (int i = 0; i < extraEntries; ++i) {
            // Each pass copies one existing I-ORVA entry from the other pages onto page 9999; the
            // offset cycles through 0 to 149, so i = 151 copies the entry at offset 1, and an
            // offset past the last entry selects nothing and inserts nothing.
            copy.exec(
                QStringLiteral(
                    "INSERT INTO ETL.ETL_FLIGHT_LOG (ETL_PAGE_ID, MARCHE, CODTIPOVOLO, "
                    "CODCF_PILOT_01, CODCF_PILOT_02, duty_01, duty_02, DATETIME_ENGINE_START, "
                    "DATETIME_ENGINE_STOP, DATETIME_TAKEOFF, DATETIME_LANDING, DEPARTURE, "
                    "ARRIVAL, ROT_OR_PAX, STICK_TIME, BLOCK_TIME, IS_ENGINE_RUNNING, "
                    "FADEC_FLIGHT_NUMBER, PARAM1, PARAM2, PARAM3, PARAM4, PARAM5, PARAM6, "
                    "NUM_ROT_OR_PAX, LANDINGS, INTERNAL_FLIGHT_NUMBER) SELECT 9999, MARCHE, "
                    "CODTIPOVOLO, CODCF_PILOT_01, CODCF_PILOT_02, duty_01, duty_02, "
                    "DATETIME_ENGINE_START, DATETIME_ENGINE_STOP, DATETIME_TAKEOFF, "
                    "DATETIME_LANDING, DEPARTURE, ARRIVAL, ROT_OR_PAX, STICK_TIME, "
                    "BLOCK_TIME, IS_ENGINE_RUNNING, FADEC_FLIGHT_NUMBER, PARAM1, PARAM2, "
                    "PARAM3, PARAM4, PARAM5, PARAM6, NUM_ROT_OR_PAX, LANDINGS, "
                    "INTERNAL_FLIGHT_NUMBER FROM ETL.ETL_FLIGHT_LOG WHERE MARCHE='I-ORVA' "
                    "AND ETL_PAGE_ID <> 9999 LIMIT 1 OFFSET %1")
                    .arg(i % 150));
        }
        c.commit();
    }

    // The recording with the most messages; on a tie max_element keeps the first one.
    const demo::DemoFlight& longest =
        *std::max_element(w.archive.recordings.begin(), w.archive.recordings.end(),
                          [](const demo::DemoFlight& a, const demo::DemoFlight& b) {
                              return a.messages.size() < b.messages.size();
                          });

    // The windows' lambdas capture this variable by reference, so whatever it holds when they call
    // is the aircraft they use.
    QString aircraft = QStringLiteral("I-ORVA");
    auto selection = std::make_unique<FlightSelectionDialog>(db, [&] { return aircraft; });
    FlightSearchDialog search(db, [&] { return aircraft; });
    selection->attachSearch(search);

    // Times repeated shows of one window; the next step times a new window each run, and its
    // destruction at the end of the lambda counts too.
    timeIt("selection window: show (every show)", [&] {
        selection->show();
        QCoreApplication::processEvents();
        selection->hide();
    });
    timeIt("selection window: create and first show", [&] {
        auto fresh = std::make_unique<FlightSelectionDialog>(db, [&] { return aircraft; });
        fresh->show();
        QCoreApplication::processEvents();
    });

    selection->show();
    auto* pages = selection->findChild<RecordGrid*>(QStringLiteral("pageGrid"));
    auto* flights = selection->findChild<RecordGrid*>(QStringLiteral("flightsGrid"));
    auto* pageDate = selection->findChild<QDateEdit*>(QStringLiteral("pageDateEdit"));
    const demo::ArchivePage& day = w.pageOfRecording(0);
    // Sets the day of the first recording's page and calls onPageDateLeft directly, in place of
    // leaving the date field.
    timeIt("pages of a day (query and list)", [&] {
        pageDate->setDate(day.open.date());
        selection->onPageDateLeft();
    });
    // Relies on the previous step having listed that day's pages, so row 0 exists.
    timeIt("entries of a demo page (query and flights list)", [&] {
        pages->setCurrentVisibleRow(0);
        selection->onPageActivated();
    });
    const QString bigCaption =
        QStringLiteral("entries of a page of %1 flights (query and flights list)")
            .arg(extraEntries);
    timeIt(qPrintable(bigCaption), [&] {
        // 2024-06-01 is the day page 9999 opens, so its entries come from the copies inserted
        // above.
        pageDate->setDate(QDate(2024, 6, 1));
        selection->onPageDateLeft();
        pages->setCurrentVisibleRow(0);
        selection->onPageActivated();
        QCoreApplication::processEvents();
    });
    std::printf("  (%d rows listed)\n", flights->visibleRowCount());
    // Setting then clearing the filter leaves each run starting from the unfiltered list.
    timeIt("filter bar on that list (\"%Rossi%\" on the crew)", [&] {
        flights->setFilter(QStringLiteral("PILOTS_X"), QStringLiteral("%Rossi%"));
        flights->setFilter(QStringLiteral("PILOTS_X"), QString());
    });
    // 10,000 "%" and "00" on the take-off and landing times, pasted at once and typed
    // key by key in the filter bar; the typed figures are per key.
    auto* takeoffFilter = flights->findChild<QLineEdit*>(QStringLiteral("filter_DATETIME_FLIGHT"));
    // 10,000 "%" plus "00" is the 10,002 characters the --typed option names.
    const QString longPattern = QString(10000, QLatin1Char('%')) + QStringLiteral("00");
    timeIt("filter: 10,000 \"%\" + \"00\" pasted", [&] {
        takeoffFilter->clear();
        // Inserting the whole text makes it a single edit, as a paste would be.
        takeoffFilter->insert(longPattern);
    });
    std::printf("  (%d rows shown)\n", flights->visibleRowCount());
    takeoffFilter->clear();
    takeoffFilter->setFocus();
    if (QCoreApplication::arguments().contains(QStringLiteral("--typed"))) {
        std::vector<double> keys;
        // Each key is timed on its own, so the figures printed are per key, not for the whole
        // pattern.
        for (const QChar c : longPattern) {
            QElapsedTimer t;
            t.start();
            QTest::keyClick(takeoffFilter, c.toLatin1());
            keys.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(keys.begin(), keys.end());
        // With 10,002 keys the median is at index 5,001 and the 99th percentile at index 10,002 *
        // 99 / 100 = 9,901 after sorting.
        std::printf("%-58s median %6.2f ms   99th %6.2f ms   slowest %6.2f ms\n",
                    "filter: 10,000 \"%\" + \"00\" typed, one key", keys[keys.size() / 2],
                    keys[keys.size() * 99 / 100], keys.back());
        std::printf("  (%d rows shown, %lld characters typed)\n", flights->visibleRowCount(),
                    static_cast<long long>(takeoffFilter->text().size()));
    }
    // Leaves the filter empty for the steps and pictures that follow.
    takeoffFilter->clear();

    timeIt("search window: show with the latest 50 of I-ORVA", [&] {
        search.show();
        QCoreApplication::processEvents();
        search.close();
    });
    timeIt("search window: range over the whole archive", [&] {
        search.show();
        // The range from 2000 to 2100 covers every take-off date in the demo archive, as the
        // caption states.
        search.setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
        search.onSearchClicked();
        search.close();
    });

    // A query object of its own on the same database, timed apart from the windows.
    FlightSelectionQueries queries(db);
    const QString from = sqlDateTimeText(longest.boxOn);
    const QString to = sqlDateTimeText(longest.boxOff);
    timeIt("messages of the long flight: open (all rows fetched)", [&] {
        // Closing first makes every run open the messages anew instead of finding them open.
        queries.messages().close();
        queries.openMessages(longest.registration, from, to);
    });
    std::printf("  (%d rows)\n", queries.messages().recordCount());
    timeIt("long flight through the time-limit action", [&] {
        selection->show();
        // Goes through the window's time-limit path with the long flight's box-on and box-off
        // times.
        selection->takeFlight(longest.boxOn, longest.boxOff);
    });
    std::printf("  (%d rows)\n", selection->selectedMessages().recordCount());

    const int shotsAt = QCoreApplication::arguments().indexOf(QStringLiteral("--shots"));
    if (shotsAt > 0 && shotsAt + 1 < argc) {
        const QString dir = QCoreApplication::arguments().at(shotsAt + 1);
        // The program's style is applied only here, after every timing, so the figures above are
        // taken without it.
        applyStyle(app);
        selection->setWindowTitle(QStringLiteral("Orvane - Select Flight for I-ORVA"));
        selection->setActionCaption(QStringLiteral("Replay"));
        selection->show();
        selection->findChild<QRadioButton*>(QStringLiteral("fromEtlRadio"))->click();
        pageDate->setDate(w.pageWithHotTurnaround().open.date());
        pages->setCurrentVisibleRow(0);
        selection->onPageActivated();
        flights->setCurrentVisibleRow(1);
        // The short wait lets pending paint and layout events run before the window is grabbed.
        QTest::qWait(200);
        selection->grab().save(dir + QStringLiteral("/flight-selection.png"));
        search.show();
        QTest::qWait(200);
        search.grab().save(dir + QStringLiteral("/flight-search.png"));
        search.close();
    }

    // Each statement's lines are joined into one text before its plan is asked for.
    plan(db, "messages of an interval", flightsql::selectedMessages().join('\n'));
    plan(db, "pages of a day", flightsql::pagesOfDay().join('\n'));
    plan(db, "entries of a page", flightsql::pageEntriesSqlite().join('\n'));
    plan(db, "latest 50 flights", flightsql::lastFlightsSqlite().join('\n'));
    plan(db, "flights of a range of take-off dates", flightsql::flightsInRangeSqlite().join('\n'));
    return 0;
}
