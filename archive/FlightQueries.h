#pragma once
// The queries of the flight selection and flight search windows, apart from the
// windows so that each runs on its own. Each query is written for Db2; where Db2
// syntax has no SQLite form (duration arithmetic, the row limit) an SQLite text
// giving the same rows and texts stands beside it.
//
// Every value the operator chooses reaches the database as a bound parameter.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "Database.h"

namespace orvane {

// The SQL texts, as lines.
namespace flightsql {
// The eTL pages of an aircraft opened on a day (:MARCHE, :DT).
QStringList pagesOfDay();
// The flight-log entries of a page with their display texts (:FROM_ID, :REGISTRATION).
QStringList pageEntries();
// SQLite sorts NULL first where Db2 sorts it last: the twin says where NULL goes, and
// cuts the stick and block times at 7 characters as Db2's cast does.
QStringList pageEntriesSqlite();
// The recorded messages of an aircraft between two inclusive limits, in time order
// (:DATE_START, :DATE_END as "yyyy-mm-dd hh:nn:ss" texts, :MARCHE).
QStringList selectedMessages();
// The latest 50 flights of an aircraft (:MARCA_P), Db2 and SQLite (flights without a
// take-off time first, as on Db2).
QStringList lastFlights();
QStringList lastFlightsSqlite();
// The latest 50 flights that took off within a range of dates (:MARCA_P, :DP1, :DP2).
QStringList flightsInRange();
QStringList flightsInRangeSqlite();
}  // namespace flightsql

// "yyyy-mm-dd hh:nn:ss", the form in which date-times are passed to the database as text.
QString sqlDateTimeText(const QDateTime& dateTime);

// The three queries of the flight selection window.
class FlightSelectionQueries {
public:
    explicit FlightSelectionQueries(Database& db);

    // The pages of `registration` opened on `day`.
    void openPages(const QString& registration, const QDate& day);
    // The entries of page `pageId`.
    void openPageEntries(const QString& registration, int pageId);
    // The messages of `registration` from `start` to `end`, both included.
    void openMessages(const QString& registration, const QString& start, const QString& end);

    Query& pages() { return pages_; }
    Query& pageEntries() { return pageEntries_; }
    Query& messages() { return messages_; }

private:
    Query pages_;
    Query pageEntries_;
    Query messages_;
};

// The two lists of the flight search window.
class FlightSearchQueries {
public:
    explicit FlightSearchQueries(Database& db);

    void openLastFlights(const QString& registration);
    void openFlightsInRange(const QString& registration, const QDate& from, const QDate& to);

    Query& lastFlights() { return lastFlights_; }
    Query& flightsInRange() { return flightsInRange_; }

private:
    Query lastFlights_;
    Query flightsInRange_;
};

}  // namespace orvane
