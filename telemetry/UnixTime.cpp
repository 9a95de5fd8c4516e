/*
 * Reads day-month-year date texts with an optional time into seconds since 1970, and writes dates
 * and times back as text. The date order and the two separators come from a DateOrder: the box
 * clock uses the default day, month, year with "/" and ":", while locale reading and writing
 * derive one with orderOf. readDateTime reads the three date numbers, lets QDate reject impossible
 * dates, then hands any remaining text to readTime; failure at any step gives -1.
 */
#include "UnixTime.h"

#include <cstdlib>

namespace orvane {

namespace {

enum class Part { Day, Month, Year };

struct DateOrder {
    Part order[3] = {Part::Day, Part::Month, Part::Year};
    QChar dateSeparator = QChar('/');
    QChar timeSeparator = QChar(':');
};

// Scans the short date format letter by letter: a run of the same letter counts as one part, and
// the first non-letter after the first part becomes the separator. For "dd.MM.yyyy" that gives
// day, month, year with "."; for "M/d/yy" month, day, year with "/". Slots not filled keep their
// defaults.
DateOrder orderOf(const QLocale& locale) {
    DateOrder o;
    const QString fmt = locale.dateFormat(QLocale::ShortFormat);
    int n = 0;
    QChar last;
    bool separatorFound = false;
    for (QChar c : fmt) {
        Part p;
        if (c == QChar('d'))
            p = Part::Day;
        else if (c == QChar('M'))
            p = Part::Month;
        else if (c == QChar('y'))
            p = Part::Year;
        else {
            if (n > 0 && n < 3 && !separatorFound && !c.isLetter()) {
                o.dateSeparator = c;
                separatorFound = true;
            }
            last = QChar();
            continue;
        }
        if (c != last && n < 3) o.order[n++] = p;
        last = c;
    }
    const QString tfmt = locale.timeFormat(QLocale::LongFormat);
    // The time separator is the first non-letter straight after an h or H, so "HH:mm:ss" gives
    // ":".
    for (qsizetype i = 0; i + 1 < tfmt.size(); ++i) {
        if ((tfmt[i] == QChar('h') || tfmt[i] == QChar('H')) && !tfmt[i + 1].isLetter() &&
            tfmt[i + 1] != QChar('h') && tfmt[i + 1] != QChar('H')) {
            o.timeSeparator = tfmt[i + 1];
            break;
        }
    }
    return o;
}

// Reads 1 to `maxDigits` decimal digits at text[*pos].
bool number(QStringView text, qsizetype* pos, int maxDigits, int* out, int* digits = nullptr) {
    int v = 0;
    int n = 0;
    while (*pos < text.size() && n < maxDigits) {
        const char16_t u = text[*pos].unicode();
        if (u < '0' || u > '9') break;
        v = v * 10 + (u - '0');
        ++n;
        ++*pos;
    }
    if (n == 0) return false;
    *out = v;
    if (digits) *digits = n;
    return true;
}

void skipBlanks(QStringView text, qsizetype* pos) {
    while (*pos < text.size() && text[*pos] == QChar(' ')) ++*pos;
}

// Time part: h[:m[:s[.zzz]]] with an optional AM/PM marker; the rest must be blank.
bool readTime(QStringView text, qsizetype pos, QChar sep, QTime* out) {
    int h = 0, m = 0, s = 0;
    if (!number(text, &pos, 2, &h)) return false;
    if (pos < text.size() && text[pos] == sep) {
        ++pos;
        if (!number(text, &pos, 2, &m)) return false;
        if (pos < text.size() && text[pos] == sep) {
            ++pos;
            if (!number(text, &pos, 2, &s)) return false;
            if (pos < text.size() && (text[pos] == QChar('.') || text[pos] == QChar(','))) {
                ++pos;
                int ms = 0;
                if (!number(text, &pos, 3, &ms)) return false;
            }
        }
    }
    skipBlanks(text, &pos);
    // Anything after the numbers must be an AM or PM marker, and then the hour must be 1 to 12: 12
    // AM becomes 0 and 3 PM becomes 15.
    if (pos < text.size()) {
        const QStringView rest = text.mid(pos).trimmed();
        const bool am = rest.compare(u"AM", Qt::CaseInsensitive) == 0;
        const bool pm = rest.compare(u"PM", Qt::CaseInsensitive) == 0;
        if (!am && !pm) return false;
        if (h < 1 || h > 12) return false;
        if (am && h == 12) h = 0;
        if (pm && h != 12) h += 12;
    }
    // QTime rejects out-of-range fields such as 24 hours or 60 minutes; a lone hour like "14"
    // reads as 14:00:00.
    const QTime t(h, m, s);
    if (!t.isValid()) return false;
    *out = t;
    return true;
}

int64_t readDateTime(QStringView text, const DateOrder& order) {
    qsizetype pos = 0;
    skipBlanks(text, &pos);
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != order.dateSeparator) return -1;
            ++pos;
        }
        int v = 0, digits = 0;
        if (!number(text, &pos, order.order[i] == Part::Year ? 4 : 2, &v, &digits)) return -1;
        switch (order.order[i]) {
            case Part::Day:
                day = v;
                break;
            case Part::Month:
                month = v;
                break;
            case Part::Year:
                // One or two digits count from 2000, so "24" is 2024; the year reads at most four
                // digits, the others two.
                year = digits <= 2 ? 2000 + v : v;
                break;
        }
    }
    // QDate rejects impossible days such as 31/02, which ends the read with -1.
    const QDate date(year, month, day);
    if (!date.isValid()) return -1;
    QTime time(0, 0, 0);
    skipBlanks(text, &pos);
    if (pos < text.size() && !readTime(text, pos, order.timeSeparator, &time)) return -1;
    return secondsFrom1970(date, time);
}

}  // namespace

