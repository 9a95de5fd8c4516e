#pragma once
// Texts the fleet managers write into text columns. The databases measure a
// column's width in bytes of the text's UTF-8 form (a Db2 VARCHAR in a Unicode
// database; the SQLite schema's CHECK constraints do the same), so a letter such
// as "È" takes two. Each manager refuses a text wider than its column before it
// writes anything, so that SQLite and Db2 behave alike.

#include <QString>

class QWidget;

namespace orvane {

// The width `text` takes in a text column.
int storedWidth(const QString& text);

// `text` as a message shows it: a runaway text stored before the widths
// were kept is cut after its first 40 characters, so that no box or window grows
// to its size.
QString shortened(const QString& text);

// True when `text` fits a column `width` wide; otherwise a warning naming `field`
// tells the operator that nothing was written, and the result is false.
bool fitsColumn(const QString& field, const QString& text, int width, QWidget* parent);

}  // namespace orvane
