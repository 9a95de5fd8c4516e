// orvane-demo-db: prepares an installation for the demo.
//   --settings FILE    the settings file (default: ORVANE_SETTINGS or the user's one)
//   --write-settings   write a default settings file when there is none
//   --folder DIR       with --write-settings: where the SQLite databases live
//   --force            create the demo databases again even when they exist
// Creates the central database DB_TARVIK and the demo user database DB_DEMO in the
// settings' SQLite folder when they are missing. Prints no password.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>

#include "DatabaseSetup.h"
#include "DemoData.h"
#include "Settings.h"

using namespace orvane;

namespace {

// A single stdout stream reused by every message of the tool.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// A database counts as present when its folder in the SQLite folder exists.
bool exists(const QString& folder, const QString& name) {
    return QDir(Database::sqliteDatabaseFolder(folder, name)).exists();
}

// The message count of the largest archived recording, for the summary; 0 for an empty archive.
int longest(const demo::DemoArchive& archive) {
    int most = 0;
    for (const demo::DemoFlight& f : archive.recordings)
        most = std::max(most, int(f.messages.size()));
    return most;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-demo-db"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the Orvane demo databases."));
    parser.addHelpOption();
    // Defaults to Settings::defaultPath() when --settings is not given.
    QCommandLineOption settingsOption(QStringLiteral("settings"), QStringLiteral("Settings file."),
                                      QStringLiteral("FILE"), Settings::defaultPath());
    QCommandLineOption writeOption(
        QStringLiteral("write-settings"),
        QStringLiteral("Write a default settings file when there is none."));
    QCommandLineOption folderOption(
        QStringLiteral("folder"), QStringLiteral("SQLite data folder for a new settings file."),
        QStringLiteral("DIR"),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/orvane/databases"));
    QCommandLineOption forceOption(QStringLiteral("force"),
                                   QStringLiteral("Create the demo databases again."));
    parser.addOptions({settingsOption, writeOption, folderOption, forceOption});
    parser.process(app);

    const QString settingsPath = parser.value(settingsOption);
    try {
        // A settings file is written only when none exists at the path, so an existing one is
        // never replaced.
        if (parser.isSet(writeOption) && !QFileInfo::exists(settingsPath)) {
            Settings::defaults(QDir(parser.value(folderOption)).absolutePath()).save(settingsPath);
            out() << "Wrote default settings to " << settingsPath << "\n";
        }
        const Settings settings = Settings::load(settingsPath);
        // Other drivers end the tool with status 0 and change nothing.
        if (settings.databaseDriver != QLatin1String("QSQLITE")) {
            out() << "The settings use " << settings.databaseDriver
                  << "; the demo databases are made for SQLite only. Nothing to do.\n";
            return 0;
        }
        const QString folder = settings.sqliteFolder;
        const bool force = parser.isSet(forceOption);
        const QString central = QString::fromLatin1(Settings::kCentralDatabase);
        const QString user = QString::fromLatin1(demo::kDemoDatabase);
        // Skips only when both databases exist; if either is missing, or with --force, both are
        // created again.
        if (!force && exists(folder, central) && exists(folder, user)) {
            out() << "Demo databases present in " << folder << "\n";
            return 0;
        }

        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The demo flight starts at 09:30 UTC on the day before today, so it lies wholly in the
        // past.
        const QDateTime start(now.date().addDays(-1), QTime(9, 30, 0), Qt::UTC);
        const demo::DemoFlight flight =
            demo::simulateFlight(QString::fromLatin1(demo::kDemoAircraft), start);
        const demo::DemoArchive archive = demo::buildArchive(flight, now);

        // The central database is created and filled before the user database. Each Database lives
        // in its own block, so it is gone before the next step.
        dbsetup::createSqliteDatabase(folder, central, dbsetup::Kind::Central, true);
        {
            Database db(QStringLiteral("central"));
            db.setParams(dbsetup::sqliteParams(folder, central));
            demo::fillCentral(db, flight, &archive);
        }
        dbsetup::createSqliteDatabase(folder, user, dbsetup::Kind::User, true);
        {
            Database db(QStringLiteral("user"));
            db.setParams(dbsetup::sqliteParams(folder, user));
            demo::fillUser(db, flight, now, &archive);
        }
        out() << "Created " << central << " and " << user << " in " << folder << ": "
              << flight.messages.size() << " recorded messages of " << flight.registration
              << " from " << flight.takeoff.toString(Qt::ISODate) << " to "
              << flight.landing.toString(Qt::ISODate) << ", " << flight.elevations.size()
              << " ground-elevation cells; an archive of " << archive.entries.size()
              << " flight-log entries on " << archive.pages.size() << " eTL pages, "
              << archive.recordings.size() << " more recorded flights (the longest "
              << longest(archive) << " messages).\n"
              << "Log in as \"" << demo::kDemoUser << "\" (password in the README).\n";
        // Settings and database errors are printed to stderr and end the tool with status 1.
        return 0;
    } catch (const SettingsError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    return 1;
}
