/*
 * Implements the Db2 built-ins as SQLite scalar functions and registers them on a connection. Each
 * function returns NULL when any argument is NULL, reads its arguments as UTF-8 text or numbers
 * through the small helpers, and hands its result back as a UTF-8 copy. VARCHAR_FORMAT chooses
 * between a number pattern, formatted by formatNumber, and a date-time pattern, formatted by
 * formatDateTime after the text is read through Query::toDateTime.
 */
#include "SqliteFunctions.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cmath>

#include "Database.h"

namespace orvane {

namespace {

// sqlite3_value_text is called before sqlite3_value_bytes so the byte count is that of the UTF-8
// form just produced.
QString textOf(sqlite3_value* v) {
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(data, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed when this returns.
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    }
    return false;
}

// DAY, MONTH, YEAR: one part of a date or date-time text; NULL when it is none.
template <int Part>
void datePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QDateTime dt = Query::toDateTime(textOf(argv[0]));
    if (!dt.isValid()) return sqlite3_result_null(ctx);
    const QDate d = dt.date();
    // Part 0 is the day, 1 the month and 2 the year, matching the template arguments in
    // registerDb2Functions.
    sqlite3_result_int(ctx, Part == 0 ? d.day() : Part == 1 ? d.month() : d.year());
}

void chr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const int code = sqlite3_value_int(argv[0]);
    // Only the low 16 bits of the code are kept, so CHR(65) and CHR(65601) both give "A".
    resultText(ctx, QString(QChar(static_cast<char16_t>(code & 0xFFFF))));
}

// Db2's longest VARCHAR: a longer padded text is refused rather than built.
constexpr sqlite3_int64 kLongestText = 32672;

void lpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // Read as 64 bits: a 32-bit read would wrap 4294967298 round to 2.
    const sqlite3_int64 wanted = sqlite3_value_int64(argv[1]);
    if (wanted > kLongestText) return sqlite3_result_error(ctx, "LPAD: length out of range", -1);
    // A negative length counts as 0 and gives an empty text.
    const int length = static_cast<int>(std::max<sqlite3_int64>(0, wanted));
    const QString text = textOf(argv[0]);
    const QString pad = argc > 2 ? textOf(argv[2]) : QStringLiteral(" ");
    // A text at least as long as the length keeps its leftmost characters, so LPAD('abc', 2) gives
    // "ab"; an empty pad returns the text unpadded, cut the same way.
    if (text.size() >= length || pad.isEmpty()) return resultText(ctx, text.left(length));
    QString fill;
    while (fill.size() < length - text.size()) fill += pad;
    // The pad repeats and is cut to the missing length: LPAD('7', 3, '0') gives "007" and
    // LPAD('x', 4, 'ab') gives "abax".
    resultText(ctx, fill.left(length - text.size()) + text);
}

// The remainder with the dividend's sign; NULL for a zero divisor and for an
// argument that is no number.
void mod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // Text that reads as a number counts as one, so MOD('7', 2) gives 1; other text gives NULL.
    const int typeA = sqlite3_value_numeric_type(argv[0]);
    const int typeB = sqlite3_value_numeric_type(argv[1]);
    const auto isNumber = [](int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; };
    if (!isNumber(typeA) || !isNumber(typeB)) return sqlite3_result_null(ctx);
    if (typeA == SQLITE_INTEGER && typeB == SQLITE_INTEGER) {
        const sqlite3_int64 b = sqlite3_value_int64(argv[1]);
        if (b == 0) return sqlite3_result_null(ctx);
        // Every number divides by -1 without remainder; the smallest 64-bit value
        // divided by -1 would overflow (and trap) in the division itself.
        if (b == -1) return sqlite3_result_int64(ctx, 0);
        // C++ % keeps the dividend's sign: MOD(-7, 3) gives -1 and MOD(7, -3) gives 1.
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) % b);
    }
    // Any float argument makes both read as doubles, so MOD(7.5, 2) gives 1.5 and MOD(-7.5, 2)
    // gives -1.5.
    const double b = sqlite3_value_double(argv[1]);
    if (b == 0.0) return sqlite3_result_null(ctx);
    // fmod of an infinity or a NaN is NaN, which SQLite stores as NULL.
    sqlite3_result_double(ctx, std::fmod(sqlite3_value_double(argv[0]), b));
}

void upper(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toUpper());
}

bool isNumberPattern(const QString& pattern) {
    // An empty or missing pattern is no number pattern, so VARCHAR_FORMAT takes the date-time
    // path.
    if (pattern.isEmpty()) return false;
    for (QChar c : pattern) {
        if (c != QLatin1Char('9') && c != QLatin1Char('0') && c != QLatin1Char('.')) return false;
    }
    return true;
}

