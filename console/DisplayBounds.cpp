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

}  // namespace

QString logLine(const QString& text) {
    if (text.size() <= kMaxLogLineChars) return text;
    qsizetype cut = kMaxLogLineChars;
    // Never split a surrogate pair.
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut) + QStringLiteral(" \u2026 [cut: %1 characters in all]").arg(text.size());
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
