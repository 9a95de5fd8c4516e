/*
 * Wraps one Qt SQL connection per Database object, opened either over SQLite files or over ODBC,
 * and runs statements through Query. A Database registers its connection under a unique name and
 * builds it lazily in handle(). open() opens it, and driver errors are mapped to DatabaseError
 * with a failure kind and the password masked. For SQLite, the MAIN file is opened, the other
 * schema files are attached under their names, and extra SQL functions are registered. Query turns
 * :name parameters into positional ones and binds their values. On open() it reads every row into
 * memory and then moves a cursor over that copy.
 */
#include "Database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include "LogCategories.h"
#include "SqliteFunctions.h"

namespace orvane {

namespace {

// Makes each connection name unique, so two Database objects with the same name never share a Qt
// connection.
std::atomic<int> connectionCounter{0};

// SQLite names the constraint in its text ("UNIQUE constraint failed: ..."), also
// through its ODBC driver; Db2 gives the SQLSTATE at the end of its text
// ("... SQLSTATE=23505") and its SQLCODE as the native code. Every CHECK constraint
// of the SQLite schemas holds a text column to its width.
DatabaseFailure failureKind(const QSqlError& error) {
    // Texts cover the SQLite and SQLSTATE forms, and native codes cover drivers whose text
    // differs. Anything unmatched, an empty error included, counts as Other.
    const QString text = error.databaseText();
    const QString code = error.nativeErrorCode();
    if (text.contains(QLatin1String("UNIQUE constraint failed")) ||
        text.contains(QLatin1String("SQLSTATE=23505")) || code == QLatin1String("-803"))
        return DatabaseFailure::Duplicate;
    if (text.contains(QLatin1String("CHECK constraint failed")) ||
        text.contains(QLatin1String("SQLSTATE=22001")) || code == QLatin1String("-302") ||
        code == QLatin1String("-404") || code == QLatin1String("-433"))
        return DatabaseFailure::TooLong;
    return DatabaseFailure::Other;
}

// The file's mode as chmod writes it.
unsigned unixMode(QFileDevice::Permissions p) {
    unsigned mode = 0;
    const std::pair<QFileDevice::Permission, unsigned> bits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200},
        {QFileDevice::ExeOwner, 0100},  {QFileDevice::ReadGroup, 040},
        {QFileDevice::WriteGroup, 020}, {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},
        {QFileDevice::ExeOther, 01}};
    // Example: ReadOwner, WriteOwner and ReadGroup give 0400 | 0200 | 040 = 0640.
    for (const auto& [permission, bit] : bits)
        if (p & permission) mode |= bit;
    return mode;
}

// A database file that others than its owner may read or write (it may hold the
// operators' password hashes): warned of once per file and run, and used all the same.
void warnIfOpenToOthers(const QString& file) {
    const unsigned mode = unixMode(QFileInfo(file).permissions());
    // 077 keeps only the group and other bits: a 0600 file passes silently, while 0644 is warned
    // of.
    if ((mode & 077) == 0) return;
    // The set is shared by all Database objects and threads, hence the mutex; the warning itself
    // is logged outside the lock.
    static std::mutex mutex;
    static QSet<QString> warned;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (warned.contains(file)) return;
        warned.insert(file);
    }
    qCWarning(dbLog,
              "the database file %s can be read or written by others than its owner (mode "
              "%03o); make it its owner's only: chmod 600 \"%s\"",
              qPrintable(file), mode, qPrintable(file));
}

// ODBC attribute value: braced (with "}" doubled) when it holds a character that
// would end or extend the attribute.
QString odbcValue(const QString& value) {
    // A value with no ';', '{', '}', '=' or whitespace is passed bare. The password a;b becomes
    // {a;b}, and x}y becomes {x}}y}.
    static const QRegularExpression plain(QStringLiteral("^[^;{}=\\s]*$"));
    if (plain.match(value).hasMatch()) return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString sqliteFile(const QString& folder, const QString& schema) {
    // Example: folder /data/FLEET and schema ETL give /data/FLEET/ETL.sqlite.
    return folder + QLatin1Char('/') + schema + QStringLiteral(".sqlite");
}

}  // namespace

const QStringList& Database::schemas() {
    // The order matters: openSqlite opens the first entry as the main file and attaches the rest.
    static const QStringList list{QStringLiteral("MAIN"), QStringLiteral("ANA"),
                                  QStringLiteral("BASE"), QStringLiteral("ETL")};
    return list;
}

