/*
 * Checks a typed password against a stored value, choosing the method from the stored value's
 * prefix. An Argon2 prefix goes to libsodium's verifier, a crypt(3) prefix goes to crypt_r, and
 * anything else gets a digest comparison. Both entry points initialise libsodium first, and each
 * wipes its UTF-8 copy of the secret before returning or throwing.
 */
#include "PasswordCheck.h"

#include <crypt.h>
#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace orvane::password {

namespace {

void initSodium() {
    // sodium_init returns 1 when already initialised, so calling it on every check is harmless;
    // only a negative result is an error.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

bool isSodiumHash(const QByteArray& s) {
    return s.startsWith("$argon2id$") || s.startsWith("$argon2i$");
}

bool isCryptHash(const QByteArray& s) {
    static const char* const prefixes[] = {"$1$", "$5$",  "$6$",  "$y$", "$gy$",
                                           "$7$", "$2a$", "$2b$", "$2y$"};
    for (const char* p : prefixes) {
        if (s.startsWith(p)) return true;
    }
    return false;
}

// Equal lengths are not required of plain values: both sides are reduced to a
// fixed-size digest first, and the digests are compared in constant time.
bool plainEqual(const QByteArray& a, const QByteArray& b) {
    unsigned char da[crypto_generichash_BYTES];
    unsigned char db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.constData()),
                       static_cast<unsigned long long>(a.size()), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.constData()),
                       static_cast<unsigned long long>(b.size()), nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

}  // namespace

bool matches(const QString& storedText, const QString& typedText) {
    initSodium();
    const QByteArray stored = storedText.toUtf8();
    QByteArray typed = typedText.toUtf8();
    bool ok = false;
    if (isSodiumHash(stored)) {
        ok = crypto_pwhash_str_verify(stored.constData(), typed.constData(),
                                      static_cast<unsigned long long>(typed.size())) == 0;
    } else if (isCryptHash(stored)) {
        struct crypt_data data {};
        const char* out = crypt_r(typed.constData(), stored.constData(), &data);
        // A result starting with '*' is crypt's failure token, not a hash. The length check runs
        // before sodium_memcmp, so the comparison stays within both buffers.
        ok = out != nullptr && out[0] != '*' && qstrlen(out) == static_cast<uint>(stored.size()) &&
             sodium_memcmp(out, stored.constData(), static_cast<size_t>(stored.size())) == 0;
        // The work area holds the hash just computed from the typed password, so it is wiped as
        // well.
        sodium_memzero(&data, sizeof data);
    } else {
        ok = plainEqual(stored, typed);
    }
    // Reached on all three paths; typed is a non-const copy so that its bytes can be overwritten
    // here.
    sodium_memzero(typed.data(), static_cast<size_t>(typed.size()));
    return ok;
}

QString hash(const QString& plain) {
    initSodium();
    QByteArray pw = plain.toUtf8();
    // crypto_pwhash_STRBYTES leaves room for the terminating zero, so the result can be read as a
    // C string.
    char out[crypto_pwhash_STRBYTES];
    const int rc =
        crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
    // crypto_pwhash_str fails when it cannot get the memory the limit asks for; the password was
    // already wiped above, before this throw.
    if (rc != 0) throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

}  // namespace orvane::password
