#pragma once
// The alarm limits the operator types: a plain decimal with "." or "," as its
// separator, brought to one form and read the same way in every locale.

#include <QString>

namespace orvane {

// Blanks and control characters around the text are dropped; nothing left gives
// "0". The rest must be digits, after an optional leading "-", with at most one
// "." and at most one ",", neither of them next to the sign or last; anything else
// (a "+", an exponent, a blank inside, a second separator) is rejected with "0"
// and `accepted` false. A text with one "." and no "," comes back with the "," in
// its place; any other accepted text comes back as it stands.
//
// The minus sign is taken because lower limits are negative (G TOT min): the
// grid shows them so, and a row loaded for an update must be written back as it
// was.
QString normalizeDecimal(const QString& text, bool* accepted = nullptr);

// The value of a text normalizeDecimal gave back: an optional "-", digits with at
// most one "," as decimal separator, whatever the user's locale. False for anything else, such as
// a text holding both "." and ",".
bool readNormalizedDecimal(const QString& normalized, double* out);

}  // namespace orvane
