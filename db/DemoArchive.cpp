/*
 * Builds a demo flight archive from one seeded random generator. buildArchive hands the latest
 * recorded flight, the current time and the seed to a temporary Planner. Its run walks the days
 * before the latest flight's box-on day and fills I-ORVA pages and entries, with some flights
 * taken from simulateFlight recordings. It then adds the I-ORVB flights and today's open page.
 * Every planner draw comes from rng_ in a fixed call order, so adding, removing or reordering a
 * draw shifts every value that follows it.
 */
#include "DemoArchive.h"

#include <QRandomGenerator>

namespace orvane::demo {

namespace {

// Person codes for the pilot columns. fillUser inserts the first three as ANA.ANACLI rows and adds
// the last two through archiveCrew, but only when an archive is given.
const QString kInstructor = QStringLiteral("RSSMRA80A01F205X");    // Rossi Mario
const QString kStudent = QStringLiteral("BNCLCU85M41L219Y");       // Bianchi Lucia
const QString kPilot = QStringLiteral("VRDGPP77C12D969K");         // Verdi Giuseppe
const QString kCaptain = QStringLiteral("DNGPLA72H15F205Q");       // D'Angelo Paolo
const QString kFirstOfficer = QStringLiteral("FRRGLI90D52L682T");  // Ferrari Giulia

// Five places, but the picks below use bounded(4) and i % 4, so only the first four are ever
// drawn; the fifth is kHome.
const QStringList kTourFields = {QStringLiteral("LILN Varese"), QStringLiteral("LIMN Cameri"),
                                 QStringLiteral("LILE Biella"), QStringLiteral("LIPO Montichiari"),
                                 QStringLiteral("LIMB Bresso")};
const QString kHome = QStringLiteral("LIMB Bresso");

class Planner {
public:
    Planner(const DemoFlight& latest, const QDateTime& now, quint32 seed)
        : rng_(seed), latest_(latest), now_(now) {}

    DemoArchive run() {
        const QDate lastDay = latest_.boxOn.date();
        // Days run oldest first, from lastDay - 150 to lastDay - 2. Day 9 back is the long tour
        // and days 23 and 47 back are recorded school days, so three flights are recorded; any
        // other day flies with probability 0.55.
        for (int back = 150; back >= 2; --back) {
            const QDate day = lastDay.addDays(-back);
            if (back == 9) {
                longTourDay(day);
            } else if (back == 23 || back == 47) {
                schoolDay(day, true);
            } else if (rng_.generateDouble() < 0.55) {
                schoolDay(day, false);
            }
        }
        // These come after the loop, so their page ids and flight numbers are higher than those of
        // every I-ORVA day, even where their dates are earlier.
        fleetOfB(lastDay);
        openPageOfToday();
        return archive_;
    }

private:
    // Inclusive on both ends, because bounded(n) yields 0..n-1: between(6, 12) gives 6 through 12.
    int between(int low, int high) { return low + int(rng_.bounded(high - low + 1)); }

    // Ids count up from 1001, so they never meet the page 231 that fillUser writes. Callers copy
    // the id at once and later find the page through pageIndex.
    ArchivePage& newPage(const QString& registration, const QDateTime& open) {
        ArchivePage page;
        page.id = nextPage_++;
        page.registration = registration;
        page.open = open;
        page.login = QStringLiteral("demo");
        archive_.pages.append(page);
        return archive_.pages.last();
    }

    // Each call advances flightCount_, so the 7th entry made gets F0007 and ORV-0007. params 0 to
    // 2 are drawn in tenths, for example 95.0 to 98.9 for params[0]; params 3 to 5 stay 0 unless a
    // caller sets them.
    ArchiveEntry entry(int pageId, const QString& registration) {
        ArchiveEntry e;
        e.pageId = pageId;
        e.registration = registration;
        ++flightCount_;
        e.flightNumber = QStringLiteral("F%1").arg(flightCount_, 4, 10, QLatin1Char('0'));
        e.internalNumber = QStringLiteral("ORV-%1").arg(flightCount_, 4, 10, QLatin1Char('0'));
        e.params[0] = 95.0 + rng_.bounded(40) / 10.0;
        e.params[1] = 85.0 + rng_.bounded(60) / 10.0;
        e.params[2] = 690.0 + rng_.bounded(400) / 10.0;
        return e;
    }

