/*
 * Builds the SQL for one day's channel B messages, oldest first, one clause per list item, leaving
 * :DAY, :MONTH and :YEAR for the caller to bind.
 */
#include "BroadcastQueries.h"

namespace orvane {

namespace broadcastsql {

QStringList historyOfDay() {
    return {QStringLiteral("SELECT *"),
            QStringLiteral("FROM ETL.ETL_MQTT_MESSAGE"),
            QStringLiteral("WHERE"),
            QStringLiteral("DAY(DATETIME_MESSAGE) = :DAY"),
            QStringLiteral("AND MONTH(DATETIME_MESSAGE) = :MONTH"),
            QStringLiteral("AND YEAR(DATETIME_MESSAGE) = :YEAR"),
            QStringLiteral("AND MQTT_CHANNEL  = 'B'"),
            QStringLiteral("ORDER BY DATETIME_MESSAGE;")};
}

}  // namespace broadcastsql

}  // namespace orvane
