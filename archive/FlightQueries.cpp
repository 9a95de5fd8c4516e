/*
 * Builds the SQL texts for the flight selection and flight search windows as string lists, and
 * wraps them in Query objects that bind the operator's choices by name. The flight lists share one
 * builder, flightList, whose Db2 lines sqliteTwin rewrites by text replacement. The page-entries
 * query gets its SQLite form the same way in pageEntriesSqlite. The opening methods only bind
 * parameters and open, so each depends on the exact parameter names written in its SQL text.
 */
#include "FlightQueries.h"

namespace orvane {

namespace flightsql {

// DT is compared with the date part of the page's opening time, so every page opened at any hour
// of that day is listed.
QStringList pagesOfDay() {
    return {QStringLiteral("SELECT *"), QStringLiteral("FROM ETL.ETL_PAGES"),
            QStringLiteral("WHERE MARCHE=:MARCHE"),
            QStringLiteral("AND date(DATETIME_OPEN_PAGE)=:DT")};
}

// Columns ending in _X are display texts built in SQL. Several join two values with chr(13), so
// one grid cell can show them on two lines.
QStringList pageEntries() {
    // A carriage return separates the two lines of a cell.
    return {
        QStringLiteral("SELECT L.*,"),
        QStringLiteral(
            "(SELECT DESCTIPOVOLO FROM BASE.TABTIPOVOLO WHERE CODTIPOVOLO=L.CODTIPOVOLO) "
            "FLIGHT_TYPE_X,"),
        QStringLiteral("(SELECT FASE_VOLO FROM BASE.TABTIPOVOLO WHERE CODTIPOVOLO=L.CODTIPOVOLO) "
                       "FASE_VOLO_X,"),
        QStringLiteral("(SELECT TRIM(RAGSOC1) FROM ANA.ANACLI WHERE CODCF=L.CODCF_PILOT_01) "
                       "||chr(13)||"),
        QStringLiteral("CASE (SELECT 1 FROM ANA.ANACLI WHERE CODCF=L.CODCF_PILOT_02)"),
        QStringLiteral(
            "WHEN 1 THEN (SELECT TRIM(RAGSOC1) FROM ANA.ANACLI WHERE CODCF=L.CODCF_PILOT_02)"),
        QStringLiteral("ELSE  '' END PILOTS_X,"),
        QStringLiteral("(SELECT MPSN FROM ANA.ANAAERO WHERE MARCHE=L.MARCHE) MPSN_X,"),
        QStringLiteral("(duty_01||chr(13)||duty_02 ) DUTY_X,"),
        QStringLiteral("CASE LAG(YEAR(DATETIME_ENGINE_STOP),1) OVER(ORDER BY DATETIME_LANDING )"),
        QStringLiteral("WHEN 1900 THEN ''"),
        QStringLiteral("ELSE VARCHAR_FORMAT(DATETIME_ENGINE_START, 'DD/MM/YYYY HH24:MI') END "
                       "DATETIME_ENGINE_START_X,"),
        QStringLiteral("CASE YEAR(DATETIME_ENGINE_STOP)"),
        QStringLiteral("WHEN 1900 THEN ''"),
        QStringLiteral("ELSE VARCHAR_FORMAT(DATETIME_ENGINE_STOP, 'DD/MM/YYYY HH24:MI') END "
                       "DATETIME_ENGINE_STOP_X,"),
        QStringLiteral("(TRIM(DEPARTURE)||CHR(13)||TRIM(ARRIVAL)) LOCATION_X,"),
        QStringLiteral("VARCHAR_FORMAT(DATETIME_TAKEOFF, 'DD/MM/YYYY "
                       "HH24:MI')||chr(13)||VARCHAR_FORMAT(DATETIME_LANDING, 'DD/MM/YYYY HH24:MI') "
                       "DATETIME_FLIGHT,"),
        QStringLiteral("CASE ROT_OR_PAX"),
        QStringLiteral("WHEN 0 THEN 'R'"),
        QStringLiteral("WHEN 1 THEN 'P'"),
        QStringLiteral("END ROT_OR_PAX_X,"),
        QStringLiteral("CAST(STICK_TIME AS VARCHAR(7)) ||CHR(13)||"),
        QStringLiteral("(("),
        QStringLiteral("CASE IS_ENGINE_RUNNING"),
        QStringLiteral("WHEN 0 THEN CAST(BLOCK_TIME AS VARCHAR(7))"),
        QStringLiteral("ELSE '' END )) ELAPSED_X,"),
        QStringLiteral("L.FADEC_FLIGHT_NUMBER FLIGHT_NUMBER_X,"),
        QStringLiteral("('Engine 1: '|| VARCHAR_FORMAT(PARAM1,'999.99')||' / "
                       "'||VARCHAR_FORMAT(PARAM2,'999.99')||' / "
                       "'||VARCHAR_FORMAT(PARAM3,'999.99')||CHR(13)||"),
        QStringLiteral(
            "'Engine 2: '|| VARCHAR_FORMAT(PARAM4,'999.99')||' / "
            "'||VARCHAR_FORMAT(PARAM5,'999.99')||' / '||VARCHAR_FORMAT(PARAM6,'999.99')"),
        QStringLiteral(") PARAM_X"),
        QStringLiteral("FROM ETL.ETL_FLIGHT_LOG L"),
        QStringLiteral("WHERE (ETL_PAGE_ID =:FROM_ID)"),
        QStringLiteral("AND MARCHE=:REGISTRATION"),
        QStringLiteral("ORDER BY DATETIME_ENGINE_START DESC,DATETIME_TAKEOFF "
                       "DESC,DATETIME_LANDING DESC,DATETIME_ENGINE_STOP DESC"),
    };
}

// Each replace looks for the exact Db2 text, so any change to the spacing of those fragments in
// pageEntries makes the rewrite silently miss.
QStringList pageEntriesSqlite() {
    QStringList lines = pageEntries();
    for (QString& line : lines) {
        // Only the ascending window order gets NULLS LAST. Descending columns are handled on the
        // final ORDER BY line.
        line.replace(QStringLiteral("OVER(ORDER BY DATETIME_LANDING )"),
                     QStringLiteral("OVER(ORDER BY DATETIME_LANDING NULLS LAST )"));
        line.replace(QStringLiteral("CAST(STICK_TIME AS"),
                     QStringLiteral("CAST(substr(STICK_TIME,1,7) AS"));
        line.replace(QStringLiteral("CAST(BLOCK_TIME AS"),
                     QStringLiteral("CAST(substr(BLOCK_TIME,1,7) AS"));
        // Only the final ORDER BY line starts with "ORDER BY ", so the LAG line keeps its single
        // change. All four " DESC" on that line become " DESC NULLS FIRST".
        if (line.startsWith(QStringLiteral("ORDER BY ")))
            line.replace(QStringLiteral(" DESC"), QStringLiteral(" DESC NULLS FIRST"));
    }
    return lines;
}

// BETWEEN includes both limits. MQTT_MESSAGE_ID breaks ties between messages with the same time,
// so their order is fixed.
QStringList selectedMessages() {
    return {QStringLiteral("SELECT *"), QStringLiteral("FROM ETL.ETL_MQTT_MESSAGE"),
            QStringLiteral("WHERE DATETIME_MESSAGE BETWEEN :DATE_START AND :DATE_END"),
            QStringLiteral("AND MARCHE=:MARCHE"),
            QStringLiteral("ORDER BY DATETIME_MESSAGE, MQTT_MESSAGE_ID;")};
}

namespace {

// This must match character for character the duration text inside flightList, because sqliteTwin
// swaps it with a plain replace.
const QString kDb2Minutes =
    QStringLiteral("TIMESTAMPDIFF(4,DATA_ORA_ATTERRAGGIO-DATA_ORA_DECOLLO)");
// Whole minutes from take-off to landing, cut as Db2 cuts them.
const QString kSqliteMinutes =
    QStringLiteral("((strftime('%s',DATA_ORA_ATTERRAGGIO)-strftime('%s',DATA_ORA_DECOLLO))/60)");

// The duration appears three times: as minutes, and inside FLIGHTIME_X as hours ":" minutes padded
// to two digits. For example, 125 minutes gives 2 and 05, so "2:05".
QStringList flightList(bool withRange) {
    QStringList lines{QStringLiteral("SELECT"),
                      QStringLiteral("DATA_ORA_DECOLLO AS min_datetime,"),
                      QStringLiteral("DATA_ORA_ATTERRAGGIO AS max_datetime,"),
                      QStringLiteral("APT_TAKEOFF,APT_LANDING"),
                      QStringLiteral(",TIMESTAMPDIFF(4,DATA_ORA_ATTERRAGGIO-DATA_ORA_DECOLLO) "
                                     "MIN_ELAPSED"),
                      QStringLiteral(", ( TIMESTAMPDIFF(4,DATA_ORA_ATTERRAGGIO-DATA_ORA_DECOLLO)/"
                                     "60)||':'||"),
                      QStringLiteral("LPAD(MOD( "
                                     "TIMESTAMPDIFF(4,DATA_ORA_ATTERRAGGIO-DATA_ORA_DECOLLO),60),"
                                     "2,'0') FLIGHTIME_X"),
                      QStringLiteral("FROM ETL.VOLI"),
                      QStringLiteral("WHERE MARCHE = :MARCA_P")};
    // The range line goes before ORDER BY, so ORDER BY and FETCH FIRST are always the last two
    // lines, which sqliteTwin relies on.
    if (withRange) lines << QStringLiteral("AND date(DATA_ORA_DECOLLO) BETWEEN :DP1 AND :DP2");
    lines << QStringLiteral("ORDER BY DATA_ORA_DECOLLO DESC")
          << QStringLiteral("FETCH FIRST 50 ROWS ONLY");
    return lines;
}

QStringList sqliteTwin(QStringList lines) {
    for (QString& line : lines) line.replace(kDb2Minutes, kSqliteMinutes);
    lines[lines.size() - 2] = QStringLiteral("ORDER BY DATA_ORA_DECOLLO DESC NULLS FIRST");
    lines.last() = QStringLiteral("LIMIT 50");
    return lines;
}

}  // namespace

QStringList lastFlights() {
    return flightList(false);
}
QStringList lastFlightsSqlite() {
    return sqliteTwin(flightList(false));
}
QStringList flightsInRange() {
    return flightList(true);
}
QStringList flightsInRangeSqlite() {
    return sqliteTwin(flightList(true));
}

}  // namespace flightsql

// The text uses the QDateTime's own time spec as it stands; nothing here converts it to UTC.
QString sqlDateTimeText(const QDateTime& dateTime) {
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Only pageEntries_ is given an SQLite text next to its Db2 text; the pages and messages queries
// have a single text.
FlightSelectionQueries::FlightSelectionQueries(Database& db)
    : pages_(db, flightsql::pagesOfDay()),
      pageEntries_(db, flightsql::pageEntries(), flightsql::pageEntriesSqlite()),
      messages_(db, flightsql::selectedMessages()) {}

// The parameter names must match :MARCHE and :DT in pagesOfDay.
void FlightSelectionQueries::openPages(const QString& registration, const QDate& day) {
    pages_.close();
    pages_.setParam(QStringLiteral("MARCHE"), registration);
    pages_.setParam(QStringLiteral("DT"), day);
    pages_.open();
}

void FlightSelectionQueries::openPageEntries(const QString& registration, int pageId) {
    pageEntries_.close();
    pageEntries_.setParam(QStringLiteral("REGISTRATION"), registration);
    pageEntries_.setParam(QStringLiteral("FROM_ID"), pageId);
    pageEntries_.open();
}

// Unlike the page opens, this does not close first; the dialog callers close the messages query
// before calling it.
void FlightSelectionQueries::openMessages(const QString& registration, const QString& start,
                                          const QString& end) {
    messages_.setParam(QStringLiteral("DATE_START"), start);
    messages_.setParam(QStringLiteral("DATE_END"), end);
    messages_.setParam(QStringLiteral("MARCHE"), registration);
    messages_.open();
}

FlightSearchQueries::FlightSearchQueries(Database& db)
    : lastFlights_(db, flightsql::lastFlights(), flightsql::lastFlightsSqlite()),
      flightsInRange_(db, flightsql::flightsInRange(), flightsql::flightsInRangeSqlite()) {}

// Like openMessages, this and openFlightsInRange leave closing to the caller; FlightSearchDialog
// closes the query before each call.
void FlightSearchQueries::openLastFlights(const QString& registration) {
    lastFlights_.setParam(QStringLiteral("MARCA_P"), registration);
    lastFlights_.open();
}

void FlightSearchQueries::openFlightsInRange(const QString& registration, const QDate& from,
                                             const QDate& to) {
    flightsInRange_.setParam(QStringLiteral("MARCA_P"), registration);
    flightsInRange_.setParam(QStringLiteral("DP1"), from);
    flightsInRange_.setParam(QStringLiteral("DP2"), to);
    flightsInRange_.open();
}

}  // namespace orvane
