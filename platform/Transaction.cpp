#include "Transaction.h"

#include <QSqlError>

namespace orvane {

namespace {

QString errorText(const QSqlError& error, const char* fallback) {
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

}  // namespace

Transaction::Transaction(Database& db) : db_(db), connection_(db.connection()) {
    if (!connection_.transaction()) {
        throw DatabaseError(
            db_.scrub(errorText(connection_.lastError(), "The transaction could not begin.")));
    }
    pending_ = true;
}

Transaction::~Transaction() {
    if (pending_) connection_.rollback();
}

void Transaction::commit() {
    if (!pending_) return;
    pending_ = false;
    if (!connection_.commit()) {
        const QString message = db_.scrub(
            errorText(connection_.lastError(), "The transaction could not be committed."));
        connection_.rollback();
        throw DatabaseError(message);
    }
}

}  // namespace orvane
