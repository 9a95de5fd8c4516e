// Number and date-time readers and writers shared by every decoder.

#include <QTest>
#include <cmath>

#include "Numbers.h"
#include "UnixTime.h"
#include "tests.h"

using namespace orvane;

// Each slot with a _data table runs once per row of that table.
class NumberTextsTest : public QObject {
    Q_OBJECT
private slots:
    void halvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // Exact halves go to the even integer (2.5 to 2, 3.5 to 4, -2.5 to -2); anything else goes
        // to the nearest, so -0.6 gives -1.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("12.49") << 12.49 << 12;
        QTest::newRow("-0.4") << -0.4 << 0;
        QTest::newRow("-0.6") << -0.6 << -1;
    }
    void halvesToEven() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    // Plain-integer rounding for values wider than 32 bits; out of range fails.
    void halvesToEven64() {
        int64_t v = 0;
        // 3000000000.5 is exactly representable and a tie, so it goes to the even 3000000000,
        // beyond the 32-bit range that roundHalfEven returns.
        QVERIFY(roundHalfEven64(3000000000.5, &v));
        QCOMPARE(v, int64_t(3000000000));
        QVERIFY(roundHalfEven64(-0.5, &v));
        QCOMPARE(v, int64_t(0));
        // 1e19 exceeds the int64 maximum of about 9.22e18, so both signs, and NaN, must report
        // failure; v is then not compared.
        QVERIFY(!roundHalfEven64(1e19, &v));
        QVERIFY(!roundHalfEven64(-1e19, &v));
        QVERIFY(!roundHalfEven64(std::nan(""), &v));
    }

    void oneDecimal_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Halves go away from zero as the number is written, not as it is stored: 1.15 is held
        // just below 1.15 yet gives 1,2. Results that round to zero lose their sign, so -0.04
        // gives 0,0, and carries lengthen the integer part, 9.96 to 10,0.
        QTest::newRow("1.25") << 1.25 << "1,3";
        QTest::newRow("-1.25") << -1.25 << "-1,3";
        QTest::newRow("0") << 0.0 << "0,0";
        QTest::newRow("0.04") << 0.04 << "0,0";
        QTest::newRow("-0.04") << -0.04 << "0,0";
        QTest::newRow("12.25") << 12.25 << "12,3";
        QTest::newRow("1.15") << 1.15 << "1,2";
        QTest::newRow("9.96") << 9.96 << "10,0";
        QTest::newRow("1234.56") << 1234.56 << "1234,6";
        QTest::newRow("0.96") << 0.96 << "1,0";
        QTest::newRow("0.05") << 0.05 << "0,1";
        QTest::newRow("99999.95") << 99999.95 << "100000,0";
        // Large values are written in full digits without an exponent; infinities become INF and
        // -INF.
        QTest::newRow("1e20") << 1e20 << "100000000000000000000,0";
        QTest::newRow("-9e300") << -9e300 << QString("-9") + QString(300, '0') + ",0";
        QTest::newRow("inf") << HUGE_VAL << "INF";
        QTest::newRow("-inf") << -HUGE_VAL << "-INF";
    }
    void oneDecimal() {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The decimal separator is an argument, not read from any locale.
        QCOMPARE(formatOneDecimal(value, QChar(',')), text);
    }

    void general() {
        // 0.1 + 0.2 is stored as 0.30000000000000004; at fifteen significant digits it prints as
        // 0,3, and whole values drop the fraction entirely.
        QCOMPARE(formatGeneral(0.1 + 0.2, QChar(',')), QStringLiteral("0,3"));
        QCOMPARE(formatGeneral(-1.0, QChar('.')), QStringLiteral("-1"));
        QCOMPARE(formatGeneral(1.02, QChar('.')), QStringLiteral("1.02"));
        QCOMPARE(formatGeneral(HUGE_VAL, QChar('.')), QStringLiteral("INF"));
    }

    // Never an exponent: tiny and huge values are written out in full.
    void generalIsAPlainDecimal_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tiny") << 1e-5 << "0,00001";
        QTest::newRow("tiny negative") << -2.5e-7 << "-0,00000025";
        QTest::newRow("just below 1e-4") << 0.000099999 << "0,000099999";
        QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
        // Only fifteen significant digits are kept: 1234567890123456 becomes 1234567890123460, the
        // sixteenth digit rounded into the fifteenth.
        QTest::newRow("sixteen digits, rounded") << 1234567890123456.0 << "1234567890123460";
        QTest::newRow("huge") << 1e20 << "100000000000000000000";
        // The value rounds up at fifteen digits and the carry adds a digit: 1 followed by 23
        // zeros.
        QTest::newRow("rounding carries") << 9.9999999999999999e22 << "100000000000000000000000";
        QTest::newRow("fraction kept") << 123456.789 << "123456,789";
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero prints without a sign.
        QTest::newRow("negative zero") << -0.0 << "0";
    }
    void generalIsAPlainDecimal() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatGeneral(value, QChar(',')), text);
    }

    // What the grid shows, the alarm checks read back: also at the ends of the range.
    void generalReadsBack_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("-1e300") << -1e300;
        QTest::newRow("smallest") << 5e-324;
        QTest::newRow("1e-300") << 1e-300;
    }
    void generalReadsBack() {
        QFETCH(double, value);
        // Written with ',' and read back under it_IT, whose separator is ','; at 1e300 and at
        // 5e-324, the smallest subnormal, the fifteen digits must recover the same double.
        const QString text = formatGeneral(value, QChar(','));
        // An exponent would be written with e, so its absence confirms the full-digit form at
        // these extremes.
        QVERIFY(!text.contains(QChar('e')));
        double back = 0;
        QVERIFY(readReceivedDecimal(text, QLocale(QStringLiteral("it_IT")), &back));
        QCOMPARE(back, value);
    }

    void wholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        // Leading blanks, zeros and a plus sign are accepted; trailing blanks and any decimal
        // point are not, and 99999999999 is beyond int32 and fails.
        QTest::newRow("leading zeros") << "-005" << true << -5;
        QTest::newRow("leading blanks") << "  12" << true << 12;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("trailing blank") << "1   " << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("decimal") << "1.0" << false << 0;
        QTest::newRow("too big") << "99999999999" << false << 0;
    }
    void wholeNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        int32_t v = 0;
        QCOMPARE(readWholeNumber(text, &v), ok);
        // v is compared only on success; the failing rows carry 0, which is not checked.
        if (ok) QCOMPARE(v, value);
    }

    // A received decimal reads the same in a "," and a "." locale.
    void receivedDecimals_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        for (const char* loc : {"it_IT", "en_US"}) {
            // '.' reads in both locales, surrounding blanks and exponents are allowed, and inf is
            // refused; ',' reads only where the locale's own separator is ','.
            QTest::addRow("%s 12.5", loc) << loc << " 12.5 " << true << 12.5;
            QTest::addRow("%s -0.05", loc) << loc << "-0.05" << true << -0.05;
            QTest::addRow("%s 1e3", loc) << loc << "1e3" << true << 1000.0;
            QTest::addRow("%s abc", loc) << loc << "abc" << false << 0.0;
            QTest::addRow("%s empty", loc) << loc << "" << false << 0.0;
            QTest::addRow("%s two points", loc) << loc << "1.2.3" << false << 0.0;
            QTest::addRow("%s inf", loc) << loc << "inf" << false << 0.0;
        }
        QTest::newRow("it_IT comma") << "it_IT"
                                     << "1,5" << true << 1.5;
        QTest::newRow("en_US comma") << "en_US"
                                     << "1,5" << false << 0.0;
    }
    void receivedDecimals() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(readReceivedDecimal(text, numberLocale(QLocale(locale)), &v), ok);
        if (ok) QCOMPARE(v, value);
    }

    void boxClock_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");
        // Day/month/year, read as UTC: the date alone gives 1703376000, midnight, and 17:05:09
        // adds 61509 seconds.
        QTest::newRow("date and time") << "24/12/2023 17:05:09" << qint64(1703437509);
        QTest::newRow("date only") << "24/12/2023" << qint64(1703376000);
        // -1 signals an unreadable text or an impossible date such as month 13.
        QTest::newRow("not a date") << "hello" << qint64(-1);
        QTest::newRow("bad month") << "24/13/2023 00:00:00" << qint64(-1);
        QTest::newRow("epoch") << "01/01/1970 00:00:00" << qint64(0);
    }
    void boxClock() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QCOMPARE(parseBoxClock(text), seconds);
    }

    // Texts the program writes with a locale read back to the same second.
    void localeRoundTrip() {
        const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
        const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC);
        for (const char* name : {"it_IT", "en_US", "de_DE", "ja_JP", "en_GB"}) {
            const QLocale loc(QString::fromLatin1(name));
            // Midnight is checked as well as a time whose every field is nonzero.
            for (const QDateTime& t : {when, midnight}) {
                const QString text = localeDateTimeText(t, loc);
                QCOMPARE(parseLocaleUnixTime(text, loc), t.toSecsSinceEpoch());
            }
        }
        // Pins the it_IT form as dd/MM/yyyy HH:mm:ss with zero padding.
        QCOMPARE(localeDateTimeText(when, QLocale(QStringLiteral("it_IT"))),
                 QStringLiteral("05/03/2024 07:08:09"));
    }
};

// Registers the class so the shared test main runs it with the others.
ORVANE_REGISTER_TEST(NumberTextsTest)
#include "test_numbers.moc"
