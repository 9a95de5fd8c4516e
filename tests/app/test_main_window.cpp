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
#include "DemoData.h"
#include "Fixture.h"
#include "MessageLog.h"
#include "Startup.h"
#include "TBROADCAST_F.h"
#include "TPRINCIPALE.h"
#include "TVCR_F.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList items(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
    return out;
}

// The four aircraft lists of the program, each as a list of registrations.
QList<QStringList> aircraftLists(const Startup& s) {
    return {items(s.PRINCIPALE->etopic), s.ANAALARM_F->aircraftItems(),
            items(s.BROADCAST_F->clb_aircraft), items(s.BROADCAST_F->list_ack)};
}

}  // namespace

class MainWindow : public QObject {
    Q_OBJECT

    DataFolder data_;

private slots:
    void initTestCase() {
        data_.createCentral().close();
        Database& mixed = data_.createUser(QStringLiteral("DB_MIXED"));
        demo::insertAircraft(mixed, QStringLiteral("I-ZZZZ"), QStringLiteral("C152"));
        demo::insertAircraft(mixed, QStringLiteral("D-EABC"), QStringLiteral("C172"),
                             QStringLiteral("N"), QStringLiteral("N"));
        demo::insertAircraft(mixed, QStringLiteral("D-KGLD"), QStringLiteral("ASK21"),
                             QStringLiteral("N"), QStringLiteral("S"));
        demo::insertAircraft(mixed, QStringLiteral("I-SIMU"), QStringLiteral("FNPT"),
                             QStringLiteral("S"));
        demo::insertAircraft(mixed, QStringLiteral("I-AAAA"), QStringLiteral("P208"));
        mixed.close();
        Database& none = data_.createUser(QStringLiteral("DB_NONE"));
        demo::insertAircraft(none, QStringLiteral("D-KGLD"), QStringLiteral("ASK21"),
                             QStringLiteral("N"), QStringLiteral("S"));
        none.close();
    }

