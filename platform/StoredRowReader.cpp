/*
 * Finds the five message columns of a query by name once, then reads the query's current row
 * through those indexes into a StoredRow. The reader keeps a reference to the query, which must
 * outlive it.
 */
#include "StoredRowReader.h"

namespace orvane {

namespace {

int column(const Query& rows, const char* name) {
    const int index = rows.fieldIndex(QLatin1String(name));
    if (index < 0)
        throw DatabaseError(
            QStringLiteral("The recorded messages have no column %1.").arg(QLatin1String(name)));
    return index;
}

}  // namespace

StoredRowReader::StoredRowReader(const Query& rows)
    : rows_(rows),
      time_(column(rows, "DATETIME_MESSAGE")),
      channel_(column(rows, "MQTT_CHANNEL")),
      subtopic_(column(rows, "MQTT_SUBTOPIC")),
      payload_(column(rows, "PAYLOAD_ALFA")),
      flagZ_(column(rows, "FLAG_Z")) {}

StoredRow StoredRowReader::current() const {
    // The row index is recNo() less one; a recNo below 1 means no current row and throws.
    const int r = rows_.recNo() - 1;
    if (r < 0) throw DatabaseError(QStringLiteral("The recorded messages have no current row."));
    StoredRow row;
    row.time = Query::toDateTime(rows_.value(r, time_));
    row.channel = rows_.value(r, channel_).toString();
    row.subtopic = rows_.value(r, subtopic_).toString();
    row.payload = rows_.value(r, payload_).toString();
    row.flagZ = rows_.value(r, flagZ_).toString();
    return row;
}

}  // namespace orvane
