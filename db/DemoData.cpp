/*
 * Writes the demo rows into the central and user databases. fillCentral and fillUser each run all
 * their inserts in one transaction, so any insert that throws rolls back everything that call
 * wrote. fillUser first adds the reference rows: aircraft, limits, people and flight types. Then
 * it adds the recorded flight's page, log entry, flight rows and messages. When given an archive,
 * it adds the archive's rows and skips the synthetic history. fillCentral writes two logins and
 * each distinct elevation cell of the recordings.
 */
#include "DemoData.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "PasswordCheck.h"

namespace orvane::demo {

namespace {

// Runs `fill` inside one transaction of `db`.
template <typename Fill>
void inTransaction(Database& db, Fill fill) {
    // An exception from fill rolls back and then propagates unchanged. A failed commit throws
    // DatabaseError naming the database.
    QSqlDatabase c = db.connection();
    c.transaction();
    try {
        fill();
    } catch (...) {
        c.rollback();
        throw;
    }
    if (!c.commit()) throw DatabaseError(QStringLiteral("Commit failed on %1.").arg(db.name()));
}

// Whole minutes as H:MM, dropping leftover seconds: 3125 s is 52 minutes, "0:52", and 5400 s gives
// "1:30".
QString hoursMinutes(qint64 seconds) {
    const qint64 minutes = seconds / 60;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void insertLimits(Database& db, const QString& registration, const QList<QVariant>& limits) {
    Query q(db,
            {QStringLiteral(
                "INSERT INTO BASE.BOX_ALARM (MARCHE, VCC_MIN, VCC_MAX, ICC_MIN, ICC_MAX, TINT_MIN, "
                "TINT_MAX, GTOT_MIN, GTOT_MAX, IAS_MAX, VSI_MAX, PITCH_MAX, ROLL_MAX, HEIGHT_MIN, "
                "ALTITUDE_MAX) VALUES (:MARCHE, :VCC_MIN, :VCC_MAX, :ICC_MIN, :ICC_MAX, :TINT_MIN, "
                ":TINT_MAX, :GTOT_MIN, :GTOT_MAX, :IAS_MAX, :VSI_MAX, :PITCH_MAX, :ROLL_MAX, "
                ":HEIGHT_MIN, :ALTITUDE_MAX)")});
    // The limits are positional: limits[0] binds VCC_MIN and limits[13] binds ALTITUDE_MAX.
    // value(i) returns a null QVariant past the end, so a short list writes NULLs.
    static const char* const names[] = {
        "VCC_MIN",  "VCC_MAX", "ICC_MIN", "ICC_MAX",   "TINT_MIN", "TINT_MAX",   "GTOT_MIN",
        "GTOT_MAX", "IAS_MAX", "VSI_MAX", "PITCH_MAX", "ROLL_MAX", "HEIGHT_MIN", "ALTITUDE_MAX"};
    q.setParam(QStringLiteral("MARCHE"), registration);
    for (int i = 0; i < 14; ++i) q.setParam(QString::fromLatin1(names[i]), limits.value(i));
    q.execute();
}

// One ETL.VOLI row per landed flight; from and to are short codes such as "LIMB".
void insertFlight(Database& db, const QString& registration, const QDateTime& takeoff,
                  const QDateTime& landing, const QString& from, const QString& to) {
    Query q(db,
            {QStringLiteral("INSERT INTO ETL.VOLI (MARCHE, DATA_ORA_DECOLLO, DATA_ORA_ATTERRAGGIO, "
                            "APT_TAKEOFF, APT_LANDING) VALUES (:MARCHE, :T, :L, :F, :A)")});
    q.setParam(QStringLiteral("MARCHE"), registration);
    q.setParam(QStringLiteral("T"), takeoff);
    q.setParam(QStringLiteral("L"), landing);
    q.setParam(QStringLiteral("F"), from);
    q.setParam(QStringLiteral("A"), to);
    q.execute();
}

// Empty text becomes a null QVariant, so the column gets NULL rather than an empty string.
QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void insertEntry(Database& db, const ArchiveEntry& e) {
    Query q(
        db,
        {QStringLiteral(
            "INSERT INTO ETL.ETL_FLIGHT_LOG (ETL_PAGE_ID, MARCHE, CODTIPOVOLO, CODCF_PILOT_01, "
            "CODCF_PILOT_02, duty_01, duty_02, DATETIME_ENGINE_START, DATETIME_ENGINE_STOP, "
            "DATETIME_TAKEOFF, DATETIME_LANDING, DEPARTURE, ARRIVAL, ROT_OR_PAX, STICK_TIME, "
            "BLOCK_TIME, IS_ENGINE_RUNNING, FADEC_FLIGHT_NUMBER, PARAM1, PARAM2, PARAM3, "
            "PARAM4, PARAM5, PARAM6, NUM_ROT_OR_PAX, LANDINGS, INTERNAL_FLIGHT_NUMBER) VALUES "
            "(:PAGE, :M, :TYPE, :P1, :P2, :D1, :D2, :ES, :EST, :TO, :LD, :DEP, :ARR, :RP, "
            ":STICK, :BLOCK, :RUN, :FN, :A1, :A2, :A3, :A4, :A5, :A6, :NRP, :LANDINGS, :IFN)")});
    q.setParam(QStringLiteral("PAGE"), e.pageId);
    q.setParam(QStringLiteral("M"), e.registration);
    q.setParam(QStringLiteral("TYPE"), e.flightType);
    q.setParam(QStringLiteral("P1"), e.pilot1);
    q.setParam(QStringLiteral("P2"), orNull(e.pilot2));
    q.setParam(QStringLiteral("D1"), e.duty1);
    q.setParam(QStringLiteral("D2"), e.duty2);
    q.setParam(QStringLiteral("ES"), e.engineStart);
    q.setParam(QStringLiteral("EST"), e.engineStop);
    q.setParam(QStringLiteral("TO"), e.takeoff);
    // An entry still in the air writes a NULL landing.
    q.setParam(QStringLiteral("LD"), e.landing.isValid() ? QVariant(e.landing) : QVariant());
    q.setParam(QStringLiteral("DEP"), e.departure);
    q.setParam(QStringLiteral("ARR"), orNull(e.arrival));
    q.setParam(QStringLiteral("RP"), e.rotOrPax);
    // STICK_TIME runs from takeoff to landing and BLOCK_TIME from engine start to stop, both as
    // H:MM. For today's finished training flight, 52 minutes gives "0:52" and 66 minutes gives
    // "1:06". A flight in the air or an engine still running leaves the field empty, so the 1900
    // stop marker never enters a duration.
    q.setParam(QStringLiteral("STICK"),
               e.landing.isValid() ? hoursMinutes(e.takeoff.secsTo(e.landing)) : QString());
    q.setParam(QStringLiteral("BLOCK"),
               e.engineRunning ? QString() : hoursMinutes(e.engineStart.secsTo(e.engineStop)));
    q.setParam(QStringLiteral("RUN"), e.engineRunning ? 1 : 0);
    q.setParam(QStringLiteral("FN"), e.flightNumber);
    // Placeholders A1 to A6 take params[0] to params[5].
    for (int i = 0; i < 6; ++i) q.setParam(QStringLiteral("A%1").arg(i + 1), e.params[i]);
    q.setParam(QStringLiteral("NRP"), e.numRotOrPax);
    q.setParam(QStringLiteral("LANDINGS"), e.landings);
    q.setParam(QStringLiteral("IFN"), e.internalNumber);
    q.execute();
}

void insertPage(Database& db, const ArchivePage& p) {
    Query q(db, {QStringLiteral(
                    "INSERT INTO ETL.ETL_PAGES (ETL_PAGE_ID, MARCHE, DATETIME_OPEN_PAGE, "
                    "DATETIME_CLOSE_PAGE, IS_OPEN, LOGIN_PAGE_OPEN) VALUES (:ID, :M, :O, :C, :S, "
                    ":L)")});
    q.setParam(QStringLiteral("ID"), p.id);
    q.setParam(QStringLiteral("M"), p.registration);
    q.setParam(QStringLiteral("O"), p.open);
    // An invalid close means the page is still open, stored as a NULL close with IS_OPEN 'S'; a
    // closed page stores 'N'.
    q.setParam(QStringLiteral("C"), p.close.isValid() ? QVariant(p.close) : QVariant());
    q.setParam(QStringLiteral("S"), p.close.isValid() ? QStringLiteral("N") : QStringLiteral("S"));
    q.setParam(QStringLiteral("L"), p.login);
    q.execute();
}

void insertElevations(Database& central, const QVector<const DemoFlight*>& flights) {
    Query elev(
        central,
        {QStringLiteral("INSERT INTO ETL.ELEV (LATIT, LONGIT, ELEV) VALUES (:LAT, :LON, :E)")});
    // Cells are deduplicated across all flights by their latitude,longitude key text. The first
    // flight that lists a cell supplies its height, and the keys are stored as doubles.
    QSet<QString> written;
    for (const DemoFlight* flight : flights) {
        for (const ElevationCell& cell : flight->elevations) {
            const QString key = cell.latitudeKey + QLatin1Char(',') + cell.longitudeKey;
            if (written.contains(key)) continue;
            written.insert(key);
            elev.setParam(QStringLiteral("LAT"), cell.latitudeKey.toDouble());
            elev.setParam(QStringLiteral("LON"), cell.longitudeKey.toDouble());
            elev.setParam(QStringLiteral("E"), cell.feet);
            elev.execute();
        }
    }
}

}  // namespace

void insertMessages(Database& user, const QString& registration,
                    const QVector<RecordedMessage>& messages) {
    // One statement prepared once: the long recordings hold over a hundred thousand rows.
    QSqlQuery q(user.connection());
    // A failed prepare throws before any row is written.
    if (!q.prepare(QStringLiteral(
            "INSERT INTO ETL.ETL_MQTT_MESSAGE (DATETIME_MESSAGE, MARCHE, MQTT_CHANNEL, "
            "MQTT_SUBTOPIC, PAYLOAD_ALFA, FLAG_Z) VALUES (?, ?, ?, ?, ?, ?)")))
        throw DatabaseError(q.lastError().text());
    for (const RecordedMessage& m : messages) {
        // The time is stored as text to the whole second, with no time zone.
        q.bindValue(0, m.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.bindValue(1, registration);
        q.bindValue(2, m.channel);
        // An empty subtopic is stored as NULL.
        q.bindValue(3, m.subtopic.isEmpty() ? QVariant() : QVariant(m.subtopic));
        q.bindValue(4, m.payload);
        q.bindValue(5, m.flagZ);
        // The first failing row throws. Rows already written stay until the caller's transaction
        // rolls back.
        if (!q.exec()) throw DatabaseError(q.lastError().text());
    }
}

void insertLogin(Database& central, const QString& email, const QVariant& storedPassword,
                 const QVariant& flagMaster, const QString& codcf, const QString& host,
                 const QString& port, const QString& databaseName) {
    Query q(central,
            {QStringLiteral("INSERT INTO MAIN.LOGIN (USER_EMAIL, USER_PASSWORD, FLAG_MASTER, "
                            "CODCF, USER_HOST, USER_PORT, USER_DB_NAME) VALUES (:E, :P, :F, "
                            ":C, :H, :PORT, :D)")});
    q.setParam(QStringLiteral("E"), email);
    q.setParam(QStringLiteral("P"), storedPassword);
    q.setParam(QStringLiteral("F"), flagMaster);
    q.setParam(QStringLiteral("C"), codcf);
    q.setParam(QStringLiteral("H"), host);
    // The port arrives as text and is stored as a number; toInt gives 0 for text that is not an
    // integer.
    q.setParam(QStringLiteral("PORT"), port.toInt());
    q.setParam(QStringLiteral("D"), databaseName);
    q.execute();
}

void insertAircraft(Database& user, const QString& registration, const QString& type,
                    const QString& simulator, const QVariant& glider) {
    // GLIDERSN is named only when given, so the table's default applies otherwise.
    const bool withGlider = glider.isValid();
    // The column list and the placeholder list grow together. With a glider value, both gain
    // GLIDERSN, so the two arg substitutions must stay in step.
    Query q(user,
            {QStringLiteral("INSERT INTO ANA.ANAAERO (MARCHE, COUNTRY, TYPEDESIGNATOR, MPSN, "
                            "NUMSERIE, ANNOCOSTR, SIM_SN%1) VALUES (:MARCHE, :COUNTRY, :TYPE, 'N', "
                            ":SERIAL, '1979', :SIM%2)")
                 .arg(withGlider ? QStringLiteral(", GLIDERSN") : QString(),
                      withGlider ? QStringLiteral(", :GLIDER") : QString())});
    q.setParam(QStringLiteral("MARCHE"), registration);
    // Country is the text before the first '-': "I-ORVA" gives "I" and "D-KGLD" gives "D". With no
    // '-', left(-1) returns the whole registration.
    q.setParam(QStringLiteral("COUNTRY"),
               registration.left(registration.indexOf(QLatin1Char('-'))));
    q.setParam(QStringLiteral("TYPE"), type);
    // qHash % 90000 falls in 0..89999, so the serial is a five-digit number from 10000 to 99999.
    q.setParam(QStringLiteral("SERIAL"),
               QStringLiteral("%1").arg(qHash(registration) % 90000 + 10000));
    q.setParam(QStringLiteral("SIM"), simulator);
    if (withGlider) q.setParam(QStringLiteral("GLIDER"), glider);
    q.execute();
}

void fillCentral(Database& central, const DemoFlight& flight, const DemoArchive* archive) {
    inTransaction(central, [&] {
        // The demo account gets FLAG_MASTER 2 and the visitor below gets 0. Both store
        // password::hash's result, not the plain text.
        insertLogin(central, QString::fromLatin1(kDemoUser),
                    password::hash(QString::fromLatin1(kDemoPassword)), 2, QStringLiteral("DEMO"),
                    QStringLiteral("localhost"), QStringLiteral("50000"),
                    QString::fromLatin1(kDemoDatabase));
        // An account kept without the right to use the console.
        insertLogin(central, QStringLiteral("visitor"), password::hash(QStringLiteral("visitor")),
                    0, QStringLiteral("VISITOR"), QStringLiteral("localhost"),
                    QStringLiteral("50000"), QString::fromLatin1(kDemoDatabase));

        // The given flight comes first, so its height wins where an archive recording repeats a
        // cell.
        QVector<const DemoFlight*> flights{&flight};
        if (archive) {
            for (const DemoFlight& f : archive->recordings) flights << &f;
        }
        // Elevations are written inside the same transaction as the logins, so a failed cell also
        // undoes both accounts.
        insertElevations(central, flights);
    });
}

namespace {

void fillArchive(Database& user, const DemoArchive& archive) {
    // Runs inside fillUser's transaction, after its aircraft rows exist. It changes I-ORVB's MPSN
    // from the 'N' that insertAircraft writes to 'S'.
    Query multiPilot(user, {QStringLiteral("UPDATE ANA.ANAAERO SET MPSN = 'S' WHERE MARCHE = :M")});
    multiPilot.setParam(QStringLiteral("M"), QStringLiteral("I-ORVB"));
    multiPilot.execute();
    // Pages go in before entries, which refer to them by ETL_PAGE_ID.
    for (const ArchivePage& p : archive.pages) insertPage(user, p);
    for (const ArchiveEntry& e : archive.entries) {
        insertEntry(user, e);
        // Only landed entries get an ETL.VOLI row; airport codes are cut from the "LIMB Bresso"
        // form.
        if (e.landing.isValid())
            insertFlight(user, e.registration, e.takeoff, e.landing, airportCode(e.departure),
                         airportCode(e.arrival));
    }
    // Each recording's messages are stored under that recording's own registration.
    for (const DemoFlight& f : archive.recordings) insertMessages(user, f.registration, f.messages);
}

}  // namespace

void fillUser(Database& user, const DemoFlight& flight, const QDateTime& now,
              const DemoArchive* archive) {
    const QString reg = flight.registration;
    inTransaction(user, [&] {
        // Five aircraft, but only the trainer and I-ORVB get alarm limits below.
        insertAircraft(user, reg, QStringLiteral("C152"));
        insertAircraft(user, QStringLiteral("I-ORVB"), QStringLiteral("P208"));
        insertAircraft(user, QStringLiteral("I-KLVN"), QStringLiteral("C172"));
        insertAircraft(user, QStringLiteral("D-KGLD"), QStringLiteral("ASK21"), QStringLiteral("N"),
                       QStringLiteral("S"));
        insertAircraft(user, QStringLiteral("I-SIMU"), QStringLiteral("FNPT"), QStringLiteral("S"));

        // Limits of the trainer and the tourer; I-KLVN has none yet.
        insertLimits(user, reg,
                     {11.5, 30.0, 100.0, 1500.0, -20.0, 60.0, -1.5, 3.8, 149.0, 1500.0, 25.0, 45.0,
                      0.0, 10000.0});
        insertLimits(user, QStringLiteral("I-ORVB"),
                     {11.5, 30.0, 100.0, 1500.0, -20.0, 60.0, -1.0, 3.8, 138.0, 1200.0, 25.0, 60.0,
                      0.0, 12000.0});

        Query person(user,
                     {QStringLiteral("INSERT INTO ANA.ANACLI (CODCF, RAGSOC1) VALUES (:C, :N)")});
        const QList<QPair<QString, QString>> people = {
            {QStringLiteral("RSSMRA80A01F205X"), QStringLiteral("Rossi Mario   ")},
            {QStringLiteral("BNCLCU85M41L219Y"), QStringLiteral("Bianchi Lucia")},
            {QStringLiteral("VRDGPP77C12D969K"), QStringLiteral("Verdi Giuseppe")}};
        // The three base people are always inserted. The multi-pilot crew is added only with an
        // archive, whose I-ORVB entries name them.
        for (const auto& p : archive ? people + archiveCrew() : people) {
            person.setParam(QStringLiteral("C"), p.first);
            person.setParam(QStringLiteral("N"), p.second);
            person.execute();
        }

        Query type(user, {QStringLiteral(
                             "INSERT INTO BASE.TABTIPOVOLO (CODTIPOVOLO, DESCTIPOVOLO, FASE_VOLO) "
                             "VALUES (:C, :D, :F)")});
        // These are the type codes used by the archive's entries and by the log entry below.
        const QStringList types[] = {
            {QStringLiteral("TRN"), QStringLiteral("Training flight"), QStringLiteral("VFR")},
            {QStringLiteral("TUR"), QStringLiteral("Tourist flight"), QStringLiteral("VFR")},
            {QStringLiteral("TST"), QStringLiteral("Test flight"), QStringLiteral("VFR")}};
        for (const QStringList& t : types) {
            type.setParam(QStringLiteral("C"), t[0]);
            type.setParam(QStringLiteral("D"), t[1]);
            type.setParam(QStringLiteral("F"), t[2]);
            type.execute();
        }

        // The recorded flight's eTL page and its flight-log entry.
        Query page(user, {QStringLiteral(
                             "INSERT INTO ETL.ETL_PAGES (ETL_PAGE_ID, MARCHE, DATETIME_OPEN_PAGE, "
                             "DATETIME_CLOSE_PAGE, IS_OPEN, LOGIN_PAGE_OPEN) VALUES (:ID, :M, "
                             ":O, :C, 'N', :L)")});
        // Page 231 lies below the archive's ids, which start at 1001. The page brackets the
        // recording with 5 minutes before box-on and 5 minutes after box-off.
        page.setParam(QStringLiteral("ID"), 231);
        page.setParam(QStringLiteral("M"), reg);
        page.setParam(QStringLiteral("O"), flight.boxOn.addSecs(-300));
        page.setParam(QStringLiteral("C"), flight.boxOff.addSecs(300));
        page.setParam(QStringLiteral("L"), QString::fromLatin1(kDemoUser));
        page.execute();

        Query log(
            user,
            {QStringLiteral(
                "INSERT INTO ETL.ETL_FLIGHT_LOG (ETL_PAGE_ID, MARCHE, CODTIPOVOLO, CODCF_PILOT_01, "
                "CODCF_PILOT_02, duty_01, duty_02, DATETIME_ENGINE_START, DATETIME_ENGINE_STOP, "
                "DATETIME_TAKEOFF, DATETIME_LANDING, DEPARTURE, ARRIVAL, ROT_OR_PAX, STICK_TIME, "
                "BLOCK_TIME, IS_ENGINE_RUNNING, FADEC_FLIGHT_NUMBER, PARAM1, PARAM2, PARAM3, "
                "PARAM4, PARAM5, PARAM6, NUM_ROT_OR_PAX, LANDINGS, INTERNAL_FLIGHT_NUMBER) VALUES "
                "(231, :M, 'TRN', 'RSSMRA80A01F205X', 'BNCLCU85M41L219Y', 'PIC', 'STUDENT', :ES, "
                ":EST, :TO, :LD, 'LIMB Bresso', 'LIMB Bresso', 1, :STICK, :BLOCK, 0, 'F0231', "
                "97.5, 88.25, 712.4, 0, 0, 0, 1, 1, 'ORV-0231')")});
        log.setParam(QStringLiteral("M"), reg);
        log.setParam(QStringLiteral("ES"), flight.engineStart);
        log.setParam(QStringLiteral("EST"), flight.engineStop);
        log.setParam(QStringLiteral("TO"), flight.takeoff);
        log.setParam(QStringLiteral("LD"), flight.landing);
        // These durations are computed from the recorded times in the same way as in insertEntry.
        log.setParam(QStringLiteral("STICK"), hoursMinutes(flight.takeoff.secsTo(flight.landing)));
        log.setParam(QStringLiteral("BLOCK"),
                     hoursMinutes(flight.engineStart.secsTo(flight.engineStop)));
        log.execute();

        // Flight history: the recorded flight and earlier ones without recordings.
        insertFlight(user, reg, flight.takeoff, flight.landing, QStringLiteral("LIMB"),
                     QStringLiteral("LIMB"));
        static const char* const fields[] = {"LIMB", "LILN", "LIMN", "LILE", "LIPO"};
        // With an archive the bound is 0 and no history is written. Without one, 14 flights go
        // back two days each. For example, i = 1 takes off 2 days and 1300 s before the recorded
        // takeoff and lands 2417 s later, flying LILN to LIMN. i = 3, 6, 9 and 12 are I-ORVB's.
        for (int i = 1; i <= (archive ? 0 : 14); ++i) {
            const QDateTime takeoff = flight.takeoff.addDays(-2 * i).addSecs((i % 5) * 1700 - 3000);
            const QDateTime landing = takeoff.addSecs(1800 + (i * 617) % 3600);
            insertFlight(user, i % 3 ? reg : QStringLiteral("I-ORVB"), takeoff, landing,
                         QString::fromLatin1(fields[i % 5]),
                         QString::fromLatin1(fields[(i * 2) % 5]));
        }

        // The recorded flight's messages, then the archive, both in this same transaction.
        insertMessages(user, reg, flight.messages);
        if (archive) fillArchive(user, *archive);

        // The day's broadcast: a notice to two aircraft and their acknowledgements.
        QDateTime sent = now.addSecs(-20 * 60);
        // Twenty minutes before now, but kept on now's date. At 00:10 the notice would fall on the
        // day before, so it moves to 00:00:30 today.
        if (sent.date() != now.date()) sent = QDateTime(now.date(), QTime(0, 0, 30), Qt::UTC);
        const QString notice = QStringLiteral("Field closes at 18:00 UTC today");
        auto broadcast = [](const QDateTime& t, const QString& text) {
            return QVector<RecordedMessage>{
                {t, QStringLiteral("B"), QString(), text, QStringLiteral("1")}};
        };
        // The notice reaches both aircraft at the same moment. Each then answers with "$1", the
        // trainer 2 s later and I-ORVB 3 s later.
        for (const QString& r : {reg, QStringLiteral("I-ORVB")})
            insertMessages(user, r, broadcast(sent, notice));
        insertMessages(user, reg, broadcast(sent.addSecs(2), QStringLiteral("$1")));
        insertMessages(user, QStringLiteral("I-ORVB"),
                       broadcast(sent.addSecs(3), QStringLiteral("$1")));
    });
}

}  // namespace orvane::demo
