#pragma once
// ETL.ELEV of the central database over Qt SQL: the ground elevation in feet of
// one 0.001-degree cell. The query is prepared once and reused for every fix.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "TelemetryServices.h"

namespace orvane {

class ElevationTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqlElevationTable : public ElevationTable {
public:
    static const char* const kSelect;

    // `database` is the central connection; it is opened on first use when closed.
    // After a failed query the table is not asked again for pauseAfterFailureMs
    // (a central database that is down must not hold every GPS fix).
    explicit SqlElevationTable(const QSqlDatabase& database, int pauseAfterFailureMs = 30000);

    // How a closed connection is opened again (QSqlDatabase::open by default); the
    // data-access layer passes its own when opening takes more (attaching schemas).
    void setOpener(std::function<bool(QSqlDatabase&)> opener) { opener_ = std::move(opener); }

    // True with ELEV of the first row; false when the cell has no row or its ELEV
    // is NULL. Throws ElevationTableError when the query fails.
    bool find(double latitude, double longitude, int32_t* feet) override;

private:
    [[noreturn]] void fail(const QString& what);

    QSqlDatabase database_;
    std::function<bool(QSqlDatabase&)> opener_;
    QSqlQuery query_;
    bool prepared_ = false;
    int pauseAfterFailureMs_;
    std::chrono::steady_clock::time_point pausedUntil_{};
};

}  // namespace orvane
