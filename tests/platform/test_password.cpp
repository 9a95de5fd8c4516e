// Checking typed passwords against stored values: libsodium and crypt hashes,
// and plain values of older user tables.

#include <crypt.h>

#include <QTest>

#include "PasswordCheck.h"
#include "tests.h"

using namespace orvane;

class PasswordsTest : public QObject {
    Q_OBJECT

private slots:
    void matches_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        // password::hash output is an argon2id string, as hashesDiffer checks.
        const QString sodium = password::hash(QStringLiteral("orvane-demo"));
        struct crypt_data data {};
        // crypt_r with a "$6$" salt yields a SHA-512 crypt string; its crypt_data must start
        // zeroed.
        const QString sha512 = QString::fromLatin1(crypt_r("crypt-pw", "$6$somesalt$", &data));
        QTest::newRow("sodium, right") << sodium << "orvane-demo" << true;
        QTest::newRow("sodium, wrong") << sodium << "orvane-dem0" << false;
        // Typing the stored hash itself must not count as a match.
        QTest::newRow("sodium hash typed as password") << sodium << sodium << false;
        QTest::newRow("crypt, right") << sha512 << "crypt-pw" << true;
        QTest::newRow("crypt, wrong") << sha512 << "crypt-PW" << false;
        // Plain stored values must match exactly: whole, with case, and with non-ASCII characters.
        QTest::newRow("plain, right") << "secret"
                                      << "secret" << true;
        QTest::newRow("plain, case counts") << "secret"
                                            << "Secret" << false;
        QTest::newRow("plain, a prefix") << "secret"
                                         << "secre" << false;
        QTest::newRow("plain, longer") << "secret"
                                       << "secrets" << false;
        QTest::newRow("plain, non-ASCII") << "pässwörd"
                                          << "pässwörd" << true;
    }

    void matches() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        QCOMPARE(password::matches(stored, typed), match);
    }

    void hashesDiffer() {
        const QString a = password::hash(QStringLiteral("same"));
        QVERIFY(a.startsWith(QStringLiteral("$argon2id$")));
        // Two hashes of the same password differ because each gets a fresh salt.
        QVERIFY(a != password::hash(QStringLiteral("same")));  // salted
    }
};

ORVANE_REGISTER_TEST(PasswordsTest)
#include "test_password.moc"