    // Training pairs the instructor as PIC with the student. Otherwise there is one pilot, drawn
    // from two, duty2 is cleared and pilot2 stays as entry left it, which is empty.
    void crewOf(ArchiveEntry& e, bool training) {
        if (training) {
            e.pilot1 = kInstructor;
            e.duty1 = QStringLiteral("PIC");
            e.pilot2 = kStudent;
            e.duty2 = QStringLiteral("STUDENT");
        } else {
            e.pilot1 = rng_.bounded(2) ? kPilot : kInstructor;
            e.duty1 = QStringLiteral("PIC");
            e.duty2 = QString();
        }
    }

    // Times of one flight from its engine start.
    void timesFrom(ArchiveEntry& e, const QDateTime& engineStart, int airborneMinutes) {
        // Each gap is whole minutes plus 0 to 59 s. A start at 07:00:00 with draws 9 and 30 takes
        // off at 07:09:30; 45 airborne minutes plus 10 s then land at 07:54:40.
        e.engineStart = engineStart;
        e.takeoff = engineStart.addSecs(between(6, 12) * 60 + between(0, 59));
        e.landing = e.takeoff.addSecs(airborneMinutes * 60 + between(0, 59));
        e.engineStop = e.landing.addSecs(between(3, 8) * 60 + between(0, 59));
    }

    void timesFrom(ArchiveEntry& e, const DemoFlight& f) {
        e.engineStart = f.engineStart;
        e.takeoff = f.takeoff;
        e.landing = f.landing;
        e.engineStop = f.engineStop;
    }

    // A day of I-ORVA: training rotations and passenger flights from Bresso. The
    // first flight of a recorded day is recorded.
    void schoolDay(const QDate& day, bool recorded) {
        // The page opens between 06:30 and 07:30 UTC, and the first flight is due 20 to 40 minutes
        // after that.
        const QDateTime open(day, QTime(6, 30).addSecs(between(0, 60) * 60), Qt::UTC);
        ArchivePage& page = newPage(QStringLiteral("I-ORVA"), open);
        const int pageId = page.id;
        QDateTime next = open.addSecs(between(20, 40) * 60);
        const int flights = between(1, 4);
        // && short-circuits, so the 0.2 draw is taken only on unrecorded days with two or more
        // flights. A hot turnaround always has a following entry to pass its engine start to.
        const bool hotTurnaround = !recorded && flights >= 2 && rng_.generateDouble() < 0.2;
        for (int i = 0; i < flights; ++i) {
            ArchiveEntry e = entry(pageId, QStringLiteral("I-ORVA"));
            // The type is drawn even for the recorded flight, which is then forced to TUR, so the
            // draw sequence does not depend on the branch taken.
            const bool training = rng_.generateDouble() < 0.6;
            crewOf(e, training);
            e.flightType = training ? QStringLiteral("TRN") : QStringLiteral("TUR");
            if (recorded && i == 0) {
                archive_.recordings.append(
                    simulateFlight(QStringLiteral("I-ORVA"), next.addSecs(-45), 700 + day.day()));
                // The entry takes the recording's four times, replacing the planned ones, so the
                // log entry and the recorded messages agree.
                timesFrom(e, archive_.recordings.last());
                e.flightType = QStringLiteral("TUR");
                e.rotOrPax = 1;
                e.numRotOrPax = 1;
                e.landings = 1;
                e.departure = kHome;
                e.arrival = kHome;
            } else if (training) {
                // rotOrPax 0 marks rotations, and each of the 3 to 8 rotations counts as one
                // landing.
                timesFrom(e, next, between(30, 70));
                e.rotOrPax = 0;
                e.numRotOrPax = between(3, 8);
                e.landings = e.numRotOrPax;
                e.departure = kHome;
                e.arrival = kHome;
            } else {
                timesFrom(e, next, between(25, 95));
                e.rotOrPax = 1;
                e.numRotOrPax = between(1, 3);
                e.landings = 1;
                e.departure = kHome;
                // 70% of passenger flights return home; the others go to one of the first four
                // tour fields.
                e.arrival = rng_.generateDouble() < 0.7 ? kHome : kTourFields[int(rng_.bounded(4))];
            }
            if (hotTurnaround && i == 0) {
                // The engine keeps running for the next passengers: no stop yet, and
                // the next entry's start is this one's.
                e.engineStop = engineStillRunning();
                e.engineRunning = true;
                const QDateTime landing = e.landing;
                archive_.entries.append(e);
                // The gap is measured from the landing, because engineStop now holds the 1900
                // marker.
                next = landing.addSecs(between(4, 9) * 60);
                hotStart_ = e.engineStart;
                continue;
            }
            // Only the entry after a hot turnaround sees a valid hotStart_. Its drawn times are
            // replaced by a takeoff at next and the shared engine start, and clearing hotStart_
            // keeps later entries on their own starts.
            if (hotStart_.isValid()) {
                e.takeoff = next;
                e.landing = e.takeoff.addSecs(between(25, 60) * 60 + between(0, 59));
                e.engineStop = e.landing.addSecs(between(3, 8) * 60);
                e.engineStart = hotStart_;
                hotStart_ = QDateTime();
            }
            archive_.entries.append(e);
            next = e.engineStop.addSecs(between(25, 90) * 60);
        }
        // The page closes 15 to 40 minutes after the last stop. The last entry is never the
        // hot-turnaround one, since that case needs at least two flights.
        archive_.pages[pageIndex(pageId)].close =
            archive_.entries.last().engineStop.addSecs(between(15, 40) * 60);
    }

