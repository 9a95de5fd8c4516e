#include "FieldWidth.h"

#include "MessageBox.h"

namespace orvane {

int storedWidth(const QString& text) {
    return int(text.toUtf8().size());
}

bool fitsColumn(const QString& field, const QString& text, int width, QWidget* parent) {
    if (storedWidth(text) <= width) return true;
    MessageBox::show(BoxKind::Warning, QString(),
                     QStringLiteral("%1: \"%2\" is too long: the database holds at most %3 "
                                    "characters (a letter such as \"\u00c8\" counts as two). "
                                    "Nothing was written.")
                         .arg(field, text, QString::number(width)),
                     parent);
    return false;
}

}  // namespace orvane