Database::Database(const QString& name)
    : name_(name), connectionName_(QStringLiteral("%1#%2").arg(name).arg(++connectionCounter)) {}

Database::~Database() {
    // The connection is closed before it is unregistered, so no open Qt connection stays behind
    // under this object's name.
    close();
    if (QSqlDatabase::contains(connectionName_)) QSqlDatabase::removeDatabase(connectionName_);
}

void Database::setParams(const ConnectionParams& params) {
    // The driver may change: the connection is made anew on next use.
    close();
    // Unregistering lets handle() register the name again with the new driver.
    if (QSqlDatabase::contains(connectionName_)) QSqlDatabase::removeDatabase(connectionName_);
    params_ = params;
}

bool Database::isOpen() const {
    // contains() is checked first so that asking never registers a connection, and database(...,
    // false) does not try to open it.
    return QSqlDatabase::contains(connectionName_) &&
           QSqlDatabase::database(connectionName_, false).isOpen();
}

void Database::close() {
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::database(connectionName_, false).close();
}

QSqlDatabase Database::handle() {
    // Only SQLite and QODBC are accepted; any other driver throws before a Qt connection is
    // registered.
    if (!isSqlite() && params_.driver != QLatin1String("QODBC")) {
        throw DatabaseError(QStringLiteral("Unknown database driver \"%1\".").arg(params_.driver));
    }
    if (!QSqlDatabase::contains(connectionName_)) {
        // Registered once per name; later calls reuse the same entry and whatever was set on it.
        QSqlDatabase::addDatabase(params_.driver, connectionName_);
    }
    return QSqlDatabase::database(connectionName_, false);
}

void Database::open() {
    // An already open connection is reused, so repeated connection() calls cost only the check.
    if (isOpen()) return;
    try {
        if (isSqlite()) {
            openSqlite();
        } else {
            openOdbc();
        }
    } catch (const DatabaseError& failure) {
        // The box goes away; the log keeps the line.
        qCWarning(dbLog).noquote() << name_ << "could not connect:" << failure.message();
        throw;
    }
}

QSqlDatabase Database::connection() {
    open();
    // open() throws on failure, so the connection returned here is open.
    return QSqlDatabase::database(connectionName_, false);
}

QString Database::sqliteDatabaseFolder(const QString& sqliteFolder, const QString& database) {
    // The name comes from the user table: it must name a folder right under the
    // data folder and nothing else.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    // The pattern already rejects a leading dot or slash, as in ../x. The extra '..' test rejects
    // names like a..b, which the pattern lets through.
    if (!plainName.match(database).hasMatch() || database.contains(QStringLiteral(".."))) {
        throw DatabaseError(QStringLiteral("\"%1\" is not a valid database name.").arg(database));
    }
    if (sqliteFolder.isEmpty()) {
        throw DatabaseError(QStringLiteral("No folder for the SQLite databases is set."));
    }
    // A relative sqliteFolder is resolved against the current working directory.
    return QDir(sqliteFolder).absoluteFilePath(database);
}

void Database::openSqlite() {
    const QString folder = sqliteDatabaseFolder(params_.sqliteFolder, params_.database);
    // Every schema file is checked before anything is opened, so an incomplete folder fails with a
    // message naming the missing schema.
    for (const QString& schema : schemas()) {
        const QString file = sqliteFile(folder, schema);
        if (!QFileInfo(file).isFile()) {
            throw DatabaseError(
                QStringLiteral("Database \"%1\" not found: %2 does not hold its %3 schema.")
                    .arg(params_.database, folder, schema));
        }
        warnIfOpenToOthers(file);
    }
    QSqlDatabase db = handle();
    db.setDatabaseName(sqliteFile(folder, QStringLiteral("MAIN")));
    // Waits up to 5 s on a locked file instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) throw error(db.lastError());
    // MAIN is SQLite's own main schema; the others are attached under their names.
    for (const QString& schema : schemas().mid(1)) {
        QSqlQuery attach(db);
        // The alias is joined into the text rather than bound, because ATTACH takes it as an
        // identifier. It comes only from the fixed schema list.
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + schema);
        attach.addBindValue(sqliteFile(folder, schema));
        if (!attach.exec()) {
            // The error is kept and the query released before closing, so the close finds no
            // statement still attached to the connection.
            const DatabaseError failure = error(attach.lastError());
            attach = QSqlQuery();
            db.close();
            throw failure;
        }
    }
    const QVariant h = db.driver()->handle();
    // The raw sqlite3 handle is used only when the driver reports exactly that type; otherwise the
    // extra functions are not registered.
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) {
        registerDb2Functions(*static_cast<sqlite3* const*>(h.data()));
    }
}

