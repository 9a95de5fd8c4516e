#pragma once
// The statements on the fleet tables of the user's database: the aircraft in
// ANA.ANAAERO and their alarm limits in BASE.BOX_ALARM. The console lists the
// aircraft; the aircraft manager and the alarm-limits manager write them, so the
// statements live here, where both layers reach them.
//
// Every value the operator types reaches the database as a bound parameter.

#include <QStringList>

namespace orvane {

namespace fleetsql {
// Widths of the columns the fleet managers write, as both schemas (db/db2 and
// db/sqlite) declare them: MARCHE is VARCHAR(10) in ANA.ANAAERO and BASE.BOX_ALARM.
constexpr int kRegistrationWidth = 10;
// The limits are DOUBLE columns; Db2 writes a DOUBLE as a text of 24 characters at
// most, so no number needs a longer one.
constexpr int kLimitTextWidth = 24;

// The registrations of every aircraft list, in ascending order (no parameters).
QStringList listedAircraft();
// The columns a new aircraft is written with, in the order the insert names them.
const QStringList& aircraftInsertColumns();
// Inserts an aircraft: one parameter per column, named like it (":MARCHE" first).
QStringList insertAircraft();
// Deletes every row of a registration (:MARCHE).
QStringList deleteAircraft();
// Every row of the alarm limits with the eight limits the operator edits.
QStringList alarmLimitRows();
// Inserts a row of alarm limits (:marche, the eight limits, :vcc_max, :icc_max, :tint_max).
QStringList insertAlarmLimits();
// Updates the eight limits of a registration (:marche).
QStringList updateAlarmLimits();
}  // namespace fleetsql

}  // namespace orvane
