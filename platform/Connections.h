#pragma once
// Connection parameters of the program's two databases: the central one
// ("DB_TARVIK" on port 27010, server and account from the settings) and the
// user's own one (server, port, name and account from the login).

#include "Database.h"
#include "Settings.h"

namespace orvane {

ConnectionParams centralDatabaseParams(const Settings& settings);

ConnectionParams userDatabaseParams(const Settings& settings, const QString& host,
                                    const QString& port, const QString& database,
                                    const QString& user, const QString& password);

}  // namespace orvane