// '999.99': a sign position, the whole part right-aligned in the 9s (leading
// zeros blank unless the pattern has a 0), the decimals rounded; "#" when the
// whole part does not fit.
QString formatNumber(double value, const QString& pattern) {
    // E.g. -3.456 with '999.99' gives the whole part "3", the fraction ".46" and the body "-3.46",
    // returned right-aligned in 7 characters as "  -3.46"; the extra position is the sign's.
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString wholePattern = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : pattern.size() - point - 1;
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    QString whole = point < 0 ? fixed : fixed.left(fixed.indexOf(QLatin1Char('.')));
    const QString fraction = decimals > 0 ? fixed.mid(fixed.indexOf(QLatin1Char('.'))) : QString();
    // A whole part of zero is left blank when the pattern has no 0: 0.5 with '999.99' gives "
    // .50".
    if (whole == QLatin1String("0") && !wholePattern.contains(QLatin1Char('0'))) whole.clear();
    // E.g. 1234 with '999' gives "####", one character more than the pattern, for the sign.
    if (whole.size() > wholePattern.size()) return QString(pattern.size() + 1, QLatin1Char('#'));
    const int zeroFrom = wholePattern.indexOf(QLatin1Char('0'));
    // The first 0 fixes the zero-padded width from there to the point: 5 with '099' gives " 005".
    if (zeroFrom >= 0)
        whole = whole.rightJustified(wholePattern.size() - zeroFrom, QLatin1Char('0'));
    // The sign comes from the rounded digits, so -0.001 with '9.99' gives "  .00" with no minus.
    const bool negative = value < 0 && std::any_of(fixed.begin(), fixed.end(), [](QChar c) {
                              return c >= QLatin1Char('1') && c <= QLatin1Char('9');
                          });
    const QString body = (negative ? QStringLiteral("-") : QString()) + whole + fraction;
    return body.rightJustified(pattern.size() + 1, QLatin1Char(' '));
}

QString formatDateTime(const QDateTime& dt, const QString& pattern) {
    QString out;
    // Tokens are matched on the uppercased pattern, so 'dd/mm/yyyy' works too, while other
    // characters are copied from the pattern as written.
    const QString p = pattern.toUpper();
    int i = 0;
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    while (i < p.size()) {
        const QStringView rest = QStringView(p).mid(i);
        // Longer tokens are tried first: YYYY before YY, HH24 and HH12 before HH; MI is the
        // minutes and MM the month.
        if (rest.startsWith(u"YYYY")) {
            out += QStringLiteral("%1").arg(dt.date().year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(u"YY")) {
            out += two(dt.date().year() % 100);
            i += 2;
        } else if (rest.startsWith(u"HH24")) {
            out += two(dt.time().hour());
            i += 4;
        } else if (rest.startsWith(u"HH12") || rest.startsWith(u"HH")) {
            // HH and HH12 give the 12-hour clock: hour 0 shows "12" and hour 13 shows "01".
            const int h = dt.time().hour() % 12;
            out += two(h == 0 ? 12 : h);
            i += rest.startsWith(u"HH12") ? 4 : 2;
        } else if (rest.startsWith(u"MI")) {
            out += two(dt.time().minute());
            i += 2;
        } else if (rest.startsWith(u"SS")) {
            out += two(dt.time().second());
            i += 2;
        } else if (rest.startsWith(u"MM")) {
            out += two(dt.date().month());
            i += 2;
        } else if (rest.startsWith(u"DD")) {
            out += two(dt.date().day());
            i += 2;
        } else {
            out += pattern.at(i);
            ++i;
        }
    }
    return out;
}

void varcharFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString pattern = argc > 1 ? textOf(argv[1]) : QString();
    if (isNumberPattern(pattern)) {
        return resultText(ctx, formatNumber(sqlite3_value_double(argv[0]), pattern));
    }
    const QDateTime dt = Query::toDateTime(textOf(argv[0]));
    if (!dt.isValid()) return sqlite3_result_null(ctx);
    // Without a pattern the result is the Db2 timestamp text with six fractional digits, the
    // milliseconds followed by "000".
    if (argc < 2) return resultText(ctx, dt.toString(QStringLiteral("yyyy-MM-dd-HH.mm.ss.zzz000")));
    resultText(ctx, formatDateTime(dt, pattern));
}

void add(sqlite3* db, const char* name, int args,
         void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
    // SQLITE_DETERMINISTIC tells SQLite that equal arguments always give an equal result, which
    // lets it use these functions in indexes and fold constant calls.
    sqlite3_create_function_v2(db, name, args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fn,
                               nullptr, nullptr, nullptr);
}

}  // namespace

void registerDb2Functions(sqlite3* db) {
    add(db, "DAY", 1, datePart<0>);
    add(db, "MONTH", 1, datePart<1>);
    add(db, "YEAR", 1, datePart<2>);
    add(db, "CHR", 1, chr);
    // LPAD and VARCHAR_FORMAT are registered for two argument counts, so SQLite chooses by the
    // call's count; the one C function reads argc for the optional argument.
    add(db, "LPAD", 2, lpad);
    add(db, "LPAD", 3, lpad);
    add(db, "MOD", 2, mod);
    add(db, "UPPER", 1, upper);
    add(db, "VARCHAR_FORMAT", 1, varcharFormat);
    add(db, "VARCHAR_FORMAT", 2, varcharFormat);
}

}  // namespace orvane
