#pragma once
// The statement of the broadcast window: the broadcast messages recorded on one day.

#include <QStringList>

namespace orvane {

namespace broadcastsql {
// The recorded broadcast messages of a day, oldest first (:DAY, :MONTH, :YEAR as
// integers).
QStringList historyOfDay();
}  // namespace broadcastsql

}  // namespace orvane
