// The alarm-limits manager on real SQLite databases: inserts and updates read
// back by the main window's alarm loading, the two window states, the double-
// click on the grid, and limit texts that must not be written.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include "AircraftManagerDialog.h"
#include "AlarmLimitsDialog.h"
#include "DemoData.h"
#include "Fixture.h"
#include "MainWindow.h"
#include "Startup.h"
#include "TelemetryController.h"
#include "TelemetryDecoder.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

using Limit = AlarmLimitsDialog::Limit;

namespace {

// Finds a child anywhere below the widget by object name. findChild returns null when no child of
// type W has that name, and every caller uses the result at once, so these tests depend on the
// dialog keeping these object names.
template <typename W>
W* child(const QWidget& w, const char* name) {
    return w.findChild<W*>(QString::fromLatin1(name));
}

// What the form shows: title, picker, buttons and the eight edits.
struct Form {
    QString title;
    QString picker;
    bool pickerEnabled;
    bool insertEnabled;
    bool updateEnabled;
    // Holds the eight edit texts in Limit order, index 0 to kLimitCount - 1. The insert test shows
    // the order: G TOT min, G TOT max, IAS max, VSI max, PITCH max, ROLL max, HEIGHT min, ALTITUDE
    // max.
    QStringList limits;
};

// Reads the dialog's accessors and named children into one value, so a test can check the title,
// picker, buttons and edits together after any action.
Form form(const AlarmLimitsDialog& d) {
    Form f;
    f.title = child<QLabel>(d, "titleLabel")->text();
    f.picker = d.aircraftText();
    f.pickerEnabled = child<QComboBox>(d, "aircraftPicker")->isEnabled();
    f.insertEnabled = child<QPushButton>(d, "insertButton")->isEnabled();
    f.updateEnabled = child<QPushButton>(d, "updateButton")->isEnabled();
    for (int i = 0; i < AlarmLimitsDialog::kLimitCount; ++i)
        f.limits << d.limitText(static_cast<Limit>(i));
    return f;
}

// This is the state of a freshly shown dialog, and the state after a successful Insert or Update
// and after a close. It has the generic title, no aircraft in an enabled picker, Insert on, Update
// off and all eight edits empty.
void verifyNewRowState(const AlarmLimitsDialog& d) {
    const Form f = form(d);
    QCOMPARE(f.title, QStringLiteral("Manage alarm parameters"));
    QVERIFY(f.picker.isEmpty());
    QVERIFY(f.pickerEnabled);
    QVERIFY(f.insertEnabled);
    QVERIFY(!f.updateEnabled);
    for (const QString& limit : f.limits) QVERIFY(limit.isEmpty());
}

// Sets the edits from Limit 0 upward, one per text. A shorter list leaves the remaining edits as
// they were.
void setLimits(AlarmLimitsDialog& d, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) d.setLimitText(static_cast<Limit>(i), texts.at(i));
}

