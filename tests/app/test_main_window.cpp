// The main window's first show on real databases: the user database down, the
// aircraft lists, their reload, the debug key and the replay-control toggle.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "AlarmLimitsDialog.h"
#include "BroadcastWindow.h"
#include "DemoData.h"
#include "Fixture.h"
#include "MainWindow.h"
#include "MessageLog.h"
#include "ProgramLook.h"
#include "ReplayControls.h"
#include "Startup.h"
#include "TelemetryController.h"
#include "TelemetryDecoder.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// Gathers the combo box's entries in index order so that a whole list can be compared with one
// QCOMPARE; an empty box gives an empty list.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Gathers the rows' texts in row order; an empty list widget gives an empty list.
QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Reads only the top-level items and only their first column, so the tree compares like the flat
// lists; the second column is checked separately in aircraftListsInOrder.
QStringList items(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
    return out;
}

// The dialog's picker is found by its object name; findChild returns null when no child has that
// name.
QComboBox* alarmPicker(AlarmLimitsDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("aircraftPicker"));
}

// The four aircraft lists of the program, each as a list of registrations.
QList<QStringList> aircraftLists(const Startup& s) {
    // The order is the main picker, the alarm dialog's picker, the broadcast aircraft list and the
    // broadcast acknowledgement tree. Callers hold all four to one expectation, so all four must
    // carry the same registrations in the same order.
    return {items(ui(*s.mainWindow).aircraftPicker), items(alarmPicker(*s.alarmLimitsDialog)),
            items(ui(*s.broadcastWindow).aircraftList), items(ui(*s.broadcastWindow).ackList)};
}

}  // namespace

// All slots share one DataFolder whose databases initTestCase fills once. Each test builds its own
// windows with workingWindows and checks the state they are left in.
class MainWindowTest : public QObject {
    Q_OBJECT

    DataFolder data_;

private slots:
    // The central database is created and closed with no aircraft. The two user databases get the
    // aircraft whose trailing arguments decide, by the expected rows, which registrations the
    // lists show.
    void initTestCase() {
        data_.createCentral().close();
        Database& mixed = data_.createUser(QStringLiteral("DB_MIXED"));
        demo::insertAircraft(mixed, QStringLiteral("I-ZZZZ"), QStringLiteral("C152"));
        demo::insertAircraft(mixed, QStringLiteral("D-EABC"), QStringLiteral("C172"),
                             QStringLiteral("N"), QStringLiteral("N"));
        // D-KGLD, with S as its second trailing argument, is expected in no list. DB_NONE holds
        // only this aircraft, so its lists come out empty.
        demo::insertAircraft(mixed, QStringLiteral("D-KGLD"), QStringLiteral("ASK21"),
                             QStringLiteral("N"), QStringLiteral("S"));
        // I-SIMU, with S as its first trailing argument, is also left out of the expected DB_MIXED
        // rows.
        demo::insertAircraft(mixed, QStringLiteral("I-SIMU"), QStringLiteral("FNPT"),
                             QStringLiteral("S"));
        demo::insertAircraft(mixed, QStringLiteral("I-AAAA"), QStringLiteral("P208"));
        mixed.close();
        Database& none = data_.createUser(QStringLiteral("DB_NONE"));
        demo::insertAircraft(none, QStringLiteral("D-KGLD"), QStringLiteral("ASK21"),
                             QStringLiteral("N"), QStringLiteral("S"));
        none.close();
    }

