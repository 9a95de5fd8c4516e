#include "DatabaseSetup.h"

#include <QDir>
#include <QFile>

namespace orvane::dbsetup {

QString schemaScript(Kind kind, Dialect dialect) {
    const QString path =
        QStringLiteral(":/orvane/db/%1/%2.sql")
            .arg(dialect == Dialect::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("db2"),
                 kind == Kind::Central ? QStringLiteral("central") : QStringLiteral("user"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DatabaseError(QStringLiteral("Missing %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

ConnectionParams sqliteParams(const QString& sqliteFolder, const QString& name) {
    ConnectionParams p;
    p.driver = QStringLiteral("QSQLITE");
    p.sqliteFolder = sqliteFolder;
    p.database = name;
    return p;
}

void createSqliteDatabase(const QString& sqliteFolder, const QString& name, Kind kind,
                          bool replace) {
    const QString folder = Database::sqliteDatabaseFolder(sqliteFolder, name);
    QDir dir(folder);
    if (dir.exists()) {
        if (!replace) throw DatabaseError(QStringLiteral("%1 exists already.").arg(folder));
        if (!dir.removeRecursively())
            throw DatabaseError(QStringLiteral("Cannot remove %1.").arg(folder));
    }
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("Cannot create %1.").arg(folder));
    // An empty file is an empty SQLite database.
    for (const QString& schema : Database::schemas()) {
        QFile f(folder + QLatin1Char('/') + schema + QStringLiteral(".sqlite"));
        if (!f.open(QIODevice::WriteOnly)) {
            throw DatabaseError(QStringLiteral("Cannot create %1.").arg(f.fileName()));
        }
    }
    Database db(QStringLiteral("setup"));
    db.setParams(sqliteParams(sqliteFolder, name));
    db.executeScript(schemaScript(kind, Dialect::Sqlite));
}

}  // namespace orvane::dbsetup
