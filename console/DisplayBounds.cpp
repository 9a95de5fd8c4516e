#include "DisplayBounds.h"

#include <algorithm>

namespace orvane::display {

namespace {

bool hidden(QChar c) {
    switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
    }
}

// Characters that would break a log line or change how it reads: controls (line
// feeds among them), line and paragraph separators and the bidirectional
// embeddings, overrides, isolates and marks.
bool escapedInLog(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7f) return false;  // the common case, at once
    switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) ||
                   (u >= 0x2066 && u <= 0x2069);
    }
}

void appendEscape(QString& shown, QChar c) {
    switch (c.unicode()) {
        case '\n':
            shown.append(QLatin1String("\\n"));
            return;
        case '\r':
            shown.append(QLatin1String("\\r"));
            return;
        case '\t':
            shown.append(QLatin1String("\\t"));
            return;
        default:
            shown.append(QLatin1String("<U+") +
                         QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') +
                         QLatin1Char('>'));
    }
}

QString cutMarker(qsizetype size) {
    return QStringLiteral(" \u2026 [cut: %1 characters in all]").arg(size);
}

}  // namespace

QString logLine(const QString& text) {
    // Nearly every log line is short and plain: hand it on as it is, uncopied.
    if (text.size() <= kMaxLogLineChars && std::none_of(text.begin(), text.end(), escapedInLog))
        return text;
    QString shown;
    shown.reserve(std::min(text.size(), kMaxLogLineChars) + 16);
    for (const QChar c : text) {
        const qsizetype before = shown.size();
        if (escapedInLog(c))
            appendEscape(shown, c);
        else
            shown.append(c);
        if (shown.size() > kMaxLogLineChars) {
            // The last character or escape does not fit whole: leave it out.
            shown.truncate(before);
            // Never split a surrogate pair.
            if (!shown.isEmpty() && shown.back().isHighSurrogate()) shown.chop(1);
            return shown + cutMarker(text.size());
        }
    }
    return shown;
}

QString cellText(const QString& text) {
    // Nearly every cell text is a short clean number: hand it on as it is, uncopied.
    if (text.size() <= kMaxCellChars && std::none_of(text.begin(), text.end(), hidden)) return text;
    QString shown;
    shown.reserve(std::min(text.size(), kMaxCellChars + 1));
    for (const QChar c : text) {
        if (hidden(c)) continue;
        if (shown.size() == kMaxCellChars) {
            if (shown.back().isHighSurrogate()) shown.chop(1);
            shown.append(QChar(0x2026));
            return shown;
        }
        shown.append(c);
    }
    return shown;
}

}  // namespace orvane::display
