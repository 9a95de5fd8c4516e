/*
 * Compiles a LIKE pattern into case-folded fixed pieces, split at the runs of "%", plus two flags
 * for whether the pattern is tied to the text's start and end. matches() checks the tied ends in
 * place and finds the other pieces left to right.
 */
#include "LikePattern.h"

#include <utility>

namespace orvane {

namespace {

const QChar kAny = QLatin1Char('_');
const QChar kAnyText = QLatin1Char('%');

}  // namespace

LikePattern::LikePattern(const QString& pattern) {
    Piece piece;
    for (const QChar c : pattern) {
        if (c == kAnyText) {
            hasPercent_ = true;
            // Empty pieces are never kept, so "a%%b" gives "a" and "b", and "%" alone gives no
            // piece and matches any text.
            if (!piece.isEmpty()) pieces_.append(std::exchange(piece, Piece()));
        } else {
            piece.append(c == kAny ? kAny : c.toCaseFolded());
        }
    }
    anchoredEnd_ = !pattern.endsWith(kAnyText);
    anchoredStart_ = !pattern.startsWith(kAnyText);
    // Without "%", exactly one piece is kept, even an empty one, so matches() can read
    // pieces_.front(); an empty pattern then matches only empty text.
    if (!piece.isEmpty() || !hasPercent_) pieces_.append(piece);
}

bool LikePattern::matchesAt(const Piece& piece, QStringView text, qsizetype at) {
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar p = piece.at(i);
        if (p == kAny) continue;
        const QChar t = text.at(at + i);
        if (t != p && t.toCaseFolded() != p) return false;
    }
    return true;
}

qsizetype LikePattern::find(const Piece& piece, QStringView text, qsizetype from, qsizetype to) {
    for (qsizetype at = from; at + piece.size() <= to; ++at) {
        if (matchesAt(piece, text, at)) return at;
    }
    return -1;
}

bool LikePattern::matches(QStringView text) const {
    if (!hasPercent_) {
        const Piece& whole = pieces_.front();
        return text.size() == whole.size() && matchesAt(whole, text, 0);
    }
    qsizetype from = 0;
    qsizetype to = text.size();
    qsizetype first = 0;
    qsizetype last = pieces_.size();
    if (anchoredStart_ && first < last) {
        const Piece& piece = pieces_[first++];
        if (piece.size() > to || !matchesAt(piece, text, 0)) return false;
        from = piece.size();
    }
    if (anchoredEnd_ && first < last) {
        const Piece& piece = pieces_[--last];
        // The end piece must fit after the start piece, so "ab%b" rejects "ab" rather than reusing
        // its "b".
        if (piece.size() > to - from || !matchesAt(piece, text, to - piece.size())) return false;
        to -= piece.size();
    }
    // Each piece between the ends at its first place: any later place leaves less
    // room for the pieces after it.
    for (qsizetype i = first; i < last; ++i) {
        const qsizetype at = find(pieces_[i], text, from, to);
        if (at < 0) return false;
        from = at + pieces_[i].size();
    }
    return true;
}

}  // namespace orvane
