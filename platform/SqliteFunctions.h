#pragma once
// The Db2 built-ins that the program's queries use, as SQLite functions, so the
// same SQL text runs on an embedded SQLite database:
//   DAY, MONTH, YEAR (of a "yyyy-mm-dd[ hh:nn:ss]" text), CHR, LPAD,
//   MOD (whole numbers stay whole, as on Db2), UPPER (every letter, not only
//   ASCII, as Db2 does) and VARCHAR_FORMAT (date-time patterns such as
//   'DD/MM/YYYY HH24:MI' and number patterns such as '999.99').
// SQLite's own DATE, TRIM, CAST, "||" and window functions serve as they are.

struct sqlite3;

namespace orvane {

void registerDb2Functions(sqlite3* db);

}  // namespace orvane