    // DB_GONE is never created, so the first show meets a user database it cannot open. One error
    // box is expected, and the window must keep the state it was built with.
    void firstShowWithUserDatabaseDown() {
        BoxRecorder boxes;
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_GONE"));
        MainWindow& w = *s->mainWindow;
        // Read before show so that the end of the test can confirm the failed first show left the
        // ground elevation untouched.
        const std::optional<int32_t> elevationBefore = w.telemetry().state().groundElevation;
        w.show();
        // The first show counts as done even though the database failed.
        QVERIFY(w.firstShowDone());

        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QCOMPARE(boxes.boxes[0].heading, QStringLiteral("Database Error"));
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("DB_GONE")));
        QVERIFY(!boxes.boxes[0].text.contains(QStringLiteral("user-secret")));
        // The window stays as it was created.
        for (const QStringList& list : aircraftLists(*s)) QVERIFY(list.isEmpty());
        QVERIFY(ui(w).telemetryGrid->cellText(GridColumn::Labels, GridRow::Timestamp).isEmpty());
        QVERIFY(ui(w).telemetryGrid->cellText(GridColumn::LimitAlarm, GridRow::Headers).isEmpty());
        // All of these stay enabled here, whereas a successful first show disables sendButton.
        for (QWidget* c :
             {static_cast<QWidget*>(ui(w).connectButton), static_cast<QWidget*>(ui(w).replayButton),
              static_cast<QWidget*>(ui(w).chartButton), static_cast<QWidget*>(ui(w).sendButton),
              static_cast<QWidget*>(ui(w).disconnectButton),
              static_cast<QWidget*>(ui(w).aircraftPicker)})
            QVERIFY(c->isEnabled());
        // Still visible here; only a successful first show hides this button.
        QVERIFY(ui(w).replayControlsButton->isVisibleTo(&w));
        // Blank panels here, against " ------" in blue after a successful first show.
        for (int panel = 0; panel < 3; ++panel)
            QVERIFY(ui(w).statusBar->panelText(panel).isEmpty());
        QVERIFY(w.telemetry().state().groundElevation == elevationBefore);
        QVERIFY(!w.userDatabase().isOpen());
    }

    // The rows are sorted by registration: I-ZZZZ was inserted first yet is expected last.
    void aircraftListsInOrder_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("listed aircraft only, by registration")
            << "DB_MIXED" << QStringList{"D-EABC", "I-AAAA", "I-ZZZZ"};
        QTest::newRow("no aircraft listed") << "DB_NONE" << QStringList{};
    }

    void aircraftListsInOrder() {
        QFETCH(QString, database);
        QFETCH(QStringList, expected);
        BoxRecorder boxes;
        auto s = workingWindows(data_.settings(), database);
        MainWindow& w = *s->mainWindow;
        w.show();
        QCOMPARE(boxes.boxes.size(), 0);
        for (const QStringList& list : aircraftLists(*s)) QCOMPARE(list, expected);
        // No list starts with a selection: -1 for both combo boxes and for the list row, and no
        // current item in the tree.
        QCOMPARE(ui(w).aircraftPicker->currentIndex(), -1);
        QCOMPARE(alarmPicker(*s->alarmLimitsDialog)->currentIndex(), -1);
        QCOMPARE(ui(*s->broadcastWindow).aircraftList->currentRow(), -1);
        QVERIFY(!ui(*s->broadcastWindow).ackList->currentItem());
        // Index i is used for both the list and the tree, which holds only because the comparison
        // above proved they match. For DB_NONE this loop runs zero times.
        for (int i = 0; i < ui(*s->broadcastWindow).aircraftList->count(); ++i) {
            const QListWidgetItem* item = ui(*s->broadcastWindow).aircraftList->item(i);
            QCOMPARE(item->checkState(), Qt::Unchecked);
            QVERIFY(item->flags() & Qt::ItemIsEnabled);
            QVERIFY(ui(*s->broadcastWindow).ackList->topLevelItem(i)->text(1).isEmpty());
        }
        // The rest of a successful first show.
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::Labels, GridRow::Timestamp),
                 QStringLiteral("UTC Timestamp"));
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::EnvelopeAlarm, GridRow::Headers),
                 QStringLiteral("Flight envelope Alarm"));
        QCOMPARE(ui(w).telemetryGrid->columnWidth(0), 130);
        QVERIFY(!ui(w).telemetryGrid->currentIndex().isValid());
        // A successful first show empties the optional ground elevation.
        QVERIFY(!w.telemetry().state().groundElevation);
        QVERIFY(!ui(w).replayControlsButton->isVisibleTo(&w));
        QVERIFY(!s->replayControls->isVisible());
        for (int panel = 0; panel < 3; ++panel) {
            QCOMPARE(ui(w).statusBar->panelText(panel), QStringLiteral(" ------"));
            QCOMPARE(ui(w).statusBar->panelColour(panel), PanelColour::Blue);
        }
        QVERIFY(ui(w).connectButton->isEnabled());
        QVERIFY(!ui(w).sendButton->isEnabled());
    }

    // Index 1 of D-EABC, I-AAAA, I-ZZZZ is I-AAAA. F-GNEW is then written through the window's own
    // open user database, so a reload must pick it up.
    void reloadKeepsPickerText() {
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_MIXED"));
        MainWindow& w = *s->mainWindow;
        w.show();
        ui(w).aircraftPicker->setCurrentIndex(1);
        ui(*s->broadcastWindow).aircraftList->item(0)->setCheckState(Qt::Checked);
        demo::insertAircraft(w.userDatabase(), QStringLiteral("F-GNEW"), QStringLiteral("DR40"));

        // After the reload F-GNEW sorts into index 1 and pushes I-AAAA to index 2.
        w.reloadAircraftLists();

        const QStringList expected{"D-EABC", "F-GNEW", "I-AAAA", "I-ZZZZ"};
        for (const QStringList& list : aircraftLists(*s)) QCOMPARE(list, expected);
        // The selection is dropped but the text remains, so the picker shows I-AAAA without
        // pointing at any entry. The checked broadcast row is reset as well.
        QCOMPARE(ui(w).aircraftPicker->currentIndex(), -1);
        QCOMPARE(ui(w).aircraftPicker->currentText(), QStringLiteral("I-AAAA"));
        QCOMPARE(ui(*s->broadcastWindow).aircraftList->item(0)->checkState(), Qt::Unchecked);
    }

    // Only exactly Ctrl+Shift toggles. Dropping either modifier, or adding Alt, must leave the
    // echo off.
    void debugKey_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("Ctrl+Shift+F12") << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("F12") << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+F12") << int(Qt::ControlModifier) << false;
        QTest::newRow("Shift+F12") << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Alt+Shift+F12")
            << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << false;
    }

    void debugKey() {
        QFETCH(int, modifiers);
        QFETCH(bool, toggles);
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_MIXED"));
        MainWindow& w = *s->mainWindow;
        w.show();
        QVERIFY(!ui(w).debugEchoCheck->isChecked());
        // The key reaches the window first, whichever control has the focus.
        QTest::keyClick(ui(w).aircraftPicker, Qt::Key_F12, Qt::KeyboardModifiers(modifiers));
        // The check box and the decoder's echo must move together.
        QCOMPARE(ui(w).debugEchoCheck->isChecked(), toggles);
        QCOMPARE(w.telemetry().decoder().debugEcho(), toggles);
        // A second press from another control: the toggling row switches back off, and the other
        // rows stay off. The check box remains hidden in every row.
        QTest::keyClick(ui(w).messageLog, Qt::Key_F12, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!ui(w).debugEchoCheck->isChecked());
        QVERIFY(!ui(w).debugEchoCheck->isVisible());
    }

    void replayControlToggle() {
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_MIXED"));
        MainWindow& w = *s->mainWindow;
        w.show();
        // A replay shows the controls; the first click then hides them, the next shows them.
        s->replayControls->show();
        ui(w).replayControlsButton->show();
        ui(w).replayControlsButton->click();
        QVERIFY(!s->replayControls->isVisible());
        ui(w).replayControlsButton->click();
        QVERIFY(s->replayControls->isVisible());
        ui(w).replayControlsButton->click();
        QVERIFY(!s->replayControls->isVisible());
    }

    // In the program's own look every button of the connection group is as wide as its
    // caption needs, the replay-controls one among them.
    void buttonCaptionsNotCut() {
        // Created before the windows and held to the end of the test, so they are shown and
        // measured while it exists.
        const ProgramLook look;
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_MIXED"));
        MainWindow& w = *s->mainWindow;
        w.show();
        // Shown by hand because the first show hides it, and a hidden button would not be laid
        // out.
        ui(w).replayControlsButton->show();
        // Waiting for exposure and then processing events lets the layout settle before the widths
        // are read.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        // A failing button is reported by its caption.
        for (QPushButton* b : {ui(w).connectButton, ui(w).disconnectButton, ui(w).replayButton,
                               ui(w).replayControlsButton, ui(w).chartButton})
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    }
};

ORVANE_REGISTER_TEST(MainWindowTest)
#include "test_main_window.moc"
