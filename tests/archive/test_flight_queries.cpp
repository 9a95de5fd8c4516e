// The queries of flight selection and flight search, each run by itself on the demo
// archive (SQLite): the texts the lists show, the row limit and order, the range of
// take-off dates and the inclusive limits of the recorded messages.

#include <QMap>
#include <QTest>
#include <algorithm>

#include "ArchiveWorld.h"
#include "FlightQueries.h"
#include "tests.h"

using namespace orvane;
using orvane::tests::archiveWorld;
using orvane::tests::ArchiveWorld;

// Runs each query of flight search and flight selection directly on the archive world's database
// and checks the rows and texts it returns.
class FlightQueriesTest : public QObject {
    Q_OBJECT

    static QString minute(const QDateTime& t) {
        // Date and time to the minute, the form the engine start text is compared in.
        return t.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }

private slots:
    // Checks that the demo data holds what the other tests rely on.
    void demoArchiveIsWorthSearching() {
        // More than fifty flights of I-ORVA, a handful of I-ORVB, none of I-KLVN; one
        // recorded flight long enough for the replay and chart measures, at least as
        // recorded in the database.
        ArchiveWorld& w = archiveWorld();
        Query flights(*w.user, {QStringLiteral("SELECT MARCHE, COUNT(*) N FROM ETL.VOLI "
                                               "GROUP BY MARCHE ORDER BY MARCHE")});
        flights.open();
        QMap<QString, int> perAircraft;
        // One row per registration with its count of flights; registrations with no flights are
        // absent, so value() gives 0.
        for (; !flights.eof(); flights.next())
            perAircraft[flights.field(QStringLiteral("MARCHE")).toString()] =
                flights.field(QStringLiteral("N")).toInt();
        QVERIFY(perAircraft.value(QStringLiteral("I-ORVA")) > 50);
        QVERIFY(perAircraft.value(QStringLiteral("I-ORVB")) >= 3);
        QCOMPARE(perAircraft.value(QStringLiteral("I-KLVN")), 0);

        int longest = 0;
        // The messages stored between box-on and box-off, both inclusive, must equal the messages
        // generated for each recording.
        for (const demo::DemoFlight& f : w.archive.recordings) {
            const int stored = w.messageCount(f.registration, f.boxOn, f.boxOff);
            QCOMPARE(stored, int(f.messages.size()));
            QVERIFY(f.takeoff.isValid() && f.landing > f.takeoff);
            longest = std::max(longest, stored);
        }
        QVERIFY(longest >= 100000);
    }

    // The latest flights list holds 50 rows, starts at the newest take-off, and falls strictly
    // after that.
    void lastFiftyFlightsNewestFirst() {
        FlightSearchQueries q(*archiveWorld().user);
        q.openLastFlights(QStringLiteral("I-ORVA"));
        Query& last = q.lastFlights();
        QCOMPARE(last.recordCount(), 50);
        Query newest(
            *archiveWorld().user,
            {QStringLiteral("SELECT MAX(DATA_ORA_DECOLLO) T FROM ETL.VOLI WHERE MARCHE='I-ORVA'")});
        newest.open();
        QCOMPARE(last.dateTimeField(QStringLiteral("min_datetime")),
                 newest.dateTimeField(QStringLiteral("T")));
        QDateTime previous = last.dateTimeField(QStringLiteral("min_datetime"));
        // Strictly decreasing, so no two of the 50 may share a take-off time.
        for (last.next(); !last.eof(); last.next()) {
            const QDateTime t = last.dateTimeField(QStringLiteral("min_datetime"));
            QVERIFY(t < previous);
            previous = t;
        }
    }

