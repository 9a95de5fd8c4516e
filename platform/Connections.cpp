/*
 * Builds the ConnectionParams for the central database and for a user's database. Both start from
 * the driver, SQLite folder and ODBC driver name in the settings, and then fill in server, port,
 * database name and account.
 */
#include "Connections.h"

namespace orvane {

namespace {

ConnectionParams common(const Settings& settings) {
    ConnectionParams p;
    p.driver = settings.databaseDriver;
    p.sqliteFolder = settings.sqliteFolder;
    p.odbcDriver = settings.odbcDriver;
    return p;
}

}  // namespace

ConnectionParams centralDatabaseParams(const Settings& settings) {
    ConnectionParams p = common(settings);
    p.server = settings.centralServer;
    // ConnectionParams holds the port as text, so the fixed central port number is turned into a
    // string.
    p.port = QString::number(Settings::kCentralPort);
    p.database = QString::fromLatin1(Settings::kCentralDatabase);
    p.user = settings.centralUser;
    p.password = settings.centralPassword;
    return p;
}

ConnectionParams userDatabaseParams(const Settings& settings, const QString& host,
                                    const QString& port, const QString& database,
                                    const QString& user, const QString& password) {
    ConnectionParams p = common(settings);
    p.server = host;
    p.port = port;
    // Only the database name is trimmed; host, port and account are passed on exactly as given.
    p.database = database.trimmed();
    p.user = user;
    p.password = password;
    return p;
}

}  // namespace orvane
