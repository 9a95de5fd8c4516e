#pragma once

// The program's logging categories, one per area, so that a failure in the field
// leaves a line in the log and not only a box. Enable or silence them with
// QT_LOGGING_RULES (for instance "orvane.link.debug=true").

#include <QLoggingCategory>

namespace orvane {

Q_DECLARE_LOGGING_CATEGORY(linkLog)       // "orvane.link": the broker link and its queue
Q_DECLARE_LOGGING_CATEGORY(dbLog)         // "orvane.db": database connections and statements
Q_DECLARE_LOGGING_CATEGORY(elevationLog)  // "orvane.elevation": the elevation service
Q_DECLARE_LOGGING_CATEGORY(replayLog)     // "orvane.replay": replay and chart preparation

}  // namespace orvane