    void flightTimeTexts() {
        // 95 minutes over midnight, found by its take-off date alone; 600 minutes.
        FlightSearchQueries q(*archiveWorld().user);
        // From and To are both 10 March; the flight lands on 11 March but is found by its take-off
        // date.
        q.openFlightsInRange(QStringLiteral("I-TIME"), ArchiveWorld::kOverMidnightTakeoff.date(),
                             ArchiveWorld::kOverMidnightTakeoff.date());
        Query& range = q.flightsInRange();
        QCOMPARE(range.recordCount(), 1);
        // 95 minutes 23 seconds counts as 95 minutes, shown as 1:35.
        QCOMPARE(range.field(QStringLiteral("MIN_ELAPSED")).toInt(), 95);
        QCOMPARE(range.field(QStringLiteral("FLIGHTIME_X")).toString(), QStringLiteral("1:35"));
        QCOMPARE(range.dateTimeField(QStringLiteral("max_datetime")),
                 ArchiveWorld::kOverMidnightLanding);

        // Both I-TIME flights are listed; the 12 March one comes first, as newest.
        q.openLastFlights(QStringLiteral("I-TIME"));
        Query& last = q.lastFlights();
        QCOMPARE(last.recordCount(), 2);
        QCOMPARE(last.field(QStringLiteral("FLIGHTIME_X")).toString(), QStringLiteral("10:00"));

        // The landing date does not count, and "From" after "To" finds nothing.
        q.openFlightsInRange(QStringLiteral("I-TIME"), ArchiveWorld::kOverMidnightLanding.date(),
                             ArchiveWorld::kOverMidnightLanding.date());
        QCOMPARE(q.flightsInRange().recordCount(), 0);
        // From 12 March, To 10 March.
        q.openFlightsInRange(QStringLiteral("I-TIME"), ArchiveWorld::kLongTakeoff.date(),
                             ArchiveWorld::kOverMidnightTakeoff.date());
        QCOMPARE(q.flightsInRange().recordCount(), 0);
    }

    void rangeKeepsTheLatestFifty() {
        // A range of 160 days before the recorded flight up to now holds more flights than the 50
        // the range query returns.
        const QDate first = archiveWorld().flight.boxOn.date().addDays(-160);
        FlightSearchQueries q(*archiveWorld().user);
        q.openFlightsInRange(QStringLiteral("I-ORVA"), first, archiveWorld().now.date());
        QCOMPARE(q.flightsInRange().recordCount(), 50);
        q.openLastFlights(QStringLiteral("I-ORVA"));
        // The range starts at the same take-off as the latest flights list, so the limit keeps the
        // newest 50.
        QCOMPARE(q.flightsInRange().dateTimeField(QStringLiteral("min_datetime")),
                 q.lastFlights().dateTimeField(QStringLiteral("min_datetime")));
    }

    void entriesOfAHotTurnaround() {
        // The engine kept running between two passenger flights: the first entry has no
        // engine stop and no block time, the second no engine start.
        const demo::ArchivePage& page = archiveWorld().pageWithHotTurnaround();
        FlightSelectionQueries q(*archiveWorld().user);
        q.openPageEntries(QStringLiteral("I-ORVA"), page.id);
        Query& entries = q.pageEntries();
        QVERIFY(entries.recordCount() >= 2);
        bool seenRunning = false;
        // Walks from the last record to the first; seenRunning then says whether the record just
        // below in list order had its engine running, and in that case the current record must
        // show no engine start.
        for (entries.last(); entries.recNo() > 0; entries.setRecNo(entries.recNo() - 1)) {
            const bool running = entries.field(QStringLiteral("IS_ENGINE_RUNNING")).toInt() == 1;
            const QString start =
                entries.field(QStringLiteral("DATETIME_ENGINE_START_X")).toString();
            const QString stop = entries.field(QStringLiteral("DATETIME_ENGINE_STOP_X")).toString();
            const QDateTime engineStart =
                entries.dateTimeField(QStringLiteral("DATETIME_ENGINE_START"));
            if (running) {
                QCOMPARE(stop, QString());
                // The running entry has no block time, so its elapsed text ends with '\r' and an
                // empty last line.
                QVERIFY(entries.field(QStringLiteral("ELAPSED_X")).toString().endsWith('\r'));
                QCOMPARE(start, minute(engineStart));
            } else if (seenRunning) {
                QCOMPARE(start, QString());
                QVERIFY(!stop.isEmpty());
            }
            seenRunning = running;
            const int kind = entries.field(QStringLiteral("ROT_OR_PAX")).toInt();
            QCOMPARE(entries.field(QStringLiteral("ROT_OR_PAX_X")).toString(),
                     kind == 0 ? QStringLiteral("R") : QStringLiteral("P"));
            // Stops at record 1 so the loop never sets record 0.
            if (entries.recNo() == 1) break;
        }
    }

