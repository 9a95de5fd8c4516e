/*
 * Rebuilds a recorded message's topic and payload from its stored columns, and tells the replay
 * whether a row may be decoded.
 */
#include "StoredRow.h"

#include "Numbers.h"

namespace orvane {

bool StoredRow::isDecodable() const {
    return payload != QLatin1String("NOT-VALID");
}

QString StoredRow::topic(const QString& aircraft) const {
    return aircraft + QChar('/') + stripControls(channel).toString();
}

QString StoredRow::replayPayload() const {
    if (channel == QLatin1String("N")) return subtopic + payload;
    return payload;
}

}  // namespace orvane
