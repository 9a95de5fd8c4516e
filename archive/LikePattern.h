#pragma once
// A LIKE pattern of the lists' filter bar: "%" stands for any text, "_" for any one
// character, every other character for itself in either case. The pattern is read
// once; matching needs no regular expression and never backtracks: runs of "%"
// count as one, and the fixed pieces between them are looked for left to right,
// each from where the one before ended. The text is walked once, and a look at one
// place compares at most the piece's characters, so the time grows with the text
// times the longest piece, never with the number of "%".

#include <QString>
#include <QStringView>
#include <QVector>

namespace orvane {

class LikePattern {
public:
    explicit LikePattern(const QString& pattern = QString());

    bool matches(QStringView text) const;

private:
    // A piece between two "%": its characters folded to one case, "_" any one.
    using Piece = QString;

    static bool matchesAt(const Piece& piece, QStringView text, qsizetype at);
    // The first place from `from` where `piece` ends by `to`; -1 when none.
    static qsizetype find(const Piece& piece, QStringView text, qsizetype from, qsizetype to);

    QVector<Piece> pieces_;
    bool hasPercent_ = false;
    bool anchoredStart_ = true;  // no "%" before the first piece
    bool anchoredEnd_ = true;    // no "%" after the last piece
};

}  // namespace orvane
