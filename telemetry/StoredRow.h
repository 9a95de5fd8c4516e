#pragma once
// One recorded box message as ETL.ETL_MQTT_MESSAGE holds it, and the rule that turns
// it back into the topic and payload the box sent. Shared by the replay, the chart
// preparation and the trace tool.

#include <QDateTime>
#include <QString>

namespace orvane {

struct StoredRow {
    QDateTime time;    // DATETIME_MESSAGE, its clock reading tagged UTC
    QString channel;   // MQTT_CHANNEL: the topic suffix without "/", as stored
    QString subtopic;  // MQTT_SUBTOPIC: the sub-code of a channel "N" message
    QString payload;   // PAYLOAD_ALFA: the rest of the payload, or "NOT-VALID"
    QString flagZ;     // FLAG_Z: "1" while the box was linked

    // False for a row the recorder marked "NOT-VALID" (compared exactly).
    bool isDecodable() const;
    // The registration, "/" and the channel with blanks and control characters
    // removed at both ends.
    QString topic(const QString& aircraft) const;
    // The payload a replay hands to the decoder: for channel "N" (compared as
    // stored) the sub-code followed by the payload, otherwise the payload alone;
    // nothing is trimmed.
    QString replayPayload() const;
    // True when FLAG_Z is exactly "1".
    bool boxLinked() const { return flagZ == QLatin1String("1"); }
};

}  // namespace orvane
