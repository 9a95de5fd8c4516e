/*
 * Looks up the ground elevation of one cell, keeping one prepared query across calls and reopening
 * the connection when it is closed. Any failure goes through fail(), which drops the prepared
 * query and starts a pause during which find() throws at once without touching the database.
 */
#include "SqlElevationTable.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>
#include <limits>

namespace orvane {

const char* const SqlElevationTable::kSelect =
    "SELECT * FROM ETL.ELEV\nWHERE LATIT=:LATIT\nAND LONGIT=:LONGIT   ";

SqlElevationTable::SqlElevationTable(const QSqlDatabase& database, int pauseAfterFailureMs)
    : database_(database), pauseAfterFailureMs_(pauseAfterFailureMs) {}

// A pauseAfterFailureMs of 0 or less sets no pause, so the next call tries the database again.
void SqlElevationTable::fail(const QString& what) {
    prepared_ = false;  // prepare again once the connection is back
    query_ = QSqlQuery();
    if (pauseAfterFailureMs_ > 0)
        pausedUntil_ =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(pauseAfterFailureMs_);
    throw ElevationTableError(what.toStdString());
}

bool SqlElevationTable::find(double latitude, double longitude, int32_t* feet) {
    // Checked first, so during a pause no connection is opened and no query prepared.
    if (std::chrono::steady_clock::now() < pausedUntil_)
        throw ElevationTableError("ETL.ELEV not asked: it failed a moment ago");
    if (!database_.isOpen()) {
        // Closing a connection invalidates its queries: prepare again after opening.
        prepared_ = false;
        query_ = QSqlQuery();
        const bool opened = opener_ ? opener_(database_) : database_.open();
        if (!opened) fail(QStringLiteral("ETL.ELEV: ") + database_.lastError().text());
    }
    if (!prepared_) {
        query_ = QSqlQuery(database_);
        query_.setForwardOnly(true);
        if (!query_.prepare(QString::fromLatin1(kSelect)))
            fail(QStringLiteral("ETL.ELEV: ") + query_.lastError().text());
        prepared_ = true;
    }
    query_.bindValue(QStringLiteral(":LATIT"), latitude);
    query_.bindValue(QStringLiteral(":LONGIT"), longitude);
    if (!query_.exec()) fail(QStringLiteral("ETL.ELEV: ") + query_.lastError().text());

    bool found = false;
    if (query_.next()) {
        // Only the first row is read; further rows for the same cell are ignored.
        const int column = query_.record().indexOf(QStringLiteral("ELEV"));
        if (column < 0) {
            // Finished before throwing, as at the end of a normal call, so the throw leaves no
            // statement open.
            query_.finish();
            fail(QStringLiteral("ETL.ELEV: no column ELEV"));
        }
        const QVariant v = query_.value(column);
        if (!v.isNull()) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            // Values outside int32_t, infinities and NaN throw instead of converting; an accepted
            // value is rounded half away from zero, e.g. 1234.5 gives 1235 and -2.5 gives -3.
            if (!ok || !std::isfinite(d) || d > std::numeric_limits<int32_t>::max() ||
                d < std::numeric_limits<int32_t>::min()) {
                query_.finish();
                fail(QStringLiteral("ETL.ELEV: ELEV is not a 32-bit number"));
            }
            *feet = static_cast<int32_t>(std::lround(d));
            found = true;
        }
    }
    // Release the statement's read lock until the next fix.
    query_.finish();
    return found;
}

}  // namespace orvane
