#include "Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace orvane {

QLocale numberLocale(const QLocale& userLocale) {
    QLocale l(userLocale);
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

QStringView stripControls(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() < 33) ++begin;
    while (end > begin && text[end - 1].unicode() < 33) --end;
    return text.mid(begin, end - begin);
}

namespace {

// Longest number text read, with room for its end: every value that
// formatGeneral writes (up to 309 whole digits, or "0." and 323 zeros before 15
// digits) reads back.
constexpr size_t kNumberTextRoom = 400;

// Copies a short number text into a stack buffer, mapping either decimal
// separator to "." and rejecting anything outside a plain number. Blanks and
// control characters at both ends are skipped.
bool toCNumber(QStringView text, QChar sepA, QChar sepB, char* buf, size_t size) {
    text = stripControls(text);
    if (text.isEmpty() || static_cast<size_t>(text.size()) >= size) return false;
    size_t n = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (c == sepA || c == sepB) {
            buf[n++] = '.';
        } else if ((u >= '0' && u <= '9') || u == '+' || u == '-' || u == 'e' || u == 'E') {
            buf[n++] = static_cast<char>(u);
        } else {
            return false;
        }
    }
    buf[n] = '\0';
    return true;
}

// Parses the cleaned buffer in full, independent of the C library's locale.
bool parseC(const char* buf, double* out) {
    const char* p = buf;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p == '+' || *p == '-' || *p == '\0') return false;
    const char* end = p + std::strlen(p);
    double v = 0;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
    *out = negative ? -v : v;
    return true;
}

}  // namespace

QChar decimalPointOf(const QLocale& locale) {
    const QString dp = locale.decimalPoint();
    return dp.isEmpty() ? QChar('.') : dp.front();
}

bool readReceivedDecimal(QStringView text, const QLocale& locale, double* out) {
    return readReceivedDecimal(text, decimalPointOf(locale), out);
}

bool readReceivedDecimal(QStringView text, QChar localeDecimalPoint, double* out) {
    // The box writes "."; in a "," locale the locale's own separator reads too.
    char buf[kNumberTextRoom];
    if (!toCNumber(text, QChar('.'), localeDecimalPoint, buf, sizeof buf)) return false;
    return parseC(buf, out);
}

bool readLocaleDecimal(QStringView text, const QLocale& locale, double* out) {
    const QChar sep = decimalPointOf(locale);
    char buf[kNumberTextRoom];
    if (!toCNumber(text, sep, sep, buf, sizeof buf)) return false;
    return parseC(buf, out);
}

bool readDotDecimal(QStringView text, double* out) {
    char buf[kNumberTextRoom];
    if (!toCNumber(text, QChar('.'), QChar('.'), buf, sizeof buf)) return false;
    return parseC(buf, out);
}

bool readWholeNumber(QStringView text, int32_t* out) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QChar(' ')) ++i;
    bool negative = false;
    if (i < n && (text[i] == QChar('+') || text[i] == QChar('-'))) {
        negative = text[i] == QChar('-');
        ++i;
    }
    if (i >= n) return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < '0' || u > '9') return false;
        v = v * 10 + (u - '0');
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return false;
    *out = static_cast<int32_t>(v);
    return true;
}

int32_t roundHalfEven(double value) {
    // nearbyint follows the default rounding mode, round-half-to-even.
    const double r = std::nearbyint(value);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

bool roundHalfEven64(double value, int64_t* out) {
    const double r = std::nearbyint(value);
    // 2^63 itself does not fit; NaN fails both comparisons.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
    *out = static_cast<int64_t>(r);
    return true;
}

namespace {

// Infinity and NaN (a total acceleration can overflow) as the program writes them.
QString nonFiniteText(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

QString formatOneDecimal(double value, QChar decimalPoint) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    // Round on the value's 15-significant-digit decimal form, so that a value
    // such as 1.25 (or 1.15, which is 1.1499999... in binary) rounds as written.
    char sci[64];
    const auto r = std::to_chars(sci, sci + sizeof sci - 1, std::fabs(value),
                                 std::chars_format::scientific, 14);
    *r.ptr = '\0';
    // sci: d.dddddddddddddde[+-]XX
    char mant[32];
    int m = 0;
    for (const char* p = sci; *p && *p != 'e'; ++p)
        if (*p != '.') mant[m++] = *p;
    const int exp10 = std::atoi(std::strchr(sci, 'e') + 1);
    // Digits kept: those before the point and one decimal. Built as text, so
    // that no value is too large for it.
    const int keep = exp10 + 2;
    char kept[320];
    int n = 0;
    kept[n++] = '0';  // room for a carry
    if (keep > 0) {
        for (int i = 0; i < keep; ++i) kept[n++] = i < m ? mant[i] : '0';
        if (keep < m && mant[keep] >= '5') {
            int i = n - 1;
            while (kept[i] == '9') kept[i--] = '0';
            ++kept[i];
        }
    } else {
        kept[n++] = keep == 0 && mant[0] >= '5' ? '1' : '0';
    }
    // kept: carry digit, whole digits, one decimal.
    int first = 0;
    while (first < n - 2 && kept[first] == '0') ++first;
    bool zero = true;
    for (int i = first; i < n; ++i) zero = zero && kept[i] == '0';
    QString out;
    out.reserve(n + 2);
    if (value < 0 && !zero) out += QChar('-');
    for (int i = first; i < n - 1; ++i) out += QChar(kept[i]);
    out += decimalPoint;
    out += QChar(kept[n - 1]);
    return out;
}

QString formatGeneral(double value, QChar decimalPoint) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return QStringLiteral("0");  // -0 too
    // The 15 significant digits and the power of ten of the first one, written
    // out as a plain decimal: never an exponent, however small or large.
    char sci[32];
    const auto r = std::to_chars(sci, sci + sizeof sci - 1, std::fabs(value),
                                 std::chars_format::scientific, 14);
    *r.ptr = '\0';
    // sci: d.dddddddddddddde[+-]XX
    char digits[16];
    int m = 0;
    for (const char* p = sci; *p && *p != 'e'; ++p)
        if (*p != '.') digits[m++] = *p;
    while (m > 1 && digits[m - 1] == '0') --m;                   // shortest form
    const int point = std::atoi(std::strchr(sci, 'e') + 1) + 1;  // digits before the point
    QString out;
    out.reserve(m + std::abs(point) + 3);
    if (value < 0) out += QChar('-');
    if (point <= 0) {
        out += QChar('0');
        out += decimalPoint;
        for (int i = point; i < 0; ++i) out += QChar('0');
        for (int i = 0; i < m; ++i) out += QChar(digits[i]);
    } else {
        for (int i = 0; i < std::max(point, m); ++i) {
            if (i == point) out += decimalPoint;
            out += QChar(i < m ? digits[i] : '0');
        }
    }
    return out;
}

}  // namespace orvane
