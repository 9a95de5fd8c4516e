// The filter bar's LIKE patterns: "%" any text, "_" any one character, letters in
// either case, every other character itself; long runs of "%" cost no more than one.

#include <QTest>

#include "LikePattern.h"
#include "tests.h"

using orvane::LikePattern;

// Each data row gives a pattern, a text and whether the whole text must match; the single test
// runs every row through LikePattern::matches.
class LikePatternTest : public QObject {
    Q_OBJECT

private slots:
    void matches_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        // Ten thousand "%" in a row; the rows that use it expect an answer the same as a single
        // "%", so a run of them must not grow the work with its length.
        const QString manyPercent(10000, QLatin1Char('%'));
        QTest::newRow("same") << "Rossi"
                              << "Rossi" << true;
        QTest::newRow("either case") << "rOSSI"
                                     << "Rossi" << true;
        QTest::newRow("whole text only") << "Ross"
                                         << "Rossi" << false;
        QTest::newRow("empty pattern, empty text") << ""
                                                   << "" << true;
        // An empty pattern matches only the empty text, as "Ross" against "Rossi" shows that a
        // pattern is matched against the whole text, not a part of it.
        QTest::newRow("empty pattern, some text") << ""
                                                  << "x" << false;
        QTest::newRow("percent alone") << "%"
                                       << "" << true;
        QTest::newRow("prefix") << "Ro%"
                                << "Rossi" << true;
        QTest::newRow("prefix missing") << "Ri%"
                                        << "Rossi" << false;
        QTest::newRow("suffix") << "%ssi"
                                << "Rossi" << true;
        QTest::newRow("inside") << "%oss%"
                                << "Rossi" << true;
        QTest::newRow("pieces in order") << "%o%s%i"
                                         << "Rossi" << true;
        QTest::newRow("pieces out of order") << "%i%o%"
                                             << "Rossi" << false;
        // The fixed start "ab" and end "ba" may not share characters: "aba" has three, the two
        // pieces need four, so only "abba" matches.
        QTest::newRow("ends overlap") << "ab%ba"
                                      << "aba" << false;
        QTest::newRow("ends meet") << "ab%ba"
                                   << "abba" << true;
        // A suffix after "%" must sit at the end of the text: the first "ab" of "abab" is not
        // enough, the match needs the second.
        QTest::newRow("later place needed") << "%ab"
                                            << "abab" << true;
        QTest::newRow("one character") << "R_ssi"
                                       << "Rossi" << true;
        // "_" takes exactly one character, never zero, so "Ros_si" needs six characters and
        // "Rossi" has five.
        QTest::newRow("one character, not none") << "Ros_si"
                                                 << "Rossi" << false;
        QTest::newRow("one character inside") << "%s_i"
                                              << "Rossi" << true;
        // "%" also spans a line break inside the text.
        QTest::newRow("line break") << "Rossi%Bianchi%"
                                    << "Rossi Mario\nBianchi Lucia" << true;
        // ".", "[", "*" and the quote are plain characters here, not signs of a regular expression
        // or of SQL.
        QTest::newRow("regular expression signs") << "a.c"
                                                  << "abc" << false;
        QTest::newRow("brackets and stars") << "[*]%"
                                            << "[*]x" << true;
        QTest::newRow("quote") << "x' OR '1'='1"
                               << "x" << false;
        QTest::newRow("many percent, found") << manyPercent + "00"
                                             << "09/02/2024 11:00" << true;
        QTest::newRow("many percent, missing") << manyPercent + "00"
                                               << "09/02/2024 11:52" << false;
        QTest::newRow("many percent between") << "0" + manyPercent + "0" + manyPercent + "0"
                                              << "09/02/2024 11:50" << true;
        // Ten thousand "_" need ten thousand characters, so a text of three cannot match.
        QTest::newRow("pattern longer than text")
            << QString(10000, QLatin1Char('_')) << "abc" << false;
    }

    void matches() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(LikePattern(pattern).matches(text), matches);
    }
};

ORVANE_REGISTER_TEST(LikePatternTest)
#include "test_like_pattern.moc"