    void firstShowWithUserDatabaseDown() {
        BoxRecorder boxes;
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_GONE"));
        TPRINCIPALE& w = *s->PRINCIPALE;
        const int32_t elevationBefore = w.state.GroundElevation;
        w.show();
        QVERIFY(w.firstShowDone());

        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QCOMPARE(boxes.boxes[0].heading, QStringLiteral("Database Error"));
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("DB_GONE")));
        QVERIFY(!boxes.boxes[0].text.contains(QStringLiteral("user-secret")));
        // The window stays as it was created.
        for (const QStringList& list : aircraftLists(*s)) QVERIFY(list.isEmpty());
        QVERIFY(w.sg->cellText(0, 1).isEmpty());
        QVERIFY(w.sg->cellText(4, 0).isEmpty());
        for (QWidget* c : {static_cast<QWidget*>(w.bt_connect), static_cast<QWidget*>(w.bt_replay),
                           static_cast<QWidget*>(w.bt_chart), static_cast<QWidget*>(w.bt_send),
                           static_cast<QWidget*>(w.bt_disconnect), static_cast<QWidget*>(w.etopic)})
            QVERIFY(c->isEnabled());
        QVERIFY(w.bt_vcr->isVisibleTo(&w));
        for (int panel = 0; panel < 3; ++panel) QVERIFY(w.sb1->panelText(panel).isEmpty());
        QCOMPARE(w.state.GroundElevation, elevationBefore);
        QVERIFY(!w.cn1.isOpen());
    }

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
        TPRINCIPALE& w = *s->PRINCIPALE;
        w.show();
        QCOMPARE(boxes.boxes.size(), 0);
        for (const QStringList& list : aircraftLists(*s)) QCOMPARE(list, expected);
        QCOMPARE(w.etopic->currentIndex(), -1);
        QCOMPARE(
            s->ANAALARM_F->findChild<QComboBox*>(QStringLiteral("aircraftPicker"))->currentIndex(),
            -1);
        QCOMPARE(s->BROADCAST_F->clb_aircraft->currentRow(), -1);
        QVERIFY(!s->BROADCAST_F->list_ack->currentItem());
        for (int i = 0; i < s->BROADCAST_F->clb_aircraft->count(); ++i) {
            const QListWidgetItem* item = s->BROADCAST_F->clb_aircraft->item(i);
            QCOMPARE(item->checkState(), Qt::Unchecked);
            QVERIFY(item->flags() & Qt::ItemIsEnabled);
            QVERIFY(s->BROADCAST_F->list_ack->topLevelItem(i)->text(1).isEmpty());
        }
        // The rest of a successful first show.
        QCOMPARE(w.sg->cellText(0, 1), QStringLiteral("UTC Timestamp"));
        QCOMPARE(w.sg->cellText(5, 0), QStringLiteral("Flight envelope Alarm"));
        QCOMPARE(w.sg->columnWidth(0), 130);
        QVERIFY(!w.sg->currentIndex().isValid());
        QCOMPARE(w.state.GroundElevation, -999);
        QVERIFY(!w.bt_vcr->isVisibleTo(&w));
        QVERIFY(!s->VCR_F->isVisible());
        QCOMPARE(w.VcrToggle, false);
        for (int panel = 0; panel < 3; ++panel) {
            QCOMPARE(w.sb1->panelText(panel), QStringLiteral(" ------"));
            QCOMPARE(w.sb1->panelColour(panel), PanelColour::Blue);
        }
        QVERIFY(w.bt_connect->isEnabled());
        QVERIFY(!w.bt_send->isEnabled());
        QVERIFY(!w.q_read_aero.isOpen());
    }

    void reloadKeepsPickerTextAndQueryOpen() {
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_MIXED"));
        TPRINCIPALE& w = *s->PRINCIPALE;
        w.show();
        w.etopic->setCurrentIndex(1);
        s->BROADCAST_F->clb_aircraft->item(0)->setCheckState(Qt::Checked);
        demo::insertAircraft(w.cn1, QStringLiteral("F-GNEW"), QStringLiteral("DR40"));

        w.LOAD_AIRCRAFT();

        const QStringList expected{"D-EABC", "F-GNEW", "I-AAAA", "I-ZZZZ"};
        for (const QStringList& list : aircraftLists(*s)) QCOMPARE(list, expected);
        QCOMPARE(w.etopic->currentIndex(), -1);
        QCOMPARE(w.etopic->currentText(), QStringLiteral("I-AAAA"));
        QCOMPARE(s->BROADCAST_F->clb_aircraft->item(0)->checkState(), Qt::Unchecked);
        QVERIFY(w.q_read_aero.isOpen());
        QCOMPARE(w.q_read_aero.recNo(), 4);
        QCOMPARE(w.q_read_aero.field(QStringLiteral("MARCHE")).toString(),
                 QStringLiteral("I-ZZZZ"));
    }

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
        TPRINCIPALE& w = *s->PRINCIPALE;
        w.show();
        QVERIFY(!w.cb_server->isChecked());
        // The key reaches the window first, whichever control has the focus.
        QTest::keyClick(w.etopic, Qt::Key_F12, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.cb_server->isChecked(), toggles);
        QCOMPARE(w.decoder().debugEcho(), toggles);
        QTest::keyClick(w.r, Qt::Key_F12, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!w.cb_server->isChecked());
        QVERIFY(!w.cb_server->isVisible());
    }

    void replayControlToggle() {
        auto s = workingWindows(data_.settings(), QStringLiteral("DB_MIXED"));
        TPRINCIPALE& w = *s->PRINCIPALE;
        w.show();
        // A replay shows the controls; the first click then hides them, the next shows them.
        s->VCR_F->show();
        w.bt_vcr->show();
        w.bt_vcr->click();
        QVERIFY(!s->VCR_F->isVisible());
        w.bt_vcr->click();
        QVERIFY(s->VCR_F->isVisible());
        w.bt_vcr->click();
        QVERIFY(!s->VCR_F->isVisible());
    }
};

ORVANE_REGISTER_TEST(MainWindow)
#include "test_main_window.moc"
