// Boundary tables for the aircraft limits and the flight envelope.

#include <QTest>

#include "TelemetryDecoder.h"
#include "tests.h"

using namespace orvane;

namespace {

// VCC 11..14, ICC 100..1500, TINT -10..60, GTOT -1..2, IAS 120, VSI 1500,
// PITCH 20, ROLL 30, HeightMin 300, AltitudeMax 9000.
AlarmLimits sampleLimits() {
    // Only value is filled; nullLimits clears entries of present to show what an absent limit
    // does.
    AlarmLimits l;
    l.value = {11, 14, 100, 1500, -10, 60, -1, 2, 120, 1500, 20, 30, 300, 9000};
    return l;
}

// The flags as a list of the names that are set.
QStringList setFlags(const TelemetryState& s) {
    // Walks the flags in enum order, so when several are set the list follows AlarmFlag order; the
    // tests expect none or exactly one.
    QStringList out;
    for (int i = 0; i < kAlarmFlagCount; ++i)
        if (s.alarmFlags[i]) out << QLatin1String(alarmFlagName(static_cast<AlarmFlag>(i)));
    return out;
}

// state and view are declared before decoder because members are built in declaration order and
// decoder is given references to both.
struct Fixture {
    TelemetryState state;
    NullTelemetryView view;
    TelemetryDecoder decoder{state, view, QLocale(QStringLiteral("it_IT"))};
    // Limits and the present mark are set after the decoder is built, on the same state object it
    // refers to.
    Fixture() {
        state.limits = sampleLimits();
        state.alarmDataPresent = true;
    }
};

}  // namespace

class AlarmChecksTest : public QObject {
    Q_OBJECT
private slots:
    // Each type writes its one flag: strict comparisons, absolute values for
    // pitch, roll and vertical speed, signed ones for the accelerations.
    void limits_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("flag");  // empty: no flag set
        struct Row {
            const char* name;
            int type;
            double value;
            const char* flag;
        };
        // A row that sits exactly on a limit expects nothing, e.g. VCC 11 with min 11, while one
        // step beyond (10.99) sets the flag. Types 10 to 12 are compared signed against GTOT
        // -1..2: -1.01 flags, +1.5 does not. Height has only a minimum, so 99999 stays quiet, and
        // types 13 and -1 set nothing even at 1e9.
        const Row rows[] = {
            {"supply voltage at min", 0, 11, ""},
            {"supply voltage below min", 0, 10.99, "VccAlarm"},
            {"supply voltage at max", 0, 14, ""},
            {"supply voltage above max", 0, 15, "VccAlarm"},
            {"icc at max", 1, 1500, ""},
            {"icc above max", 1, 1501, "IccAlarm"},
            {"icc below min", 1, 99, "IccAlarm"},
            {"tint at min", 2, -10, ""},
            {"tint below min", 2, -11, "TintAlarm"},
            {"tint above max", 2, 61, "TintAlarm"},
            {"pitch at max", 3, 20, ""},
            {"pitch above max", 3, 21, "PitchAlarm"},
            {"pitch negative beyond", 3, -21, "PitchAlarm"},
            {"roll at max, negative", 4, -30, ""},
            {"roll above max", 4, 31, "RollAlarm"},
            {"total at max", 5, 2, ""},
            {"total above max", 5, 2.01, "GtotAlarm"},
            {"x at min", 10, -1, ""},
            {"x below min, signed", 10, -1.01, "GtotAlarm"},
            {"y below min, signed", 11, -1.5, "GtotAlarm"},
            {"z above max", 12, 2.5, "GtotAlarm"},
            {"z positive 1.5 within", 12, 1.5, ""},
            {"altitude at max", 6, 9000, ""},
            {"altitude above max", 6, 9001, "AltitudeAlarm"},
            {"speed at max", 7, 120, ""},
            {"speed above max", 7, 121, "IasAlarm"},
            {"height at min", 8, 300, ""},
            {"height below min", 8, 299, "HeightAlarm"},
            {"height far above", 8, 99999, ""},
            {"vertical speed at max, negative", 9, -1500, ""},
            {"vertical speed negative beyond", 9, -1501, "VsiAlarm"},
            {"unknown type 13", 13, 1e9, ""},
            {"unknown type -1", -1, 1e9, ""},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.type << r.value << QString::fromLatin1(r.flag);
    }
    void limits() {
        QFETCH(int, type);
        QFETCH(double, value);
        QFETCH(QString, flag);
        // A new fixture for each row, so flags left by one row cannot carry into the next.
        Fixture f;
        f.decoder.checkLimits(value, AlarmParameter(type));
        // Comparing whole lists also fails when the check sets some flag other than the expected
        // one.
        QCOMPARE(setFlags(f.state), flag.isEmpty() ? QStringList() : QStringList{flag});
    }

