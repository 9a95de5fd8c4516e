// The alarm-limit texts: normalizeDecimal's rules, and the value of a normalized
// text, which is the same under every locale.

#include <QLocale>
#include <QTest>

#include "LimitText.h"
#include "tests.h"

using namespace orvane;

class LimitTextTest : public QObject {
    Q_OBJECT

private slots:
    // A text is accepted when, once surrounding blanks and controls are trimmed, it is an optional
    // leading minus then ASCII digits with at most one point and one comma, each between digits; a
    // lone point becomes a comma, a point and comma together pass unchanged, an empty text gives
    // "0", and any refused text gives "0".
    void normalize_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << ""
                               << "0" << true;
        QTest::newRow("blanks and controls only") << " \t\r\n "
                                                  << "0" << true;
        QTest::newRow("whole") << "12"
                               << "12" << true;
        QTest::newRow("whole between blanks") << "  12\t"
                                              << "12" << true;
        QTest::newRow("decimal point") << "1.5"
                                       << "1,5" << true;
        QTest::newRow("decimal comma") << "1,5"
                                       << "1,5" << true;
        QTest::newRow("point and comma pass unchanged") << "1.234,5"
                                                        << "1.234,5" << true;
        QTest::newRow("comma and point pass unchanged") << "1,234.5"
                                                        << "1,234.5" << true;
        QTest::newRow("minus sign") << "-1.5"
                                    << "-1,5" << true;
        QTest::newRow("minus sign, whole") << " -2 "
                                           << "-2" << true;
        QTest::newRow("minus alone") << "-"
                                     << "0" << false;
        // A minus counts only once and only as the first character.
        QTest::newRow("second minus") << "--1"
                                      << "0" << false;
        QTest::newRow("minus after digits") << "1-"
                                            << "0" << false;
        QTest::newRow("separator after minus") << "-.5"
                                               << "0" << false;
        // Only the minus sign is accepted; a plus sign is refused.
        QTest::newRow("plus sign") << "+2"
                                   << "0" << false;
        QTest::newRow("exponent") << "1e3"
                                  << "0" << false;
        QTest::newRow("unit typed after") << "1.5g"
                                          << "0" << false;
        QTest::newRow("blank inside") << "1 5"
                                      << "0" << false;
        QTest::newRow("separator first") << ".5"
                                         << "0" << false;
        QTest::newRow("separator last") << "5,"
                                        << "0" << false;
        QTest::newRow("second point") << "1.2.3"
                                      << "0" << false;
        QTest::newRow("second comma") << "1,2,3"
                                      << "0" << false;
        // Digits from another script are refused even though they are digits.
        QTest::newRow("other digits") << QStringLiteral("\u0661\u0662") << "0" << false;
    }

    void normalize() {
        QFETCH(QString, typed);
        QFETCH(QString, normalized);
        QFETCH(bool, accepted);
        // `ok` starts as the opposite of the expected result, so the check proves normalizeDecimal
        // sets it both when accepting and when refusing.
        bool ok = !accepted;
        QCOMPARE(normalizeDecimal(typed, &ok), normalized);
        QCOMPARE(ok, accepted);
    }

    void valueIsTheSameUnderEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("decimal comma") << "it_IT";
        QTest::newRow("decimal point") << "en_US";
        QTest::newRow("point and thin-space groups") << "fr_CH";
    }

    void valueIsTheSameUnderEveryLocale() {
        QFETCH(QString, locale);
        // The current default locale is kept so that it can be restored for the tests that follow,
        // since setDefault changes it for the whole process.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        struct Case {
            const char* typed;
            bool reads;
            double value;
        };
        // "1.5" and "1,5" both normalize to "1,5" and read as 1.5 under each locale; an empty text
        // normalizes to "0" and reads as 0; the mixed "1.234,5" and "1,234.5" pass normalization
        // unchanged but do not read as a value.
        const Case cases[] = {{"1.5", true, 1.5},    {"1,5", true, 1.5},   {" 12 ", true, 12.0},
                              {"", true, 0.0},       {"0.05", true, 0.05}, {"-1,5", true, -1.5},
                              {"1.234,5", false, 0}, {"1,234.5", false, 0}};
        for (const Case& c : cases) {
            // Starting at -1 means a read that leaves `value` untouched cannot match an expected
            // value.
            double value = -1;
            const bool reads =
                readNormalizedDecimal(normalizeDecimal(QString::fromLatin1(c.typed)), &value);
            QVERIFY2(reads == c.reads, c.typed);
            // QCOMPARE on doubles compares fuzzily, so 0.05 matches despite binary rounding.
            if (reads) QCOMPARE(value, c.value);
        }
        QLocale::setDefault(before);
    }
};

ORVANE_REGISTER_TEST(LimitTextTest)
#include "test_limit_text.moc"
