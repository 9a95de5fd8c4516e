/*
 * Measures a text by the bytes of its UTF-8 form and refuses one wider than its column with a
 * warning that names the field, shows the text shortened and gives the width.
 */
#include "FieldWidth.h"

#include "MessageBox.h"

namespace orvane {

int storedWidth(const QString& text) {
    return int(text.toUtf8().size());
}

QString shortened(const QString& text) {
    const int shownLength = 40;
    // A text of exactly 40 characters stays whole; one of 50 shows its first 40 followed by a
    // single ellipsis character.
    return text.size() > shownLength ? text.left(shownLength) + QChar(0x2026) : text;
}

bool fitsColumn(const QString& field, const QString& text, int width, QWidget* parent) {
    if (storedWidth(text) <= width) return true;
    MessageBox::show(BoxKind::Warning, QString(),
                     QStringLiteral("%1: \"%2\" is too long: the database holds at most %3 "
                                    "characters (a letter such as \"\u00c8\" counts as two). "
                                    "Nothing was written.")
                         .arg(field, shortened(text), QString::number(width)),
                     parent);
    return false;
}

}  // namespace orvane