    // A limit stored as NULL is not checked, the other one of the pair still is.
    void nullLimits() {
        Fixture f;
        // present marks whether a stored limit is in use; the indices come from AlarmLimit.
        f.state.limits.present[static_cast<int>(AlarmLimit::VccMin)] = false;
        f.state.limits.present[static_cast<int>(AlarmLimit::PitchMax)] = false;
        // 0 volts is far below VccMin and 999 far above PitchMax, yet both marks are cleared, so
        // neither check flags.
        f.decoder.checkLimits(0, AlarmParameter::SupplyVoltage);
        f.decoder.checkLimits(999, AlarmParameter::Pitch);
        QCOMPARE(setFlags(f.state), QStringList());
        // 15 exceeds VccMax 14, which is still present, so the other half of the pair still fires.
        f.decoder.checkLimits(15, AlarmParameter::SupplyVoltage);
        QCOMPARE(setFlags(f.state), QStringList{QStringLiteral("VccAlarm")});
    }

    void envelope_data() {
        // height and speed go into the state the envelope check reads; type and value work as in
        // limits.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("flag");
        struct Row {
            const char* name;
            int height, speed, type;
            double value;
            const char* flag;
        };
        // Heights up to 1000 ft take the low rules and 1001 the high ones. Low, pitch beyond 10
        // and roll beyond 40 flag in either sign, and an X of 0.06 flags at 49 kt but not at 50.
        // High, Z may reach 1.5 while 1.51 flags, as does Y at -1.51. Total (5) and vertical speed
        // (9) never set an envelope flag.
        const Row rows[] = {
            {"pitch 10 low", 1000, 0, 3, 10, ""},
            {"pitch 11 low", 1000, 0, 3, 11, "EnvelopePitchAlarm"},
            {"pitch -11 low", 0, 0, 3, -11, "EnvelopePitchAlarm"},
            {"pitch 90 at 1001 ft", 1001, 0, 3, 90, ""},
            {"roll 40 low", 1000, 0, 4, 40, ""},
            {"roll -41 low", 1000, 0, 4, -41, "EnvelopeRollAlarm"},
            {"roll 90 at 1001 ft", 1001, 0, 4, 90, ""},
            {"x 0.06 low, 49 kt", 1000, 49, 10, 0.06, "EnvelopeGAlarm"},
            {"x 0.06 low, 50 kt", 1000, 50, 10, 0.06, ""},
            {"y 0.05 low, 0 kt", 1000, 0, 11, 0.05, ""},
            {"z -0.06 low, 0 kt", 1000, 0, 12, -0.06, "EnvelopeGAlarm"},
            {"z 1.5 high", 1001, 0, 12, 1.5, ""},
            {"z 1.51 high", 1001, 0, 12, 1.51, "EnvelopeGAlarm"},
            {"y -1.51 high, fast", 1001, 200, 11, -1.51, "EnvelopeGAlarm"},
            {"total never", 0, 0, 5, 9, ""},
            {"vertical speed no rule", 0, 0, 9, 9999, ""},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.height << r.speed << r.type << r.value
                                  << QString::fromLatin1(r.flag);
    }
    void envelope() {
        QFETCH(int, height);
        QFETCH(int, speed);
        QFETCH(int, type);
        QFETCH(double, value);
        QFETCH(QString, flag);
        Fixture f;
        f.state.heightAgl = height;
        f.state.groundSpeed = speed;
        f.decoder.checkEnvelope(value, AlarmParameter(type));
        QCOMPARE(setFlags(f.state), flag.isEmpty() ? QStringList() : QStringList{flag});
    }

    // Without a limit source there is no row: the warning, and no alarms.
    void loadWithoutSource() {
        // A view that records the text of each message box, so the warning can be compared.
        struct Boxes : NullTelemetryView {
            QStringList texts;
            void messageBox(BoxKind, const QString&, const QString& text) override {
                texts << text;
            }
        } view;
        TelemetryState state;
        state.alarmDataPresent = true;
        TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("it_IT")));
        // The leading blank is kept verbatim, which is why the expected text has two spaces before
        // I-ABCD.
        decoder.loadAlarmLimits(QStringLiteral(" I-ABCD"));
        // A failed load clears alarmDataPresent, which the other tests set by hand so that the
        // checks run.
        QVERIFY(!state.alarmDataPresent);
        QCOMPARE(view.texts, QStringList{QStringLiteral("Alarm data for  I-ABCD not present.")});
    }

    // The type-5 check leaves the envelope flag that the components set.
    void totalKeepsEnvelopeFlag() {
        Fixture f;
        // Z comes first: checking the total alone could not tell keeping the flag apart from never
        // setting it.
        f.decoder.checkAlarm(u"0.5", AlarmParameter::AccelerationZ);
        f.decoder.checkAlarm(u"0.5", AlarmParameter::GTotal);
        QVERIFY(f.state.isSet(AlarmFlag::EnvelopeGAlarm));
    }

    // checkAlarm reads the box's "." and the locale's own separator alike, in
    // every locale; without a loaded row, or with a text that does not read,
    // nothing changes.
    void alarmTexts_data() {
        // before seeds VccAlarm and after is its expected state, so the rows show clearing as well
        // as setting: 14, at the max, clears a set flag.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        for (const char* loc : {"it_IT", "en_US"}) {
            QTest::addRow("%s 14.5", loc) << loc << "14.5" << true << false << true;
            QTest::addRow("%s 14", loc) << loc << "14" << true << true << false;
            // Blanks around the text are accepted: 14.01 reads and exceeds 14.
            QTest::addRow("%s blanks", loc) << loc << " 14.01 " << true << false << true;
            QTest::addRow("%s abc keeps", loc) << loc << "abc" << true << true << true;
            QTest::addRow("%s empty keeps", loc) << loc << "" << true << true << true;
            // With present false nothing is checked, so a set flag stays set even though 12 is
            // within 11..14.
            QTest::addRow("%s no row keeps", loc) << loc << "12" << false << true << true;
        }
        QTest::newRow("it_IT own separator") << "it_IT"
                                             << "14,5" << true << false << true;
        // In en_US the comma text does not read as 14.5; starting clear, the flag stays clear.
        QTest::newRow("en_US comma is no number") << "en_US"
                                                  << "14,5" << true << false << false;
    }
    void alarmTexts() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, present);
        QFETCH(bool, before);
        QFETCH(bool, after);
        TelemetryState state;
        NullTelemetryView view;
        TelemetryDecoder decoder(state, view, QLocale(locale));
        state.limits = sampleLimits();
        // With present false, checkAlarm leaves the flag alone, as the no-row rows require.
        state.alarmDataPresent = present;
        decoder.setFlag(AlarmFlag::VccAlarm, before);
        decoder.checkAlarm(text, AlarmParameter::SupplyVoltage);
        QCOMPARE(state.isSet(AlarmFlag::VccAlarm), after);
    }
};

// Defines a static Register whose constructor runs before main, adding a factory for
// AlarmChecksTest to the shared list.
ORVANE_REGISTER_TEST(AlarmChecksTest)
#include "test_alarms.moc"
