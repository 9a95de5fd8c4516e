#pragma once
// The aircraft's alarm limits from BASE.BOX_ALARM over one database connection.

#include <QSqlDatabase>

#include "TelemetryServices.h"

namespace orvane {

class SqlAlarmLimitSource : public AlarmLimitSource {
public:
    explicit SqlAlarmLimitSource(const QSqlDatabase& connection) : connection_(connection) {}

    // Every row of the registration, the fourteen limits read by column name; a
    // NULL column gives a limit that is not checked. A failing query throws
    // std::runtime_error with the driver's message.
    QVector<AlarmLimits> rowsFor(const QString& registration) override;

private:
    QSqlDatabase connection_;
};

}  // namespace orvane
