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

// Digits at text[from, from + n), or -1.
int digits(QStringView text, int from, int n) {
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The recorder's time column as SQLite hands it, "yyyy-MM-dd hh:mm:ss" read
// directly (a replay reads one per row); any other form as the query reads it.
QDateTime rowTime(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.size() == 19 && text[4] == QChar('-') && text[7] == QChar('-') &&
            (text[10] == QChar(' ') || text[10] == QChar('T')) && text[13] == QChar(':') &&
            text[16] == QChar(':')) {
            const int year = digits(text, 0, 4), month = digits(text, 5, 2),
                      day = digits(text, 8, 2), hour = digits(text, 11, 2),
                      minute = digits(text, 14, 2), second = digits(text, 17, 2);
            if (year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0) {
                const QDate d(year, month, day);
                const QTime t(hour, minute, second);
                if (d.isValid() && t.isValid()) return QDateTime(d, t, Qt::UTC);
            }
        }
    }
    return Query::toDateTime(value);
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
    const int r = rows_.recNo() - 1;
    if (r < 0) throw DatabaseError(QStringLiteral("The recorded messages have no current row."));
    StoredRow row;
    row.time = rowTime(rows_.value(r, time_));
    row.channel = rows_.value(r, channel_).toString();
    row.subtopic = rows_.value(r, subtopic_).toString();
    row.payload = rows_.value(r, payload_).toString();
    row.flagZ = rows_.value(r, flagZ_).toString();
    return row;
}

}  // namespace orvane