    // The open page holds two entries, the passenger flight first.
    void entryTexts() {
        // The open page of today: a training flight of two and a passenger flight of one
        // still in the air, newest first.
        const demo::ArchivePage& page = archiveWorld().openPage();
        FlightSelectionQueries q(*archiveWorld().user);
        q.openPageEntries(QStringLiteral("I-ORVA"), page.id);
        Query& e = q.pageEntries();
        QCOMPARE(e.recordCount(), 2);
        QCOMPARE(e.field(QStringLiteral("ROT_OR_PAX_X")).toString(), QStringLiteral("P"));
        // The passenger flight has one pilot, so nothing follows the first '\r'.
        QCOMPARE(e.field(QStringLiteral("PILOTS_X")).toString().section('\r', 1), QString());
        QCOMPARE(e.field(QStringLiteral("DATETIME_ENGINE_STOP_X")).toString(), QString());
        e.next();
        QCOMPARE(e.field(QStringLiteral("ROT_OR_PAX_X")).toString(), QStringLiteral("R"));
        // Multi-line fields join one line per person with '\r', in the same order in pilots,
        // duties and times.
        QCOMPARE(e.field(QStringLiteral("PILOTS_X")).toString(),
                 QStringLiteral("Rossi Mario\rBianchi Lucia"));
        QCOMPARE(e.field(QStringLiteral("DUTY_X")).toString(), QStringLiteral("PIC\rSTUDENT"));
        QCOMPARE(e.field(QStringLiteral("ELAPSED_X")).toString(), QStringLiteral("0:52\r1:06"));
        QVERIFY(e.field(QStringLiteral("PARAM_X"))
                    .toString()
                    .contains(QStringLiteral("\rEngine 2:     .00 /     .00 /     .00")));

        // Entries of another aircraft's page are not listed.
        q.openPageEntries(QStringLiteral("I-ORVB"), page.id);
        QCOMPARE(q.pageEntries().recordCount(), 0);
    }

    // Seconds 3 to 12 after kLateMessages, both inclusive, give 10 messages: the first exactly at
    // From and the last exactly at To.
    void messagesBetweenInclusiveLimits() {
        ArchiveWorld& w = archiveWorld();
        const QDateTime from = ArchiveWorld::kLateMessages.addSecs(3);
        const QDateTime to = ArchiveWorld::kLateMessages.addSecs(12);
        FlightSelectionQueries q(*w.user);
        // The limits are passed as SQL date-time text.
        q.openMessages(QStringLiteral("I-TIME"), sqlDateTimeText(from), sqlDateTimeText(to));
        Query& m = q.messages();
        QCOMPARE(m.recordCount(), 10);
        QCOMPARE(m.dateTimeField(QStringLiteral("DATETIME_MESSAGE")), from);
        m.last();
        QCOMPARE(m.dateTimeField(QStringLiteral("DATETIME_MESSAGE")), to);
        // Each column must be present in the result.
        for (const char* column : {"MQTT_CHANNEL", "MQTT_SUBTOPIC", "PAYLOAD_ALFA", "FLAG_Z",
                                   "MARCHE", "MQTT_MESSAGE_ID"})
            QVERIFY2(m.fieldIndex(QLatin1String(column)) >= 0, column);
    }
};

ORVANE_REGISTER_TEST(FlightQueriesTest)
#include "test_flight_queries.moc"
