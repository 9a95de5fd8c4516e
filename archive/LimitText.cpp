/*
 * Brings a typed decimal to one form, with a lone "." turned into ",", and reads that form back
 * into a double through the C locale, so the value does not depend on the user's locale.
 */
#include "LimitText.h"

#include <QLocale>

#include "Numbers.h"

namespace orvane {

QString normalizeDecimal(const QString& text, bool* accepted) {
    if (accepted) *accepted = true;
    const QString trimmed = stripControls(text).toString();
    if (trimmed.isEmpty()) return QStringLiteral("0");
    const int first = trimmed.startsWith(QLatin1Char('-')) ? 1 : 0;

    auto reject = [accepted] {
        if (accepted) *accepted = false;
        return QStringLiteral("0");
    };
    int points = 0;
    int commas = 0;
    const int last = int(trimmed.size()) - 1;
    // A lone "-" leaves nothing after the sign: first is 1 and last is 0.
    if (first > last) return reject();
    for (int i = first; i <= last; ++i) {
        const QChar c = trimmed.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
        if (c != QLatin1Char('.') && c != QLatin1Char(',')) return reject();
        // So "-.5", ".5" and "5," all give "0" with accepted false.
        if (i == first || i == last) return reject();
        int& seen = c == QLatin1Char('.') ? points : commas;
        if (++seen > 1) return reject();
    }
    // Example: "12.5" becomes "12,5", while "1.234,5" keeps both separators and is later refused
    // by readNormalizedDecimal.
    if (points == 1 && commas == 0) {
        QString out = trimmed;
        out.replace(QLatin1Char('.'), QLatin1Char(','));
        return out;
    }
    return trimmed;
}

bool readNormalizedDecimal(const QString& normalized, double* out) {
    // A "." is refused outright, so a text holding both separators never reaches the parser; only
    // a leading "-", digits and "," pass the loop below.
    if (normalized.isEmpty() || normalized.contains(QLatin1Char('.'))) return false;
    const int first = normalized.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int i = first; i < normalized.size(); ++i) {
        const QChar c = normalized.at(i);
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(','))
            return false;
    }
    // The decimal comma read as the C locale's point: the same value everywhere.
    QString text = normalized;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok) return false;
    *out = value;
    return true;
}

}  // namespace orvane
