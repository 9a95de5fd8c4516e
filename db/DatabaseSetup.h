#pragma once
// Creating databases for the demo and the tests. The console never creates a
// table; this library and the orvane-demo-db tool do.

#include <QString>

#include "Database.h"

namespace orvane::dbsetup {

enum class Kind { Central, User };
enum class Dialect { Sqlite, Db2 };

// The schema script of a database kind.
QString schemaScript(Kind kind, Dialect dialect);

// Creates the SQLite database `name` under `sqliteFolder` (a folder with one
// empty file per schema) and its tables. Throws DatabaseError when the folder
// already exists and `replace` is false.
void createSqliteDatabase(const QString& sqliteFolder, const QString& name, Kind kind,
                          bool replace = false);

// Parameters that reach an SQLite database `name` under `sqliteFolder`.
ConnectionParams sqliteParams(const QString& sqliteFolder, const QString& name);

}  // namespace orvane::dbsetup