// A real double-click on row `row` of the grid, once the window is on the screen.
void doubleClickRow(AlarmLimitsDialog& d, int row) {
    // The wait comes first because visualItemRect and the mouse event need the grid laid out on a
    // shown window. Without it the computed point may not fall on the row.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* grid = child<QTableWidget>(d, "alarmGrid");
    // Aims at the centre of the row's first cell, in viewport coordinates as mouseDClick on the
    // viewport expects. item(row, 0) must exist, so the row has to be in the grid.
    const QRect cell = grid->visualItemRect(grid->item(row, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// QAbstractButton::click does nothing on a disabled button, so clicking a button the current state
// has turned off writes nothing.
void click(AlarmLimitsDialog& d, const char* button) {
    child<QPushButton>(d, button)->click();
}

// The limits as the main window loads them for a connection.
AlarmLimits loaded(MainWindow& w, const QString& registration) {
    // Runs the loading a connection uses, then copies the limits out of the shared telemetry
    // state. A later call for another registration overwrites that state, which is why the result
    // is returned by value.
    w.telemetry().decoder().loadAlarmLimits(registration);
    return w.telemetry().state().limits;
}

// Counts every BOX_ALARM row. open() leaves two (I-BBBB and I-GONE), so 2 after an action means
// nothing was written and 3 means one insert went through.
int alarmRows(Database& db) {
    QSqlQuery q(db.connection());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM BASE.BOX_ALARM"));
    q.next();
    return q.value(0).toInt();
}

}  // namespace

// Every test except the runaway one builds its windows through open(). data_ provides the database
// files and the settings that workingWindows reads.
class AlarmLimitsDialogTest : public QObject {
    Q_OBJECT

    DataFolder data_;

    // Working windows on a user database with three listed aircraft, limits for
    // I-BBBB and for I-GONE (no longer listed), the main window shown.
    std::unique_ptr<Startup> open() {
        Database& db = data_.createUser(QStringLiteral("DB_LIMITS"));
        for (const char* reg : {"I-AAAA", "I-BBBB", "I-CCCC"})
            demo::insertAircraft(db, QString::fromLatin1(reg), QStringLiteral("C152"));
        QSqlQuery q(db.connection());
        // I-BBBB gets every column, with HEIGHT_MIN left NULL so the update test can see a NULL
        // shown as an empty edit. I-GONE gets only PITCH_MAX. It has no aircraft row, so it gives
        // the grid an entry the picker does not offer.
        q.exec(QStringLiteral(
            "INSERT INTO BASE.BOX_ALARM (MARCHE, VCC_MIN, VCC_MAX, ICC_MIN, ICC_MAX, TINT_MIN, "
            "TINT_MAX, GTOT_MIN, GTOT_MAX, IAS_MAX, VSI_MAX, PITCH_MAX, ROLL_MAX, HEIGHT_MIN, "
            "ALTITUDE_MAX) VALUES ('I-BBBB', 11.5, 30, 100, 1500, -20, 60, -1.5, 3.8, 149, "
            "1500, 25, 45, NULL, 10000)"));
        q.exec(
            QStringLiteral("INSERT INTO BASE.BOX_ALARM (MARCHE, PITCH_MAX) VALUES ('I-GONE', 30)"));
        // Closed before workingWindows, so the windows open the file themselves and find the rows
        // written above.
        db.close();
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_LIMITS"));
        s->mainWindow->show();
        return s;
    }

private slots:
    // Creates the central database once, before any test, and closes it straight away. Each test
    // builds its own user database afterwards.
    void initTestCase() { data_.createCentral().close(); }

    void insertIsReadBackByTheAlarmLoading_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("decimal comma") << "it_IT";
        QTest::newRow("decimal point") << "en_US";
    }

    void insertIsReadBackByTheAlarmLoading() {
        QFETCH(QString, locale);
        BoxRecorder boxes;
        auto s = open();
        MainWindow& w = *s->mainWindow;
        // This dialog is built here on the main window's user database with the row's locale. The
        // aircraft list is handed to it directly rather than coming from the working windows.
        AlarmLimitsDialog d(w.userDatabase(), QLocale(locale));
        d.showAircraftList({"I-AAAA", "I-BBBB", "I-CCCC"});
        d.show();
        verifyNewRowState(d);
        // The grid lists the BOX_ALARM rows in the order they were inserted; the check after the
        // insert shows I-CCCC appended at the end.
        QCOMPARE(d.listedRegistrations(), (QStringList{"I-BBBB", "I-GONE"}));

        // Index 2 is I-CCCC, the third name given to showAircraftList. It has no BOX_ALARM row
        // yet, so Insert has to add one.
        child<QComboBox>(d, "aircraftPicker")->setCurrentIndex(2);
        // Traced through Limit order, these texts read back the same in both locales: "-0,5" as
        // GtotMin -0.5, "3.8" as GtotMax 3.8, and " 120 " trimmed to IasMax 120. The empty seventh
        // text reads back as HeightMin 0.
        setLimits(d, {"-0,5", "3.8", " 120 ", "1500", "30", "60", "", "9500.5"});
        click(d, "insertButton");

        // No message box means the insert was accepted, and the form is reset to the new-row state
        // straight after.
        QVERIFY(boxes.boxes.isEmpty());
        verifyNewRowState(d);
        QCOMPARE(d.listedRegistrations(), (QStringList{"I-BBBB", "I-GONE", "I-CCCC"}));
        // The row is read back through the decoder, not through the dialog, so the check covers
        // the values a connection would get.
        const AlarmLimits limits = loaded(w, QStringLiteral("I-CCCC"));
        QVERIFY(w.telemetry().state().alarmDataPresent);
        QCOMPARE(limits[AlarmLimit::GtotMin], -0.5);
        QCOMPARE(limits[AlarmLimit::GtotMax], 3.8);
        QCOMPARE(limits[AlarmLimit::IasMax], 120.0);
        QCOMPARE(limits[AlarmLimit::VsiMax], 1500.0);
        QCOMPARE(limits[AlarmLimit::PitchMax], 30.0);
        QCOMPARE(limits[AlarmLimit::RollMax], 60.0);
        QCOMPARE(limits[AlarmLimit::HeightMin], 0.0);  // the empty edit
        QCOMPARE(limits[AlarmLimit::AltitudeMax], 9500.5);
        // The three maxima that have no edit among the eight read back for I-CCCC as 30, 1500 and
        // 60, the numbers stored for I-BBBB in open().
        QCOMPARE(limits[AlarmLimit::VccMax], 30.0);
        QCOMPARE(limits[AlarmLimit::IccMax], 1500.0);
        QCOMPARE(limits[AlarmLimit::TintMax], 60.0);
        // Never written: the table's own default.
        QVERIFY(!limits.has(AlarmLimit::VccMin));
    }

    // The G TOT min text is given per locale because a loaded row is shown in the dialog's locale.
    void updateWritesTheLastDoubleClickedRow_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("gtotMin");
        QTest::newRow("decimal comma") << "it_IT"
                                       << "-1,5";
        QTest::newRow("decimal point") << "en_US"
                                       << "-1.5";
    }

    void updateWritesTheLastDoubleClickedRow() {
        QFETCH(QString, locale);
        QFETCH(QString, gtotMin);
        BoxRecorder boxes;
        auto s = open();
        MainWindow& w = *s->mainWindow;
        AlarmLimitsDialog d(w.userDatabase(), QLocale(locale));
        d.showAircraftList({"I-AAAA", "I-BBBB", "I-CCCC"});
        d.show();

        // Row 0 is I-BBBB. Double-clicking it loads the stored row into the form and switches the
        // dialog to the update state: the title names the aircraft, the picker is fixed on it,
        // Insert is off and Update is on.
        doubleClickRow(d, 0);
        Form f = form(d);
        QCOMPARE(f.title, QStringLiteral("I-BBBB alarm parameters"));
        QCOMPARE(f.picker, QStringLiteral("I-BBBB"));
        QVERIFY(!f.pickerEnabled);
        QVERIFY(!f.insertEnabled);
        QVERIFY(f.updateEnabled);
        // The stored values as the user's locale writes them; NULL as the empty text.
        QCOMPARE(f.limits, (QStringList{gtotMin, "3" + gtotMin.mid(2, 1) + "8", "149", "1500", "25",
                                        "45", "", "10000"}));
        QCOMPARE(d.selectedRegistration(), QStringLiteral("I-BBBB"));

        // Another row made current by a single click; Update still writes I-BBBB,
        // the negative lower limit as it was and the loaded empty limit as 0.
        auto* grid = child<QTableWidget>(d, "alarmGrid");
        // A single click on row 1 (I-GONE) moves the grid's current row without loading it. Update
        // must still target the registration taken from the last double-click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(1, 0)).center());
        QCOMPARE(grid->currentRow(), 1);
        // Only PITCH max changes. Every other edit keeps the text loaded from I-BBBB, including
        // "-1,5" in the it_IT row, which has to parse back to -1.5.
        d.setLimitText(Limit::PitchMax, QStringLiteral("27.5"));
        click(d, "updateButton");

        QVERIFY(boxes.boxes.isEmpty());
        verifyNewRowState(d);
        const AlarmLimits limits = loaded(w, QStringLiteral("I-BBBB"));
        QCOMPARE(limits[AlarmLimit::PitchMax], 27.5);
        QCOMPARE(limits[AlarmLimit::GtotMin], -1.5);
        QCOMPARE(limits[AlarmLimit::GtotMax], 3.8);
        QCOMPARE(limits[AlarmLimit::HeightMin], 0.0);
        // has() separates a stored zero from a column left NULL. HeightMin was NULL before the
        // update and holds 0 after it.
        QVERIFY(limits.has(AlarmLimit::HeightMin));
        QCOMPARE(limits[AlarmLimit::VccMin], 11.5);  // not the window's
        QCOMPARE(loaded(w, QStringLiteral("I-GONE"))[AlarmLimit::PitchMax], 30.0);
        // The form went back to the new-row state after the update, yet the selection still names
        // I-BBBB.
        QCOMPARE(d.selectedRegistration(), QStringLiteral("I-BBBB"));
    }

    void doubleClickOnAnUnlistedAircraft() {
        auto s = open();
        // Uses the dialog built by the working windows rather than a separate one. I-GONE is not
        // among the aircraft, so after the double-click the picker text stays empty while the
        // title and selectedRegistration name it.
        AlarmLimitsDialog& d = *s->alarmLimitsDialog;
        d.show();
        doubleClickRow(d, 1);
        QCOMPARE(form(d).title, QStringLiteral("I-GONE alarm parameters"));
        QVERIFY(d.aircraftText().isEmpty());
        QCOMPARE(d.selectedRegistration(), QStringLiteral("I-GONE"));
        // The registration is kept from one show to the next; each close resets the form.
        d.close();
        verifyNewRowState(d);
        d.show();
        QCOMPARE(d.selectedRegistration(), QStringLiteral("I-GONE"));
    }

    void doubleClickOnAnEmptyGridDoesNothing() {
        auto s = open();
        // Every alarm row is deleted before this dialog is built, so its grid starts empty.
        QSqlQuery(s->mainWindow->userDatabase().connection())
            .exec(QStringLiteral("DELETE FROM BASE.BOX_ALARM"));
        // The C locale uses the point as decimal separator.
        AlarmLimitsDialog d(s->mainWindow->userDatabase(), QLocale::c());
        d.show();
        auto* grid = child<QTableWidget>(d, "alarmGrid");
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The point (20, 10) in the viewport lies on no item because there are no rows. The
        // double-click must leave the new-row state unchanged, with no registration selected.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        verifyNewRowState(d);
        QVERIFY(d.selectedRegistration().isEmpty());
    }

    // Each row replaces one of eight valid texts with text that is not a number. label is the name
    // the box must quote for that edit. kind is the expected box: a warning for the first two rows
    // and an error for the point-and-comma text.
    void limitTextsThatAreNoNumberWriteNothing_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("kind");
        QTest::newRow("unit typed after") << int(Limit::GTotMax) << "1.5g"
                                          << "G TOT max [G]" << int(BoxKind::Warning);
        QTest::newRow("plus sign") << int(Limit::HeightMin) << "+50"
                                   << "HEIGHT min [ft]" << int(BoxKind::Warning);
        QTest::newRow("point and comma") << int(Limit::IasMax) << "1.234,5"
                                         << "IAS max [knot]" << int(BoxKind::Error);
    }

    void limitTextsThatAreNoNumberWriteNothing() {
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(int, kind);
        BoxRecorder boxes;
        auto s = open();
        MainWindow& w = *s->mainWindow;
        AlarmLimitsDialog d(w.userDatabase(), QLocale::c());
        d.showAircraftList({"I-AAAA", "I-BBBB", "I-CCCC"});
        d.show();

        // Insert: no row, and the form stays as typed.
        d.setAircraftText(QStringLiteral("I-AAAA"));
        setLimits(d, {"1", "2", "3", "4", "5", "6", "7", "8"});
        d.setLimitText(static_cast<Limit>(limit), typed);
        click(d, "insertButton");
        // Each refused click raises one box. Its text names the edit by its label and quotes what
        // was typed, for example "G TOT max [G]" with "1.5g".
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(int(boxes.boxes[0].kind), kind);
        QVERIFY2(boxes.boxes[0].text.contains(label), qPrintable(boxes.boxes[0].text));
        QVERIFY(boxes.boxes[0].text.contains(typed));
        // The table still holds only the two rows from open(), and the form keeps the picker text
        // and the bad limit so the operator can correct them.
        QCOMPARE(alarmRows(w.userDatabase()), 2);
        QCOMPARE(d.aircraftText(), QStringLiteral("I-AAAA"));
        QCOMPARE(d.limitText(static_cast<Limit>(limit)), typed);

        // Update: the row keeps its values; Update stays on, the picker is enabled again.
        doubleClickRow(d, 0);
        d.setLimitText(Limit::PitchMax, QStringLiteral("99"));
        // The double-click reloads I-BBBB's stored values into all edits, so the bad text has to
        // be typed again after it. The valid PITCH max of 99 is refused along with it: the row
        // keeps its stored 25.
        d.setLimitText(static_cast<Limit>(limit), typed);
        click(d, "updateButton");
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(loaded(w, QStringLiteral("I-BBBB"))[AlarmLimit::PitchMax], 25.0);
        // After a refused update the form stays in the update state, except that the picker is
        // enabled again.
        const Form f = form(d);
        QVERIFY(f.pickerEnabled);
        QVERIFY(f.updateEnabled);
        QVERIFY(!f.insertEnabled);
    }

    void refusedInsertKeepsTheForm() {
        BoxRecorder boxes;
        auto s = open();
        MainWindow& w = *s->mainWindow;
        AlarmLimitsDialog d(w.userDatabase(), QLocale::c());
        d.showAircraftList({"I-AAAA", "I-BBBB", "I-CCCC"});
        d.show();
        // I-BBBB has its row already; the table keys rows by registration.
        d.setAircraftText(QStringLiteral("I-BBBB"));
        setLimits(d, {"1", "2", "3", "4", "5", "6", "7", "8"});
        click(d, "insertButton");
        // The duplicate is refused with an error box and the table keeps its two rows. I-BBBB's
        // stored G TOT min of -1.5 is not replaced by the typed 1.
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QCOMPARE(alarmRows(w.userDatabase()), 2);
        QCOMPARE(d.aircraftText(), QStringLiteral("I-BBBB"));
        QCOMPARE(d.limitText(Limit::AltitudeMax), QStringLiteral("8"));
        QCOMPARE(loaded(w, QStringLiteral("I-BBBB"))[AlarmLimit::GtotMin], -1.5);
        // Nothing is left open: the next insert goes through.
        d.setAircraftText(QStringLiteral("I-AAAA"));
        // Only the aircraft changed: the texts 1 to 8 are still in the edits, so ALTITUDE max
        // reads back as 8 from the eighth text. The box count staying at 1 means this insert
        // raised nothing.
        click(d, "insertButton");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(loaded(w, QStringLiteral("I-AAAA"))[AlarmLimit::AltitudeMax], 8.0);
    }

    // The rows come from addRegistrationWidthRows, with "picked" naming the column that holds the
    // picker's resulting text. Each row also gives the typed keys and whether the insert must be
    // written.
    void registrationWiderThanItsColumnIsRefused_data() { addRegistrationWidthRows("picked"); }

    void registrationWiderThanItsColumnIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(bool, written);
        BoxRecorder boxes;
        auto s = open();
        MainWindow& w = *s->mainWindow;
        AlarmLimitsDialog d(w.userDatabase(), QLocale::c());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* picker = child<QComboBox>(d, "aircraftPicker");
        picker->setFocus();
        // Keys are typed one at a time into the focused picker, so "picked" is the text it ends up
        // showing, which need not equal "typed".
        QTest::keyClicks(picker, typed);
        QCOMPARE(d.aircraftText(), picked);
        setLimits(d, {"1", "2", "3", "4", "5", "6", "7", "8"});
        click(d, "insertButton");
        // A written insert makes a third row and lists the registration. A refused one leaves two
        // rows and raises a single warning starting "Registration: ".
        QCOMPARE(alarmRows(w.userDatabase()), written ? 3 : 2);
        QCOMPARE(d.listedRegistrations().contains(picked), written);
        if (written) {
            QVERIFY(boxes.boxes.isEmpty());
        } else {
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes[0].kind, BoxKind::Warning);
            QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Registration: ")),
                     qPrintable(boxes.boxes[0].text));
            // Nothing reset: the operator mends the text.
            QCOMPARE(d.aircraftText(), picked);
        }
    }

    // A database file made before the widths were kept may hold a runaway
    // registration; it is listed, but sizes neither the fleet windows nor their
    // columns.
    void runawayRegistrationSizesNothing() {
        BoxRecorder boxes;
        Database& db = data_.createUser(QStringLiteral("DB_RUNAWAY"));
        const QString runaway(10000, QLatin1Char('X'));
        QSqlQuery q(db.connection());
        QVERIFY(q.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON")));
        demo::insertAircraft(db, runaway, QStringLiteral("C152"));
        demo::insertAircraft(db, QStringLiteral("I-AAAA"), QStringLiteral("C152"));
        // The runaway registration also gets an alarm row, so it is the grid's only entry; I-AAAA
        // has none.
        q.prepare(QStringLiteral("INSERT INTO BASE.BOX_ALARM (MARCHE, PITCH_MAX) VALUES (?, 25)"));
        q.addBindValue(runaway);
        QVERIFY(q.exec());
        db.close();
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_RUNAWAY"));
        MainWindow& w = *s->mainWindow;
        w.show();
        AlarmLimitsDialog& d = *s->alarmLimitsDialog;
        // The picker offers both aircraft, the runaway one included.
        QCOMPARE(d.aircraftItems().size(), 2);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.listedRegistrations(), QStringList{runaway});
        // The picker is sized for a registration, whatever its items hold.
        QVERIFY(child<QComboBox>(d, "aircraftPicker")->sizeHint().width() < d.width() / 4);

        // The screen's available width bounds the dialog. The checks below require it, its three
        // buttons and every grid column to fit despite the 10000-character value.
        const int screen = d.screen()->availableGeometry().width();
        QVERIFY2(d.width() <= screen, qPrintable(QString::number(d.width())));
        for (const char* name : {"insertButton", "updateButton", "exitButton"}) {
            auto* button = child<QPushButton>(d, name);
            const QRect at(button->mapTo(&d, QPoint(0, 0)), button->size());
            QVERIFY2(d.rect().contains(at), name);
        }
        // Every limit column of the grid in view.
        auto* grid = child<QTableWidget>(d, "alarmGrid");
        // The right edge of the last column, its viewport position plus its width, must lie inside
        // the viewport, so it is reached without scrolling sideways.
        const int last = grid->columnCount() - 1;
        QVERIFY(grid->columnViewportPosition(last) + grid->columnWidth(last) <=
                grid->viewport()->width());
        // Picked, it is refused whole rather than cut to the column's width.
        auto* picker = child<QComboBox>(d, "aircraftPicker");
        // Selecting the runaway item puts all 10000 characters into the picker text.
        picker->setCurrentIndex(picker->findText(runaway));
        QCOMPARE(d.aircraftText(), runaway);
        click(d, "insertButton");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Warning);
        // Under 200 characters, the warning cannot quote the registration in full. The table keeps
        // its single row.
        QVERIFY(boxes.boxes[0].text.size() < 200);
        QCOMPARE(alarmRows(w.userDatabase()), 1);
        // Cleared so the final check covers only the double-click and the aircraft manager.
        boxes.boxes.clear();
        // Loaded by a double-click, it does not widen the form.
        doubleClickRow(d, 0);
        QCOMPARE(d.selectedRegistration(), runaway);
        QVERIFY2(d.width() <= screen, qPrintable(QString::number(d.width())));
        d.close();

        // The aircraft manager lists it too, cut in its one column.
        AircraftManagerDialog& aircraft = *s->aircraftManagerDialog;
        aircraft.show();
        QVERIFY(QTest::qWaitForWindowExposed(&aircraft));
        // The aircraft manager lists both aircraft and stays within the screen width.
        QCOMPARE(aircraft.listedAircraft().size(), 2);
        QVERIFY2(aircraft.width() <= screen, qPrintable(QString::number(aircraft.width())));
        aircraft.close();
        QVERIFY(boxes.boxes.isEmpty());
    }
};

ORVANE_REGISTER_TEST(AlarmLimitsDialogTest)
#include "test_alarm_limits_dialog.moc"
