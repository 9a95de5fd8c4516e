/*
 * Builds one shared archive world per program and answers lookups on it. On first call
 * archiveWorld simulates a flight the day before a fixed "now", builds the archive from it, writes
 * both into a SQLite user database in a temporary folder and adds the I-TIME rows. A Qt post
 * routine deletes the world when the application object goes, taking the connection and folder
 * with it. messageCount counts rows in SQL with inclusive limits, while the page lookups scan the
 * in-memory archive and stop the program with qFatal when nothing matches.
 */
#include "ArchiveWorld.h"

#include <QCoreApplication>

#include "DatabaseSetup.h"
#include "MessageBox.h"

namespace orvane::tests {

// 23:30:17 to 01:05:40 the next day is 95 minutes 23 seconds.
const QDateTime ArchiveWorld::kOverMidnightTakeoff(QDate(2024, 3, 10), QTime(23, 30, 17), Qt::UTC);
const QDateTime ArchiveWorld::kOverMidnightLanding(QDate(2024, 3, 11), QTime(1, 5, 40), Qt::UTC);
// 06:00:00 to 16:00:59 is 600 minutes and 59 seconds.
const QDateTime ArchiveWorld::kLongTakeoff(QDate(2024, 3, 12), QTime(6, 0, 0), Qt::UTC);
const QDateTime ArchiveWorld::kLongLanding(QDate(2024, 3, 12), QTime(16, 0, 59), Qt::UTC);
// Twenty seconds later is 00:00:10 on the next day, so the messages cross midnight.
const QDateTime ArchiveWorld::kLateMessages(QDate(2024, 3, 20), QTime(23, 59, 50), Qt::UTC);

namespace {

void addTestRows(Database& user) {
    // Prepared once and run again with new parameters for each flight.
    Query flight(user, {QStringLiteral(
                           "INSERT INTO ETL.VOLI (MARCHE, DATA_ORA_DECOLLO, DATA_ORA_ATTERRAGGIO, "
                           "APT_TAKEOFF, APT_LANDING) VALUES ('I-TIME', :T, :L, 'LIMB', 'LIPO')")});
    for (const auto& [t, l] :
         {std::pair{ArchiveWorld::kOverMidnightTakeoff, ArchiveWorld::kOverMidnightLanding},
          std::pair{ArchiveWorld::kLongTakeoff, ArchiveWorld::kLongLanding}}) {
        flight.setParam(QStringLiteral("T"), t);
        flight.setParam(QStringLiteral("L"), l);
        flight.execute();
    }
    QVector<demo::RecordedMessage> late;
    // s runs from 0 to 20 inclusive, giving 21 messages one second apart; the fourth value is the
    // index as text.
    for (int s = 0; s <= 20; ++s) {
        late.append({ArchiveWorld::kLateMessages.addSecs(s), QStringLiteral("N"),
                     QStringLiteral("V"), QString::number(s), QStringLiteral("1")});
    }
    demo::insertMessages(user, QStringLiteral("I-TIME"), late);
}

}  // namespace

ArchiveWorld& archiveWorld() {
    // The lambda runs only on the first call; later calls return the same object.
    static ArchiveWorld* world = [] {
        auto* w = new ArchiveWorld;
        // A fixed "now" keeps the simulated flight, the day before, and the archive the same in
        // every run.
        w->now = QDateTime(QDate(2024, 7, 5), QTime(11, 0, 0), Qt::UTC);
        w->flight = demo::simulateFlight(QStringLiteral("I-ORVA"),
                                         QDateTime(QDate(2024, 7, 4), QTime(9, 30, 0), Qt::UTC));
        w->archive = demo::buildArchive(w->flight, w->now);
        const QString name = QStringLiteral("DB_DEMO");
        dbsetup::createSqliteDatabase(w->dir.path(), name, dbsetup::Kind::User);
        w->user = std::make_unique<Database>(QStringLiteral("archive-user"));
        w->user->setParams(dbsetup::sqliteParams(w->dir.path(), name));
        // Fills the user database from the flight and the archive built above.
        demo::fillUser(*w->user, w->flight, w->now, &w->archive);
        addTestRows(*w->user);
        return w;
    }();
    // Freed with the application object, which the connection needs; the folder goes too.
    static const bool freed = [] {
        qAddPostRoutine([] {
            delete world;
            world = nullptr;
        });
        return true;
    }();
    Q_UNUSED(freed);
    return *world;
}

// Both limits are inclusive: kLateMessages plus 3 to plus 12 seconds counts 10 messages.
int ArchiveWorld::messageCount(const QString& registration, const QDateTime& from,
                               const QDateTime& to) {
    Query q(*user, {QStringLiteral("SELECT COUNT(*) N FROM ETL.ETL_MQTT_MESSAGE WHERE MARCHE=:M "
                                   "AND DATETIME_MESSAGE >= :F AND DATETIME_MESSAGE <= :T")});
    q.setParam(QStringLiteral("M"), registration);
    q.setParam(QStringLiteral("F"), from);
    q.setParam(QStringLiteral("T"), to);
    q.open();
    return q.field(QStringLiteral("N")).toInt();
}

const demo::ArchivePage& ArchiveWorld::pageWithHotTurnaround() const {
    for (const demo::ArchiveEntry& e : archive.entries) {
        // An engine stop in year 1900 marks an entry with no engine stop; with a valid landing
        // this is the first flight of a hot turnaround.
        if (e.engineStop.date().year() == 1900 && e.landing.isValid()) {
            for (const demo::ArchivePage& p : archive.pages) {
                if (p.id == e.pageId) return p;
            }
        }
    }
    qFatal("no hot turnaround in the demo archive");
}

const demo::ArchivePage& ArchiveWorld::pageOfRecording(int recording) const {
    // A page holds the recording when it opened at or before box-on and closed at or after
    // box-off; a page with no close time never matches.
    const demo::DemoFlight& f = archive.recordings.at(recording);
    for (const demo::ArchivePage& p : archive.pages) {
        if (p.registration == f.registration && p.open <= f.boxOn && p.close.isValid() &&
            p.close >= f.boxOff)
            return p;
    }
    qFatal("no page for a recording");
}

const demo::ArchivePage& ArchiveWorld::openPage() const {
    for (const demo::ArchivePage& p : archive.pages) {
        // The first page without a close time is the open one.
        if (!p.close.isValid()) return p;
    }
    qFatal("no open page");
}

}  // namespace orvane::tests