    // The long tour, recorded at the box's high rate.
    void longTourDay(const QDate& day) {
        // Fixed 07:10 UTC opening. The recording is made for the ThreeLakes route, 25 minutes
        // later, with attitudePerSecond 6.
        const QDateTime open(day, QTime(7, 10), Qt::UTC);
        const int pageId = newPage(QStringLiteral("I-ORVA"), open).id;
        SimulationOptions options;
        options.route = DemoRoute::ThreeLakes;
        options.attitudePerSecond = 6;
        archive_.recordings.append(
            simulateFlight(QStringLiteral("I-ORVA"), open.addSecs(25 * 60), 3003, options));
        const DemoFlight& f = archive_.recordings.last();
        ArchiveEntry e = entry(pageId, QStringLiteral("I-ORVA"));
        // crewOf still uses its one draw, which keeps the sequence unchanged, before both pilots
        // are set by hand; duty1 stays PIC.
        crewOf(e, false);
        e.pilot2 = kPilot;
        e.pilot1 = kInstructor;
        e.duty2 = QStringLiteral("PAX PILOT");
        e.flightType = QStringLiteral("TUR");
        timesFrom(e, f);
        e.rotOrPax = 1;
        e.numRotOrPax = 2;
        e.landings = 1;
        e.departure = kHome;
        e.arrival = kHome;
        archive_.entries.append(e);
        archive_.pages[pageIndex(pageId)].close = f.boxOff.addSecs(20 * 60);
    }

