#include "Numbers.h"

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

QChar decimalOf(const QLocale& locale) {
    const QString dp = locale.decimalPoint();
    return dp.isEmpty() ? QChar('.') : dp.front();
}

}  // namespace

bool readReceivedDecimal(QStringView text, const QLocale& locale, double* out) {
    // The box writes "."; in a "," locale the locale's own separator reads too.
    char buf[64];
    if (!toCNumber(text, QChar('.'), decimalOf(locale), buf, sizeof buf)) return false;
    return parseC(buf, out);
}

bool readLocaleDecimal(QStringView text, const QLocale& locale, double* out) {
    const QChar sep = decimalOf(locale);
    char buf[64];
    if (!toCNumber(text, sep, sep, buf, sizeof buf)) return false;
    return parseC(buf, out);
}

bool readDotDecimal(QStringView text, double* out) {
    char buf[64];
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

QString formatOneDecimal(double value, QChar decimalPoint) {
    // Round on the value's 15-significant-digit decimal form, so that a value
    // such as 1.25 (or 1.15, which is 1.1499999... in binary) rounds as written.
    char digits[64];
    const auto r = std::to_chars(digits, digits + sizeof digits - 1, std::fabs(value),
                                 std::chars_format::scientific, 14);
    *r.ptr = '\0';
    // digits: d.dddddddddddddddde[+-]XX
    char mant[32];
    int m = 0;
    for (const char* p = digits; *p && *p != 'e'; ++p)
        if (*p != '.') mant[m++] = *p;
    mant[m] = '\0';
    const int exp10 = std::atoi(std::strchr(digits, 'e') + 1);
    // Value = 0.mant * 10^(exp10+1). Keep digits up to the first decimal.
    const int keep = exp10 + 2;  // digits before the point + one decimal
    long long scaled = 0;
    if (keep > 0) {
        for (int i = 0; i < keep && i < m; ++i) scaled = scaled * 10 + (mant[i] - '0');
        for (int i = m; i < keep; ++i) scaled *= 10;
        if (keep < m && mant[keep] >= '5') ++scaled;
    } else if (keep == 0) {
        scaled = mant[0] >= '5' ? 1 : 0;
    }
    const bool negative = value < 0 && scaled != 0;
    QString out;
    out.reserve(24);
    if (negative) out += QChar('-');
    out += QString::number(scaled / 10);
    out += decimalPoint;
    out += QChar('0' + static_cast<int>(scaled % 10));
    return out;
}

QString formatGeneral(double value, QChar decimalPoint) {
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString out = QString::fromLatin1(buf, r.ptr - buf);
    if (decimalPoint != QChar('.')) out.replace(QChar('.'), decimalPoint);
    if (out == QLatin1String("-0")) out = QStringLiteral("0");
    return out;
}

}  // namespace orvane
