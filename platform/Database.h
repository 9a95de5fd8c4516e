#pragma once
// Data access over Qt SQL. A Database is one connection, set up from its
// parameters and opened on first use; a Query runs one SQL text with named
// parameters (":MARCHE") and holds every row of its result once open, so callers
// can count rows and move freely among them.
//
// Two drivers: QODBC for Db2 through the IBM Db2 ODBC driver, and QSQLITE, where
// a database is a folder holding one file per schema (MAIN, ANA, BASE, ETL), each
// attached under its schema's name so that "ANA.ANAAERO" reads as it does on Db2.
// On SQLite the Db2 built-ins the queries use are registered as functions; where
// Db2 syntax has no SQLite form a Query carries both texts side by side.
//
// Failures are thrown as DatabaseError with the driver's message; a message never
// holds the connection's password.

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <stdexcept>

namespace orvane {

// The refusals an operator can mend, told apart from every other failure so that
// a window can say in the operator's words what went wrong.
enum class DatabaseFailure {
    Other,
    Duplicate,  // the key exists already
    TooLong,    // a text wider than its column
};

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, DatabaseFailure failure = DatabaseFailure::Other)
        : std::runtime_error(message.toStdString()), message_(message), failure_(failure) {}
    const QString& message() const { return message_; }
    DatabaseFailure failure() const { return failure_; }

private:
    QString message_;
    DatabaseFailure failure_;
};

struct ConnectionParams {
    QString driver = QStringLiteral("QSQLITE");  // "QSQLITE" or "QODBC"
    QString server;
    QString port;
    QString database;
    QString user;
    QString password;
    QString sqliteFolder;  // QSQLITE: the folder that holds one folder per database
    QString odbcDriver;    // QODBC: the Db2 driver's name in odbcinst.ini
    // QODBC: a whole connection string used instead of the Db2 one (another ODBC
    // driver, e.g. SQLite's for tests without a Db2 server).
    QString odbcConnection;
};

class Database {
public:
    // The schemas every database holds; on SQLite one file each.
    static const QStringList& schemas();

    // `name` names the connection in messages and in Qt's connection list.
    explicit Database(const QString& name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& name() const { return name_; }

    // New parameters close a connection that is open; the next use connects again.
    // Close keeps the connection known to Qt; open makes it usable again.
    void setParams(const ConnectionParams& params);
    const ConnectionParams& params() const { return params_; }
    bool isSqlite() const { return params_.driver == QLatin1String("QSQLITE"); }

    // Connects when not connected; throws DatabaseError.
    void open();
    bool isOpen() const;
    void close();

    // The open connection (connecting first when needed).
    QSqlDatabase connection();
    // The connection as Qt knows it, open or not; it stays the same object until
    // the parameters change, so a holder of it sees every later open and close.
    QSqlDatabase handle();

    // Runs statements that return no rows (schema scripts, the demo tool). Each
    // statement is separated by ";" at the end of a line.
    void executeScript(const QString& script);

    // "DRIVER={...};DATABASE=...;HOSTNAME=...;PORT=...;PROTOCOL=TCPIP;UID=...;PWD=..."
    // with every value quoted where it needs it, so a value cannot add a keyword.
    static QString db2ConnectionString(const ConnectionParams& params);
    // SQLite: the folder of database `database` under `sqliteFolder`; throws when
    // the name is not a plain folder name.
    static QString sqliteDatabaseFolder(const QString& sqliteFolder, const QString& database);
    // The driver's message with the password masked.
    QString scrub(const QString& message) const;
    // The error a driver's failure is thrown as: the database's own text (the
    // driver's when the database gave none), masked, with the kind of refusal.
    DatabaseError error(const QSqlError& failure) const;

private:
    void openSqlite();
    void openOdbc();

    QString name_;
    QString connectionName_;
    ConnectionParams params_;
};

class Query {
public:
    // `lines` is the SQL as it runs on Db2 (and on SQLite when `sqliteLines` is
    // empty); the lines are joined with line breaks.
    explicit Query(Database& db, const QStringList& lines = {},
                   const QStringList& sqliteLines = {});

    void setSql(const QStringList& lines, const QStringList& sqliteLines = {});
    // The text that runs on this query's connection.
    QString sql() const;
    Database& database() { return db_; }

    // Parameter names are given without ":" and match without regard to case.
    // Every parameter the text names must have a value when the query runs.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { params_.clear(); }

    // Runs the query and fetches every row; the first row becomes current.
    void open();
    void close();
    bool isOpen() const { return open_; }
    // Runs a statement that returns no rows; the number of rows it changed.
    int execute();

    // Rows and the current row. Record numbers count from 1; 0 when there is none.
    int recordCount() const { return rowCount_; }
    int recNo() const { return rowCount_ == 0 ? 0 : current_ + 1; }
    // Moves to record n, kept within the first and the last.
    void setRecNo(int n);
    void first();
    void next();  // past the last row eof() becomes true and the last row stays current
    void last();
    bool eof() const { return eof_; }

    const QStringList& fieldNames() const { return fields_; }
    // -1 when the result has no such column (names match without regard to case).
    int fieldIndex(const QString& name) const;
    // The current row's value; throws DatabaseError when there is no row or no such column.
    QVariant field(const QString& name) const;
    QVariant value(int row, int column) const { return rows_.at(row * fields_.size() + column); }
    // A date-time column as its clock reading (tagged UTC, no conversion) from
    // either driver: Db2 hands QDateTime, SQLite the text "yyyy-MM-dd hh:mm:ss".
    QDateTime dateTimeField(const QString& name) const;
    static QDateTime toDateTime(const QVariant& value);

private:
    QSqlQuery prepared(QSqlError* error);
    QSqlQuery run();
    // The error a failed statement is thrown as, logged.
    DatabaseError refused(const QSqlError& failure) const;

    Database& db_;
    QString db2Sql_;
    QString sqliteSql_;
    QHash<QString, QVariant> params_;  // upper-case names
    bool open_ = false;
    QStringList fields_;
    QHash<QString, int> fieldIndex_;  // upper-case names
    QVector<QVariant> rows_;
    int rowCount_ = 0;
    int current_ = 0;
    bool eof_ = true;
};

// Named placeholders (":NAME") replaced by "?" outside literals and comments;
// `names` receives the names in order, upper-cased.
QString positionalSql(const QString& sql, QStringList* names);

}  // namespace orvane