int64_t secondsFrom1970(const QDate& date, const QTime& time) {
    static const qint64 epochDay = QDate(1970, 1, 1).toJulianDay();
    // Whole days from the epoch times 86400 plus whole seconds of the day, milliseconds dropped:
    // 1970-01-02 01:00:00 gives 86400 + 3600 = 90000.
    const int64_t seconds =
        (date.toJulianDay() - epochDay) * 86400 + time.msecsSinceStartOfDay() / 1000;
    return seconds < 0 ? -seconds : seconds;
}

int64_t parseBoxClock(QStringView text) {
    static const DateOrder boxOrder;  // day, month, year with "/" and ":"
    return readDateTime(text, boxOrder);
}

int64_t parseLocaleUnixTime(QStringView text, const QLocale& locale) {
    return readDateTime(text, orderOf(locale));
}

QString localeDateText(const QDate& d, const QLocale& locale) {
    if (!d.isValid()) return QString();
    const DateOrder order = orderOf(locale);
    QString out;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out += order.dateSeparator;
        switch (order.order[i]) {
            case Part::Day:
                out += QString::number(d.day()).rightJustified(2, QChar('0'));
                break;
            case Part::Month:
                out += QString::number(d.month()).rightJustified(2, QChar('0'));
                break;
            case Part::Year:
                out += QString::number(d.year()).rightJustified(4, QChar('0'));
                break;
        }
    }
    return out;
}

QString localeTimeText(const QTime& t, const QLocale& locale) {
    if (!t.isValid()) return QString();
    const QChar s = orderOf(locale).timeSeparator;
    return QString::asprintf("%02d", t.hour()) + s + QString::asprintf("%02d", t.minute()) + s +
           QString::asprintf("%02d", t.second());
}

QString localeDateTimeText(const QDateTime& dateTime, const QLocale& locale) {
    QString out = localeDateText(dateTime.date(), locale);
    const QTime t = dateTime.time();
    // The time is added only when its whole seconds since midnight are not 0, so 00:00:00 gives
    // the date alone.
    if (t.msecsSinceStartOfDay() / 1000 != 0) out += QChar(' ') + localeTimeText(t, locale);
    return out;
}

}  // namespace orvane
