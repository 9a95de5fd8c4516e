#include "DatabaseSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane::dbsetup {

namespace {

// The databases hold the operators' password hashes and the flight records: they
// and the folders that hold them are their owner's only.
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;

void makeOwnerFolder(const QString& path) {
    const bool existed = QFileInfo(path).isDir();
    if (!existed && !QDir().mkpath(path))
        throw DatabaseError(QStringLiteral("Cannot create %1.").arg(path));
    // A folder that was there already is the installer's choice; ours is closed.
    if (!existed && !QFile::setPermissions(path, kOwnerFolder))
        throw DatabaseError(QStringLiteral("Cannot restrict %1 to its owner.").arg(path));
}

}  // namespace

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
    makeOwnerFolder(sqliteFolder);
    makeOwnerFolder(folder);
    // An empty file is an empty SQLite database; SQLite gives its journal files
    // the mode of the database file.
    for (const QString& schema : Database::schemas()) {
        QFile f(folder + QLatin1Char('/') + schema + QStringLiteral(".sqlite"));
        if (!f.open(QIODevice::WriteOnly, kOwnerFile) || !f.setPermissions(kOwnerFile)) {
            throw DatabaseError(QStringLiteral("Cannot create %1.").arg(f.fileName()));
        }
    }
    Database db(QStringLiteral("setup"));
    db.setParams(sqliteParams(sqliteFolder, name));
    db.executeScript(schemaScript(kind, Dialect::Sqlite));
}

}  // namespace orvane::dbsetup
