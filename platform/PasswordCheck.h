#pragma once
// Checking a typed password against the value stored for a user. The stored value
// may be a libsodium password hash ("$argon2id$..."), a crypt(3) hash ("$6$...",
// "$y$...", "$2b$..."), or, in older user tables, the password itself; plain
// values are compared in constant time.

#include <QString>

namespace orvane::password {

bool matches(const QString& stored, const QString& typed);

// A new libsodium password hash (Argon2id, interactive limits) for `plain`.
QString hash(const QString& plain);

}  // namespace orvane::password