    // I-ORVB: a multi-pilot aircraft with a handful of flights to other fields.
    void fleetOfB(const QDate& lastDay) {
        for (int i = 0; i < 5; ++i) {
            // Five flights about 11 days apart: i = 0 falls 55 to 52 days before lastDay and i = 4
            // falls 11 to 8 days before it.
            const QDate day = lastDay.addDays(-55 + i * 11 + int(rng_.bounded(4)));
            const QDateTime open(day, QTime(8, 0).addSecs(between(0, 90) * 60), Qt::UTC);
            const int pageId = newPage(QStringLiteral("I-ORVB"), open).id;
            ArchiveEntry e = entry(pageId, QStringLiteral("I-ORVB"));
            e.pilot1 = kCaptain;
            e.duty1 = QStringLiteral("CPT");
            e.pilot2 = kFirstOfficer;
            e.duty2 = QStringLiteral("F/O");
            e.flightType = i == 2 ? QStringLiteral("TST") : QStringLiteral("TUR");
            timesFrom(e, open.addSecs(between(30, 50) * 60), between(40, 150));
            e.rotOrPax = 1;
            e.numRotOrPax = between(2, 6);
            e.landings = 1;
            e.departure = kHome;
            // i % 4 sends i = 4 to the same field as i = 0. Only this aircraft fills params 3 to
            // 5, each derived from params 0 to 2.
            e.arrival = kTourFields[i % 4];
            e.params[3] = e.params[0] - 1.5;
            e.params[4] = e.params[1] + 0.75;
            e.params[5] = e.params[2] - 12.0;
            archive_.entries.append(e);
            archive_.pages[pageIndex(pageId)].close = e.engineStop.addSecs(30 * 60);
        }
    }

    // Today: a finished training flight, then a passenger flight in the air.
    void openPageOfToday() {
        // Times count back from now. The page opened 3 h ago, and the training flight ran from
        // 2:45 to 1:39 before now. rotOrPax stays 0, so its 6 count as rotations. close stays
        // invalid, and insertPage stores that as an open page.
        const QDateTime open = now_.addSecs(-3 * 3600);
        const int pageId = newPage(QStringLiteral("I-ORVA"), open).id;
        ArchiveEntry first = entry(pageId, QStringLiteral("I-ORVA"));
        crewOf(first, true);
        first.flightType = QStringLiteral("TRN");
        first.engineStart = open.addSecs(15 * 60);
        first.takeoff = first.engineStart.addSecs(9 * 60);
        first.landing = first.takeoff.addSecs(52 * 60);
        first.engineStop = first.landing.addSecs(5 * 60);
        first.numRotOrPax = 6;
        first.landings = 6;
        first.departure = kHome;
        first.arrival = kHome;
        archive_.entries.append(first);

        // Took off 40 minutes ago. landing stays invalid and arrival empty, so insertEntry writes
        // NULL for both and fillArchive writes no flight row.
        ArchiveEntry second = entry(pageId, QStringLiteral("I-ORVA"));
        crewOf(second, false);
        second.flightType = QStringLiteral("TUR");
        second.engineStart = now_.addSecs(-50 * 60);
        second.takeoff = now_.addSecs(-40 * 60);
        second.engineStop = engineStillRunning();
        second.engineRunning = true;
        second.rotOrPax = 1;
        second.numRotOrPax = 2;
        second.departure = kHome;
        archive_.entries.append(second);
    }

    // Returns -1 when no page has the id; the ids passed in here all come from newPage.
    int pageIndex(int id) const {
        for (int i = 0; i < archive_.pages.size(); ++i) {
            if (archive_.pages[i].id == id) return i;
        }
        return -1;
    }

    QRandomGenerator rng_;
    const DemoFlight& latest_;
    QDateTime now_;
    DemoArchive archive_;
    int nextPage_ = 1001;
    int flightCount_ = 0;
    // Invalid except between a hot turnaround entry and the entry after it.
    QDateTime hotStart_;
};

}  // namespace

DemoArchive buildArchive(const DemoFlight& latest, const QDateTime& now, quint32 seed) {
    return Planner(latest, now, seed).run();
}

QString airportCode(const QString& place) {
    // Text before the first space: "LIMB Bresso" gives "LIMB", and a place with no space comes
    // back whole.
    return place.section(QLatin1Char(' '), 0, 0);
}

QVector<QPair<QString, QString>> archiveCrew() {
    return {{kCaptain, QStringLiteral("D'Angelo Paolo")},
            {kFirstOfficer, QStringLiteral("Ferrari Giulia")}};
}

// Fixed at 1900-01-01 00:00 UTC. Entries that carry it also set engineRunning, and that flag is
// what insertEntry checks for BLOCK_TIME.
QDateTime engineStillRunning() {
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
}

}  // namespace orvane::demo
