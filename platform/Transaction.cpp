/*
 * Wraps one transaction on the Database's connection: the constructor begins it, commit() ends it,
 * and the destructor rolls back whatever is still pending. Failures are logged and thrown as the
 * DatabaseError that Database::error() builds.
 */
#include "Transaction.h"

#include <QSqlError>

#include "LogCategories.h"

namespace orvane {

namespace {

// The failure as every database error reads (Database::error()), logged; `fallback`
// when the driver gives no text.
DatabaseError failure(const Database& db, const QSqlError& error, const char* fallback) {
    DatabaseError thrown = db.error(error);
    if (thrown.message().isEmpty()) thrown = DatabaseError(QString::fromLatin1(fallback));
    qCWarning(dbLog).noquote() << db.name() << thrown.message();
    return thrown;
}

}  // namespace

Transaction::Transaction(Database& db) : db_(db), connection_(db.connection()) {
    if (!connection_.transaction())
        throw failure(db_, connection_.lastError(), "The transaction could not begin.");
    pending_ = true;
}

Transaction::~Transaction() {
    if (pending_) connection_.rollback();
}

void Transaction::commit() {
    if (!pending_) return;
    // Cleared before committing, so the destructor never rolls back a second time once commit()
    // has ended the transaction either way.
    pending_ = false;
    if (!connection_.commit()) {
        const DatabaseError thrown =
            failure(db_, connection_.lastError(), "The transaction could not be committed.");
        connection_.rollback();
        throw thrown;
    }
}

}  // namespace orvane
