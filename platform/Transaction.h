#pragma once
// One write of the program as a single transaction on a database: begun when the
// guard is made, kept by commit(), rolled back when the guard goes without it (an
// error on the way), so a refused statement leaves nothing half-written.

#include <QSqlDatabase>

#include "Database.h"

namespace orvane {

class Transaction {
public:
    // Connects when needed and begins; throws DatabaseError.
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DatabaseError when the database refuses; the work is rolled back then.
    void commit();

private:
    Database& db_;
    QSqlDatabase connection_;
    bool pending_ = false;
};

}  // namespace orvane
