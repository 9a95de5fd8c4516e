// The aircraft manager on real SQLite databases: an insert writes the fixed row
// and every aircraft list is reloaded, an empty registration only warns, a
// delete removes the current row, and a refused insert leaves everything alone.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>

#include "AircraftManagerDialog.h"
#include "AlarmLimitsDialog.h"
#include "BroadcastWindow.h"
#include "DemoData.h"
#include "Fixture.h"
#include "MainWindow.h"
#include "Startup.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// Items in index order, so a comparison also checks the order.
QStringList comboItems(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// The program's aircraft lists and the manager's grid.
QList<QStringList> everyList(const Startup& s) {
    // Text of each row of the broadcast window's aircraft list.
    QStringList clb;
    for (int i = 0; i < ui(*s.broadcastWindow).aircraftList->count(); ++i)
        clb << ui(*s.broadcastWindow).aircraftList->item(i)->text();
    // First column of each top-level row of the broadcast window's ack tree.
    QStringList ack;
    for (int i = 0; i < ui(*s.broadcastWindow).ackList->topLevelItemCount(); ++i)
        ack << ui(*s.broadcastWindow).ackList->topLevelItem(i)->text(0);
    // Five lists in fixed order: main window picker, alarm limits dialog, broadcast list, ack
    // tree, manager grid. Callers compare each one with the same expected list, so any list left
    // out of a reload fails the test.
    return {comboItems(ui(*s.mainWindow).aircraftPicker), s.alarmLimitsDialog->aircraftItems(), clb,
            ack, s.aircraftManagerDialog->listedAircraft()};
}

// Every aircraft in the table, listed or not.
QStringList storedAircraft(Database& db) {
    // Read straight from the table, bypassing every window, so it also holds rows the lists leave
    // out, such as the glider or an empty registration.
    QSqlQuery q(db.connection());
    q.exec(QStringLiteral("SELECT MARCHE FROM ANA.ANAAERO ORDER BY MARCHE"));
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

QPushButton* insertButton(AircraftManagerDialog& d) {
    return d.findChild<QPushButton*>(QStringLiteral("insertButton"));
}

QAction* deleteAction(AircraftManagerDialog& d) {
    return d.findChild<QAction*>(QStringLiteral("deleteAction"));
}

}  // namespace

// One DataFolder serves every test of the class; each test builds its own working windows and
// drops them when it ends.
class AircraftManagerDialogTest : public QObject {
    Q_OBJECT

    DataFolder data_;

    // Working windows on a user database holding I-BBBB and I-DDDD (listed), a
    // glider, and alarm limits for I-BBBB; the main window and the manager shown.
    std::unique_ptr<Startup> open() {
        // I-DDDD is inserted before I-BBBB, so the lists showing I-BBBB first proves that they are
        // sorted rather than kept in insertion order.
        Database& db = data_.createUser(QStringLiteral("DB_FLEET"));
        demo::insertAircraft(db, QStringLiteral("I-DDDD"), QStringLiteral("C152"));
        demo::insertAircraft(db, QStringLiteral("I-BBBB"), QStringLiteral("C172"));
        // The glider is stored, but the expected lists in these tests never show it.
        demo::insertAircraft(db, QStringLiteral("D-KGLD"), QStringLiteral("ASK21"),
                             QStringLiteral("N"), QStringLiteral("S"));
        // The alarm limits row lets the delete test check that limits survive and the "limits that
        // exist" row hit a duplicate.
        QSqlQuery(db.connection())
            .exec(QStringLiteral("INSERT INTO BASE.BOX_ALARM (MARCHE, PITCH_MAX) "
                                 "VALUES ('I-BBBB', 25)"));
        // The fixture's connection is closed before the windows open their own on the same file.
        db.close();
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_FLEET"));
        s->mainWindow->show();
        s->aircraftManagerDialog->show();
        return s;
    }

private slots:
    // The central database is created once for all tests and closed at once; the working windows
    // open it themselves.
    void initTestCase() { data_.createCentral().close(); }

    void showListsTheAircraftFromTheFirst() {
        auto s = open();
        AircraftManagerDialog& d = *s->aircraftManagerDialog;
        QCOMPARE(d.listedAircraft(), (QStringList{"I-BBBB", "I-DDDD"}));
        QCOMPARE(d.currentAircraft(), QStringLiteral("I-BBBB"));
        d.close();
        // Closing the manager empties its grid.
        QVERIFY(d.listedAircraft().isEmpty());
    }

    void insertWritesTheFixedRow() {
        BoxRecorder boxes;
        auto s = open();
        AircraftManagerDialog& d = *s->aircraftManagerDialog;
        // The leading blanks and the tab must be trimmed: the row is then looked up as exactly
        // 'I-CCCC'.
        d.setRegistrationText(QStringLiteral("  I-CCCC\t"));
        insertButton(d)->click();

        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Information);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Insert success!"));
        QSqlQuery q(s->mainWindow->userDatabase().connection());
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM ANA.ANAAERO WHERE MARCHE = 'I-CCCC'")));
        QVERIFY(q.next());
        const QSqlRecord row = q.record();
        const QVariantMap expected{{"COUNTRY", "IT"},
                                   {"TC_HOLDER", "6"},
                                   {"TYPEDESIGNATOR", "C152"},
                                   {"RATING_NEEDED", "N"},
                                   {"ICAO_ID", "31641"},
                                   {"NUMSERIE", "1111"},
                                   {"ANNOCOSTR", "1979"},
                                   {"ANNOIMMA", "1979"},
                                   {"HELISN", "N"},
                                   {"ULMSN", "N"},
                                   {"EXPERIMENTALSN", "N"},
                                   {"RGSN", "N"},
                                   {"VPSN", "N"},
                                   {"IFRSN", "N"},
                                   {"BIMOSN", "N"},
                                   {"MPSN", "N"},
                                   {"TURBINESN", "N"},
                                   {"ENGINE_TYPE", 0},
                                   {"CODTIPOFUEL", "AVG1"},
                                   {"FUEL_UOM", 0},
                                   {"FUEL_CAPACITY", 1},
                                   {"CONSUMO_ORARIO", 0.0},
                                   {"AUT_IMP", 0},
                                   {"CODOWNER", ""},
                                   {"P_DAL", "1900-01-01"},
                                   {"ESERCENZASN", "N"},
                                   {"CODESERCENTE", ""},
                                   {"E_DAL", "1900-01-01"},
                                   {"DESC_MODELLO", ""},
                                   {"ORESTART", "0"},
                                   {"MINUTISTART", "0"},
                                   {"DATASTART", "1900-01-01"},
                                   {"GGCURRENT", "0"},
                                   {"MTOW", "0"},
                                   {"NUM_SEAT", "0"},
                                   {"SOTTOCAMOSN", "N"},
                                   {"ARC_DATASCAD", "1900-01-01"},
                                   {"LESR_SCAD", "1900-01-01"},
                                   {"ASSI_SCAD", "1900-01-01"},
                                   {"PDM_SCAD", "1900-01-01"},
                                   {"NOTE", ""},
                                   {"LANDING_TOT", "0"},
                                   {"CICLI_TOT", "0"},
                                   {"SIM_SN", "N"},
                                   {"HOBBS_CAMO_SN", "N"},
                                   {"HOBBS_ATO_SN", "N"},
                                   {"GLIDERSN", "N"}};
        // Only the listed columns are checked; each must be non-NULL and equal as text, so 0 and
        // 0.0 compare as "0".
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant stored = row.value(it.key());
            QVERIFY2(!stored.isNull(), qPrintable(it.key()));
            QCOMPARE(stored.toString(), it.value().toString());
        }
        // The empty picture is stored as zero bytes, not as NULL.
        QVERIFY(
            q.exec(QStringLiteral("SELECT typeof(PHOTO_AEREO), length(PHOTO_AEREO) "
                                  "FROM ANA.ANAAERO WHERE MARCHE = 'I-CCCC'")));
        QVERIFY(q.next());
        // SQLite's typeof tells a zero-length blob from NULL, which the value read back into Qt
        // would not show.
        QCOMPARE(q.value(0).toString(), QStringLiteral("blob"));
        QCOMPARE(q.value(1).toInt(), 0);

        // Every list reloaded in order; the grid's current row is the last aircraft.
        for (const QStringList& list : everyList(*s))
            QCOMPARE(list, (QStringList{"I-BBBB", "I-CCCC", "I-DDDD"}));
        // After the reload the grid's current row is the last aircraft, and the edit is emptied
        // for the next entry.
        QCOMPARE(d.currentAircraft(), QStringLiteral("I-DDDD"));
        QVERIFY(d.registrationText().isEmpty());
    }

    // Blanks only are trimmed to an empty registration that is still inserted, and it sorts first
    // in the table. Only an edit left empty gets the warning of the next test.
    void blanksOnlyInsertTheEmptyRegistration() {
        BoxRecorder boxes;
        auto s = open();
        s->aircraftManagerDialog->setRegistrationText(QStringLiteral("   "));
        insertButton(*s->aircraftManagerDialog)->click();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Insert success!"));
        QCOMPARE(storedAircraft(s->mainWindow->userDatabase()),
                 (QStringList{"", "D-KGLD", "I-BBBB", "I-DDDD"}));
    }

    // The edit is never filled. I-EEEE, written directly, appearing in every list proves that the
    // warning path reloads too, and the current row moves to it as the last aircraft.
    void emptyRegistrationWarnsAndStillReloads() {
        BoxRecorder boxes;
        auto s = open();
        AircraftManagerDialog& d = *s->aircraftManagerDialog;
        // Added behind the window's back: only a reload shows it.
        demo::insertAircraft(s->mainWindow->userDatabase(), QStringLiteral("I-EEEE"),
                             QStringLiteral("C152"));
        insertButton(d)->click();

        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Warning);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Missing aircraft registration."));
        QCOMPARE(storedAircraft(s->mainWindow->userDatabase()),
                 (QStringList{"D-KGLD", "I-BBBB", "I-DDDD", "I-EEEE"}));
        for (const QStringList& list : everyList(*s))
            QCOMPARE(list, (QStringList{"I-BBBB", "I-DDDD", "I-EEEE"}));
        QCOMPARE(d.currentAircraft(), QStringLiteral("I-EEEE"));
    }

    // Each trigger deletes whichever grid row is current.
    void deleteRemovesTheCurrentRow() {
        BoxRecorder boxes;
        auto s = open();
        AircraftManagerDialog& d = *s->aircraftManagerDialog;
        // Without picking a row the current one is the first after a show.
        deleteAction(d)->trigger();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Information);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Delete success!"));
        QCOMPARE(storedAircraft(s->mainWindow->userDatabase()), (QStringList{"D-KGLD", "I-DDDD"}));
        // The glider stays in the table but in no list.
        for (const QStringList& list : everyList(*s)) QCOMPARE(list, QStringList{"I-DDDD"});
        // The aircraft's alarm limits stay.
        QSqlQuery q(s->mainWindow->userDatabase().connection());
        QVERIFY(
            q.exec(QStringLiteral("SELECT COUNT(*) FROM BASE.BOX_ALARM WHERE MARCHE = 'I-BBBB'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);

        // Again on the emptied list: the statement runs, removes nothing, and says so.
        deleteAction(d)->trigger();
        QVERIFY(d.listedAircraft().isEmpty());
        deleteAction(d)->trigger();
        QCOMPARE(boxes.boxes.size(), 3);
        QCOMPARE(boxes.boxes[2].text, QStringLiteral("Delete success!"));
        QCOMPARE(storedAircraft(s->mainWindow->userDatabase()), QStringList{"D-KGLD"});
    }

    // I-BBBB already exists, so the insert is refused with an error box.
    void refusedInsertLeavesEverythingAlone() {
        BoxRecorder boxes;
        auto s = open();
        AircraftManagerDialog& d = *s->aircraftManagerDialog;
        demo::insertAircraft(s->mainWindow->userDatabase(), QStringLiteral("I-EEEE"),
                             QStringLiteral("C152"));
        d.setRegistrationText(QStringLiteral("I-BBBB"));
        insertButton(d)->click();

        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QVERIFY(!boxes.boxes[0].text.isEmpty());
        // No reset and no reload: the edit keeps its text, the lists their items.
        QCOMPARE(d.registrationText(), QStringLiteral("I-BBBB"));
        // The I-EEEE written directly is missing from the lists, which shows that no reload
        // happened.
        QCOMPARE(d.listedAircraft(), (QStringList{"I-BBBB", "I-DDDD"}));
        QCOMPARE(comboItems(ui(*s->mainWindow).aircraftPicker), (QStringList{"I-BBBB", "I-DDDD"}));
        // The database is usable again at once: nothing stays half-written or open.
        d.setRegistrationText(QStringLiteral("I-FFFF"));
        insertButton(d)->click();
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[1].text, QStringLiteral("Insert success!"));
        // The next successful insert reloads and brings in both I-EEEE and I-FFFF.
        QCOMPARE(d.listedAircraft(), (QStringList{"I-BBBB", "I-DDDD", "I-EEEE", "I-FFFF"}));
    }

    // DB_GONE is never created, so each database action fails.
    void userDatabaseDownReachesTheErrorDisplay() {
        BoxRecorder boxes;
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_GONE"));
        s->mainWindow->show();
        // The main window shows one box of its own on show, before any dialog is touched.
        QCOMPARE(boxes.boxes.size(), 1);  // the main window's own
        AircraftManagerDialog& aircraft = *s->aircraftManagerDialog;
        aircraft.show();
        aircraft.setRegistrationText(QStringLiteral("I-CCCC"));
        insertButton(aircraft)->click();
        deleteAction(aircraft)->trigger();
        aircraft.close();
        AlarmLimitsDialog& alarms = *s->alarmLimitsDialog;
        alarms.show();
        alarms.findChild<QPushButton*>(QStringLiteral("insertButton"))->click();
        alarms.close();
        // One error box for each: the show, the insert, the delete; the show, the insert.
        QCOMPARE(boxes.boxes.size(), 6);
        // Box 0 is the main window's; the other five must be errors naming the database and never
        // showing the user password that workingWindows sets.
        for (int i = 1; i < boxes.boxes.size(); ++i) {
            QCOMPARE(boxes.boxes[i].kind, BoxKind::Error);
            QVERIFY(boxes.boxes[i].text.contains(QStringLiteral("DB_GONE")));
            QVERIFY(!boxes.boxes[i].text.contains(QStringLiteral("user-secret")));
        }
        // A failed insert leaves the edit's text for the operator.
        QCOMPARE(aircraft.registrationText(), QStringLiteral("I-CCCC"));
    }

    // The shown column is named "edit", as fetched below.
    void registrationWiderThanItsColumnIsRefused_data() { addRegistrationWidthRows("edit"); }

    void registrationWiderThanItsColumnIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, edit);
        QFETCH(bool, written);
        BoxRecorder boxes;
        auto s = open();
        AircraftManagerDialog& d = *s->aircraftManagerDialog;
        // The window must be exposed for setFocus and the key clicks to reach the edit.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* registration = d.findChild<QLineEdit*>(QStringLiteral("registrationEdit"));
        registration->setFocus();
        // Real key clicks, so the edit's length limit drops the eleventh character.
        QTest::keyClicks(registration, typed);
        QCOMPARE(d.registrationText(), edit);
        insertButton(d)->click();

        QCOMPARE(boxes.boxes.size(), 1);
        // The row counts as written exactly when the shown text is in the table.
        QCOMPARE(storedAircraft(s->mainWindow->userDatabase()).contains(edit), written);
        if (written) {
            QCOMPARE(boxes.boxes[0].text, QStringLiteral("Insert success!"));
        } else {
            QCOMPARE(boxes.boxes[0].kind, BoxKind::Warning);
            QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Registration: ")),
                     qPrintable(boxes.boxes[0].text));
            // No reset and no reload: the operator mends the text.
            QCOMPARE(d.registrationText(), edit);
            QCOMPARE(d.listedAircraft(), (QStringList{"I-BBBB", "I-DDDD"}));
        }
    }

    // What failed, in the operator's words, with the database's own text on the
    // second line and nothing of the driver's ("Unable to fetch row").
    void errorBoxesSayWhatFailed_data() {
        // "said" is the whole first line of the error box; "cause" is only a piece that its second
        // line must contain.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("cause");
        QTest::newRow("aircraft that exists") << "insert aircraft"
                                              << "DB_FLEET"
                                              << "I-BBBB"
                                              << "The registration \"I-BBBB\" exists already."
                                              << "UNIQUE constraint failed";
        QTest::newRow("aircraft on a missing database")
            << "insert aircraft"
            << "DB_GONE"
            << "I-CCCC"
            << "The aircraft \"I-CCCC\" could not be added."
            << "DB_GONE";
        // On a missing database the grid has no rows, so the delete names an empty registration.
        QTest::newRow("delete on a missing database") << "delete aircraft"
                                                      << "DB_GONE"
                                                      << ""
                                                      << "The aircraft \"\" could not be deleted."
                                                      << "DB_GONE";
        QTest::newRow("limits that exist")
            << "insert limits"
            << "DB_FLEET"
            << "I-BBBB"
            << "\"I-BBBB\" has alarm limits already: double-click its row to change them."
            << "UNIQUE constraint failed";
        QTest::newRow("limits on a missing database")
            << "insert limits"
            << "DB_GONE"
            << "I-CCCC"
            << "The alarm limits of \"I-CCCC\" could not be added."
            << "DB_GONE";
    }

    void errorBoxesSayWhatFailed() {
        QFETCH(QString, action);
        QFETCH(QString, database);
        QFETCH(QString, registration);
        QFETCH(QString, said);
        QFETCH(QString, cause);
        BoxRecorder boxes;
        std::unique_ptr<Startup> s;
        // DB_FLEET rows use the fleet fixture so duplicates hit real rows; the others build
        // windows straight on the missing database.
        if (database == QLatin1String("DB_FLEET")) {
            s = open();
        } else {
            s = workingWindows(data_.settings(), database);
            s->mainWindow->show();
        }
        if (action == QLatin1String("insert limits")) {
            AlarmLimitsDialog& d = *s->alarmLimitsDialog;
            d.show();
            d.setAircraftText(registration);
            d.findChild<QPushButton*>(QStringLiteral("insertButton"))->click();
        } else {
            AircraftManagerDialog& d = *s->aircraftManagerDialog;
            d.show();
            if (action == QLatin1String("insert aircraft")) {
                d.setRegistrationText(registration);
                insertButton(d)->click();
            } else {
                deleteAction(d)->trigger();
            }
        }
        QVERIFY(!boxes.boxes.isEmpty());
        // The last box is checked, because showing a window on a missing database already adds
        // error boxes.
        const BoxRecorder::Box& box = boxes.boxes.last();
        QCOMPARE(box.kind, BoxKind::Error);
        // Exactly two lines: the operator's sentence, then the database's own text.
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], said);
        QVERIFY2(lines[1].contains(cause), qPrintable(lines[1]));
        QVERIFY2(!lines[1].contains(QStringLiteral("Unable to")), qPrintable(lines[1]));
    }
};

ORVANE_REGISTER_TEST(AircraftManagerDialogTest)
#include "test_aircraft_manager.moc"
