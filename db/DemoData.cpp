#include "DemoData.h"

#include <QSqlDatabase>

#include "PasswordCheck.h"

namespace orvane::demo {

namespace {

// Runs `fill` inside one transaction of `db`.
template <typename Fill>
void inTransaction(Database& db, Fill fill) {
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
    static const char* const names[] = {
        "VCC_MIN",  "VCC_MAX", "ICC_MIN", "ICC_MAX",   "TINT_MIN", "TINT_MAX",   "GTOT_MIN",
        "GTOT_MAX", "IAS_MAX", "VSI_MAX", "PITCH_MAX", "ROLL_MAX", "HEIGHT_MIN", "ALTITUDE_MAX"};
    q.setParam(QStringLiteral("MARCHE"), registration);
    for (int i = 0; i < 14; ++i) q.setParam(QString::fromLatin1(names[i]), limits.value(i));
    q.execute();
}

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

}  // namespace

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
    q.setParam(QStringLiteral("PORT"), port.toInt());
    q.setParam(QStringLiteral("D"), databaseName);
    q.execute();
}

void insertAircraft(Database& user, const QString& registration, const QString& type,
                    const QString& simulator, const QVariant& glider) {
    // GLIDERSN is named only when given, so the table's default applies otherwise.
    const bool withGlider = glider.isValid();
    Query q(user,
            {QStringLiteral("INSERT INTO ANA.ANAAERO (MARCHE, COUNTRY, TYPEDESIGNATOR, MPSN, "
                            "NUMSERIE, ANNOCOSTR, SIM_SN%1) VALUES (:MARCHE, :COUNTRY, :TYPE, 'N', "
                            ":SERIAL, '1979', :SIM%2)")
                 .arg(withGlider ? QStringLiteral(", GLIDERSN") : QString(),
                      withGlider ? QStringLiteral(", :GLIDER") : QString())});
    q.setParam(QStringLiteral("MARCHE"), registration);
    q.setParam(QStringLiteral("COUNTRY"),
               registration.left(registration.indexOf(QLatin1Char('-'))));
    q.setParam(QStringLiteral("TYPE"), type);
    q.setParam(QStringLiteral("SERIAL"),
               QStringLiteral("%1").arg(qHash(registration) % 90000 + 10000));
    q.setParam(QStringLiteral("SIM"), simulator);
    if (withGlider) q.setParam(QStringLiteral("GLIDER"), glider);
    q.execute();
}

void fillCentral(Database& central, const DemoFlight& flight) {
    inTransaction(central, [&] {
        insertLogin(central, QString::fromLatin1(kDemoUser),
                    password::hash(QString::fromLatin1(kDemoPassword)), 2, QStringLiteral("DEMO"),
                    QStringLiteral("localhost"), QStringLiteral("50000"),
                    QString::fromLatin1(kDemoDatabase));
        // An account kept without the right to use the console.
        insertLogin(central, QStringLiteral("visitor"), password::hash(QStringLiteral("visitor")),
                    0, QStringLiteral("VISITOR"), QStringLiteral("localhost"),
                    QStringLiteral("50000"), QString::fromLatin1(kDemoDatabase));

        Query elev(
            central,
            {QStringLiteral("INSERT INTO ETL.ELEV (LATIT, LONGIT, ELEV) VALUES (:LAT, :LON, :E)")});
        for (const ElevationCell& cell : flight.elevations) {
            elev.setParam(QStringLiteral("LAT"), cell.latitudeKey.toDouble());
            elev.setParam(QStringLiteral("LON"), cell.longitudeKey.toDouble());
            elev.setParam(QStringLiteral("E"), cell.feet);
            elev.execute();
        }
    });
}

void fillUser(Database& user, const DemoFlight& flight, const QDateTime& now) {
    const QString reg = flight.registration;
    inTransaction(user, [&] {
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
        for (const auto& p : people) {
            person.setParam(QStringLiteral("C"), p.first);
            person.setParam(QStringLiteral("N"), p.second);
            person.execute();
        }

        Query type(user, {QStringLiteral(
                             "INSERT INTO BASE.TABTIPOVOLO (CODTIPOVOLO, DESCTIPOVOLO, FASE_VOLO) "
                             "VALUES (:C, :D, :F)")});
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
        log.setParam(QStringLiteral("STICK"), hoursMinutes(flight.takeoff.secsTo(flight.landing)));
        log.setParam(QStringLiteral("BLOCK"),
                     hoursMinutes(flight.engineStart.secsTo(flight.engineStop)));
        log.execute();

        // Flight history: the recorded flight and earlier ones without recordings.
        insertFlight(user, reg, flight.takeoff, flight.landing, QStringLiteral("LIMB"),
                     QStringLiteral("LIMB"));
        static const char* const fields[] = {"LIMB", "LILN", "LIMN", "LILE", "LIPO"};
        for (int i = 1; i <= 14; ++i) {
            const QDateTime takeoff = flight.takeoff.addDays(-2 * i).addSecs((i % 5) * 1700 - 3000);
            const QDateTime landing = takeoff.addSecs(1800 + (i * 617) % 3600);
            insertFlight(user, i % 3 ? reg : QStringLiteral("I-ORVB"), takeoff, landing,
                         QString::fromLatin1(fields[i % 5]),
                         QString::fromLatin1(fields[(i * 2) % 5]));
        }

        Query message(
            user, {QStringLiteral(
                      "INSERT INTO ETL.ETL_MQTT_MESSAGE (DATETIME_MESSAGE, MARCHE, MQTT_CHANNEL, "
                      "MQTT_SUBTOPIC, PAYLOAD_ALFA, FLAG_Z) VALUES (:T, :M, :C, :S, :P, :Z)")});
        auto record = [&](const QDateTime& t, const QString& registration, const QString& channel,
                          const QString& subtopic, const QString& payload, const QString& flagZ) {
            message.setParam(QStringLiteral("T"), t);
            message.setParam(QStringLiteral("M"), registration);
            message.setParam(QStringLiteral("C"), channel);
            message.setParam(QStringLiteral("S"),
                             subtopic.isEmpty() ? QVariant() : QVariant(subtopic));
            message.setParam(QStringLiteral("P"), payload);
            message.setParam(QStringLiteral("Z"), flagZ);
            message.execute();
        };
        for (const RecordedMessage& m : flight.messages) {
            record(m.time, reg, m.channel, m.subtopic, m.payload, m.flagZ);
        }

        // The day's broadcast: a notice to two aircraft and their acknowledgements.
        QDateTime sent = now.addSecs(-20 * 60);
        if (sent.date() != now.date()) sent = QDateTime(now.date(), QTime(0, 0, 30), Qt::UTC);
        const QString notice = QStringLiteral("Field closes at 18:00 UTC today");
        for (const QString& r : {reg, QStringLiteral("I-ORVB")}) {
            record(sent, r, QStringLiteral("B"), QString(), notice, QStringLiteral("1"));
        }
        record(sent.addSecs(2), reg, QStringLiteral("B"), QString(), QStringLiteral("$1"),
               QStringLiteral("1"));
        record(sent.addSecs(3), QStringLiteral("I-ORVB"), QStringLiteral("B"), QString(),
               QStringLiteral("$1"), QStringLiteral("1"));
    });
}

}  // namespace orvane::demo