QString Database::db2ConnectionString(const ConnectionParams& p) {
    // The driver name is always braced, with any '}' doubled. The other values are braced only
    // when odbcValue finds a character that needs it.
    return QStringLiteral("DRIVER=%1;DATABASE=%2;HOSTNAME=%3;PORT=%4;PROTOCOL=TCPIP;UID=%5;PWD=%6;")
        .arg(QLatin1Char('{') +
                 QString(p.odbcDriver).replace(QLatin1Char('}'), QStringLiteral("}}")) +
                 QLatin1Char('}'),
             odbcValue(p.database.trimmed()), odbcValue(p.server), odbcValue(p.port),
             odbcValue(p.user), odbcValue(p.password));
}

void Database::openOdbc() {
    QSqlDatabase db = handle();
    // A complete ODBC connection string in the params wins; otherwise one is built from the
    // separate fields.
    db.setDatabaseName(params_.odbcConnection.isEmpty() ? db2ConnectionString(params_)
                                                        : params_.odbcConnection);
    if (!db.open()) throw error(db.lastError());
}

QString Database::scrub(const QString& message) const {
    QString out = message;
    // Every occurrence of the password is masked. An empty password is skipped, because replacing
    // an empty string would insert the mask between every character.
    if (!params_.password.isEmpty()) out.replace(params_.password, QStringLiteral("****"));
    return out;
}

DatabaseError Database::error(const QSqlError& failure) const {
    // The driver's own words ("Unable to fetch row") say nothing about the cause and
    // are left out when the database says what it refused.
    const QString databaseText = failure.databaseText().trimmed();
    const QString text = databaseText.isEmpty() ? failure.text().trimmed() : databaseText;
    return DatabaseError(scrub(text), failureKind(failure));
}

void Database::executeScript(const QString& script) {
    QSqlDatabase db = connection();
    QString statement;
    // Statements end at lines whose trimmed text ends in ';', so a statement may span several
    // lines and a ';' in mid-line does not split it. Blank lines and lines starting with -- are
    // dropped.
    const auto lines = script.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QStringLiteral("--"))) continue;
        statement += line + QLatin1Char('\n');
        if (t.endsWith(QLatin1Char(';'))) {
            QSqlQuery q(db);
            if (!q.exec(statement)) {
                // The failing statement is added to the message so it can be found in the script.
                throw DatabaseError(error(q.lastError()).message() + QStringLiteral("\n") +
                                    statement);
            }
            statement.clear();
        }
    }
    // A last statement without a closing ';' still runs.
    if (!statement.trimmed().isEmpty()) {
        QSqlQuery q(db);
        if (!q.exec(statement)) throw error(q.lastError());
    }
}

// --- Named parameters ---------------------------------------------------------

