#pragma once
// Date-time texts to whole seconds since 1970-01-01 00:00:00, the text's clock
// taken as it stands (no time-zone conversion). -1 when the text does not read.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace orvane {

// The box's own clock form "dd/mm/yyyy hh:nn:ss" (the time may be left out), read
// the same in every locale.
int64_t parseBoxClock(QStringView text);

// A date and an optional time in the locale's date order and separators, as
// written by localeDateTimeText. Years of one or two digits count from 2000.
int64_t parseLocaleUnixTime(QStringView text, const QLocale& locale);

// A date-time as the program shows it: the locale's short date (with a four-digit
// year), one blank, the 24-hour time with seconds; the time is left out at exact
// midnight.
QString localeDateTimeText(const QDateTime& dateTime, const QLocale& locale);
// Its two halves: the short date with a four-digit year, and the 24-hour time with
// seconds (always written). Empty for an invalid date or time.
QString localeDateText(const QDate& date, const QLocale& locale);
QString localeTimeText(const QTime& time, const QLocale& locale);

// Seconds between 1970-01-01 00:00:00 and the given date and time, never negative.
int64_t secondsFrom1970(const QDate& date, const QTime& time);

}  // namespace orvane
