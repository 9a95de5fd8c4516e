#pragma once
// Reading numbers received from the box and writing numbers for the grid and the
// pages. The box always sends "." as its decimal separator; every reader here
// gives the same value in every locale.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace orvane {

// The locale the program reads and writes numbers with: the user's locale with
// group separators neither written nor accepted.
QLocale numberLocale(const QLocale& userLocale);

// Blanks and control characters (codes below 33) removed at both ends.
QStringView stripControls(QStringView text);

// A received decimal: blanks around it, optional sign and exponent, "." (or the
// locale's own separator) as decimal separator, no thousands separator; at most
// 399 characters, so that every text formatGeneral writes reads back.
bool readReceivedDecimal(QStringView text, const QLocale& locale, double* out);
// The same with the locale's decimal separator already looked up (for hot paths).
bool readReceivedDecimal(QStringView text, QChar localeDecimalPoint, double* out);

// The locale's decimal separator as one character.
QChar decimalPointOf(const QLocale& locale);

// A number in the locale's own format (no "." replacement), blanks around allowed.
bool readLocaleDecimal(QStringView text, const QLocale& locale, double* out);

// A number with "." as decimal separator whatever the locale; blanks around it and
// an optional sign allowed.
bool readDotDecimal(QStringView text, double* out);

// A whole number: leading blanks, optional "+" or "-", decimal digits, nothing
// after them; must fit in 32 bits.
bool readWholeNumber(QStringView text, int32_t* out);

// Nearest whole number, a value exactly halfway going to the even neighbour.
int32_t roundHalfEven(double value);

// The same rounding for a value shown as a plain integer; false when the value
// lies beyond the 64-bit range (it is then skipped like a text that does not read).
bool roundHalfEven64(double value, int64_t* out);

// Pattern "0.0": one decimal, a half at the dropped digit going away from zero.
// Every finite value is written in full; infinity and NaN as "INF", "-INF", "NAN".
QString formatOneDecimal(double value, QChar decimalPoint);

// Shortest decimal form with at most 15 significant digits, written out as a
// plain decimal and never with an exponent (0.00001, 100000000000000000000);
// "INF", "-INF", "NAN" for the values that are no number.
QString formatGeneral(double value, QChar decimalPoint);

}  // namespace orvane