QString positionalSql(const QString& sql, QStringList* names) {
    // Copies the SQL, replacing each :name with ? and appending the upper-cased name to names in
    // order. "ID = :id AND X = ':y'" becomes "ID = ? AND X = ':y'", and names gets [ID].
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal or a quoted name, with its doubled quotes, passes unchanged.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j is at the closing quote, or at n when the quote is never closed; mid() then copies
            // to the end.
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // A -- comment is copied up to its newline, so a :word inside it is not taken as a
            // parameter. i = j - 1 lets the loop's ++i land on the newline.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            out += sql.mid(i, j - i);
            i = j - 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // A block comment that is never closed runs to the end of the text.
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j - 1;
        } else if (c == QLatin1Char(':') && i + 1 < n &&
                   (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_')) &&
                   (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            // The check on the preceding character leaves casts like a::TEXT alone, and a digit
            // after ':' does not start a name.
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_'))) ++j;
            // setParam upper-cases as well, so :Id and :ID are the same parameter.
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// --- Query ----------------------------------------------------------------------

Query::Query(Database& db, const QStringList& lines, const QStringList& sqliteLines) : db_(db) {
    setSql(lines, sqliteLines);
}

void Query::setSql(const QStringList& lines, const QStringList& sqliteLines) {
    // Changing the SQL drops any rows read before.
    close();
    db2Sql_ = lines.join(QLatin1Char('\n'));
    sqliteSql_ = sqliteLines.join(QLatin1Char('\n'));
}

QString Query::sql() const {
    // The SQLite text is used only when one was given; otherwise the same text runs on both kinds
    // of database.
    return db_.isSqlite() && !sqliteSql_.isEmpty() ? sqliteSql_ : db2Sql_;
}

void Query::setParam(const QString& name, const QVariant& value) {
    // Setting the same name again keeps only the last value.
    params_.insert(name.toUpper(), value);
}

QVariant Query::param(const QString& name) const {
    return params_.value(name.toUpper());
}

QSqlQuery Query::prepared(QSqlError* error) {
    // A statement ends without ";" for the drivers: Db2's refuses a terminator.
    QString statement = sql();
    while (!statement.isEmpty() && statement.back().isSpace()) statement.chop(1);
    // Trailing whitespace is removed first, so ";\n" is also caught; only one ';' is dropped.
    if (statement.endsWith(QLatin1Char(';'))) statement.chop(1);
    QStringList names;
    const QString text = positionalSql(statement, &names);
    QSqlQuery q(db_.connection());
    q.setForwardOnly(true);
    // A prepare failure is handed back through error with an empty query rather than thrown, so
    // run() can retry on a new connection.
    if (!q.prepare(text)) {
        *error = q.lastError();
        return QSqlQuery();
    }
    const bool sqlite = db_.isSqlite();
    // Binding follows the order of appearance, so a name used twice is bound twice. A name with no
    // value throws rather than binding null.
    for (const QString& name : names) {
        const auto it = params_.constFind(name);
        if (it == params_.constEnd()) {
            throw DatabaseError(QStringLiteral("The parameter :%1 has no value.").arg(name));
        }
        QVariant v = it.value();
        if (sqlite) {
            // SQLite keeps date-times as text in the form the tables use.
            switch (v.typeId()) {
                case QMetaType::QDateTime:
                    // Date-times become text with a space between date and time, the form
                    // plainDateTime reads back.
                    v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    break;
                case QMetaType::QDate:
                    v = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
                    break;
                case QMetaType::QTime:
                    v = v.toTime().toString(QStringLiteral("HH:mm:ss"));
                    break;
                default:
                    break;
            }
        }
        q.addBindValue(v);
    }
    return q;
}

QSqlQuery Query::run() {
    QSqlError failure;
    QSqlQuery q = prepared(&failure);
    if (!failure.isValid() && q.exec()) return q;
    if (!failure.isValid()) failure = q.lastError();
    // A link to the server lost since the last use is made again once.
    if (!db_.isSqlite() && (q.lastError().type() == QSqlError::ConnectionError || !db_.isOpen())) {
        // The old query is released before closing, so the retry starts from a freshly opened
        // connection through connection().
        q = QSqlQuery();
        db_.close();
        // Cleared so the retry is judged only by its own prepare and exec.
        failure = QSqlError();
        q = prepared(&failure);
        if (!failure.isValid() && q.exec()) return q;
        if (!failure.isValid()) failure = q.lastError();
    }
    // Reached on any SQLite failure, and for ODBC when the retry failed or no retry applied.
    throw refused(failure);
}

DatabaseError Query::refused(const QSqlError& failure) const {
    DatabaseError error = db_.error(failure);
    // The statement's first line names it; its values are not logged.
    const QString statement = sql();
    qCWarning(dbLog).noquote() << db_.name() << "refused"
                               << statement.left(statement.indexOf(QLatin1Char('\n'))) << "-"
                               << error.message();
    return error;
}

void Query::open() {
    close();
    QSqlQuery q = run();
    // Names are kept as given for display and upper-cased in the index, so field lookups ignore
    // case.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        fields_.append(rec.fieldName(i));
        fieldIndex_.insert(rec.fieldName(i).toUpper(), i);
    }
    const int columns = rec.count();
    while (q.next()) {
        // Every cell is copied into one flat list, row after row and column by column within a
        // row.
        for (int i = 0; i < columns; ++i) rows_.append(q.value(i));
        ++rowCount_;
    }
    // An error met while fetching is thrown as well, and the rows read so far are dropped.
    if (q.lastError().isValid()) {
        const DatabaseError error = refused(q.lastError());
        close();
        throw error;
    }
    open_ = true;
    current_ = 0;
    eof_ = rowCount_ == 0;
}

void Query::close() {
    open_ = false;
    fields_.clear();
    fieldIndex_.clear();
    rows_.clear();
    rowCount_ = 0;
    current_ = 0;
    // eof_ is set on close, so a loop testing it never runs over a closed or empty query.
    eof_ = true;
}

int Query::execute() {
    close();
    QSqlQuery q = run();
    // No rows are kept: execute() is for statements whose result set is not read.
    return q.numRowsAffected();
}

void Query::setRecNo(int n) {
    if (rowCount_ == 0) return;
    // Record numbers are 1-based and clamped. With 5 rows, 0 selects row 1 and 9 selects row 5.
    current_ = std::clamp(n, 1, rowCount_) - 1;
    eof_ = false;
}

void Query::first() {
    current_ = 0;
    eof_ = rowCount_ == 0;
}

void Query::next() {
    // At the last row, next() sets eof_ and leaves current_ on that row.
    if (rowCount_ == 0 || current_ + 1 >= rowCount_) {
        eof_ = true;
        return;
    }
    ++current_;
}

void Query::last() {
    current_ = rowCount_ == 0 ? 0 : rowCount_ - 1;
    eof_ = rowCount_ == 0;
}

int Query::fieldIndex(const QString& name) const {
    return fieldIndex_.value(name.toUpper(), -1);
}

QVariant Query::field(const QString& name) const {
    const int column = fieldIndex(name);
    // A missing field is checked before a missing row, so a mistyped name is reported even when
    // the result is empty.
    if (column < 0) throw DatabaseError(QStringLiteral("Field \"%1\" not found.").arg(name));
    if (rowCount_ == 0) throw DatabaseError(QStringLiteral("The query has no row."));
    return value(current_, column);
}

namespace {

// "yyyy-MM-dd hh:mm:ss" (or with "T" between date and time) as a valid date-time;
// nothing for any other text.
std::optional<QDateTime> plainDateTime(const QString& s) {
    // Exactly 19 characters; text with fractions or a zone goes on to the slower parse.
    if (s.size() != 19) return std::nullopt;
    const auto digits = [&s](int from, int count, int* out) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9') return false;
            n = n * 10 + (c - u'0');
        }
        *out = n;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!digits(0, 4, &y) || s[4] != QLatin1Char('-') || !digits(5, 2, &mo) ||
        s[7] != QLatin1Char('-') || !digits(8, 2, &d) ||
        (s[10] != QLatin1Char(' ') && s[10] != QLatin1Char('T')) || !digits(11, 2, &h) ||
        s[13] != QLatin1Char(':') || !digits(14, 2, &mi) || s[16] != QLatin1Char(':') ||
        !digits(17, 2, &sec))
        return std::nullopt;
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    // QDate and QTime reject values such as month 13 or hour 24, so such text gives nothing.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    // Values are read as UTC, with no shift from local time.
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace

QDateTime Query::toDateTime(const QVariant& v) {
    if (v.isNull()) return {};
    QDateTime dt;
    if (v.typeId() == QMetaType::QDateTime) {
        dt = v.toDateTime();
        // The date and clock are kept and re-labelled UTC without converting between zones.
        dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
    } else if (v.typeId() == QMetaType::QDate) {
        dt = QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    } else {
        QString s = v.toString().trimmed();
        // The form SQLite stores, read digit by digit: a recorded flight has a hundred
        // thousand of them.
        if (const std::optional<QDateTime> plain = plainDateTime(s)) return *plain;
        // A 'T' is turned into a space, so both separators share the parse below.
        s.replace(QLatin1Char('T'), QLatin1Char(' '));
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        QTime t(0, 0);
        if (s.size() > 10) {
            const QString clock = s.mid(11);
            t = QTime::fromString(clock.left(8), QStringLiteral("HH:mm:ss"));
            // Example: a clock of "12:00:00.250" gives mid(8) = ".250", which is 0.25 s, so 250 ms
            // are added.
            if (clock.size() > 9 && clock.at(8) == QLatin1Char('.')) {
                t = t.addMSecs(qRound(clock.mid(8).toDouble() * 1000.0));
            }
        }
        // If either part fails to parse, dt stays invalid, the same result as for null.
        if (d.isValid() && t.isValid()) dt = QDateTime(d, t, Qt::UTC);
    }
    return dt;
}

QDateTime Query::dateTimeField(const QString& name) const {
    // Throws like field() when the name or the row is missing.
    return toDateTime(field(name));
}

}  // namespace orvane
