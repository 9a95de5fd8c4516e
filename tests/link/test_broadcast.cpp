// The broadcast-channel window on the console's link: the round trip with two
// simulated boxes on a real broker, the day's history from the database, what it
// makes of received messages, and closing it.

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "BroadcastWindow.h"
#include "DatabaseSetup.h"
#include "LinkFixture.h"
#include "MainWindow.h"
#include "MosquittoBroker.h"
#include "Startup.h"
#include "TelemetryStatusBar.h"
#include "UnixTime.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// Returns the aircraft-list item whose text equals the registration exactly; value(0) gives a null
// pointer when nothing matches, so callers that dereference it need the registration to be in the
// list.
QListWidgetItem* item(BroadcastWindow& b, const QString& registration) {
    return ui(b).aircraftList->findItems(registration, Qt::MatchExactly).value(0);
}

QString ack(BroadcastWindow& b, const QString& registration) {
    for (int i = 0; i < ui(b).ackList->topLevelItemCount(); ++i)
        if (ui(b).ackList->topLevelItem(i)->text(0) == registration)
            return ui(b).ackList->topLevelItem(i)->text(1);
    return QStringLiteral("<none>");
}

// True while the item keeps Qt::ItemIsEnabled; the cases below expect the flag cleared after a
// "/Z" payload of 0 and set again after 1.
bool enabled(BroadcastWindow& b, const QString& registration) {
    return item(b, registration)->flags() & Qt::ItemIsEnabled;
}

}  // namespace

// Tests the broadcast window three ways: against a real broker with a simulator process, against
// rows written straight into its SQLite history, and with messages passed directly to
// handleMessage.
class BroadcastWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LinkData> data_;

private slots:
    // One LinkData serves every case; each case builds its own windows from its settings, using
    // the broker's port or, where no broker is needed, a free loopback port.
    void initTestCase() { data_ = std::make_unique<LinkData>(); }

    // I-ORVB's box acknowledges; I-KLVN's box reports its link down ("/Z" 0), so
    // its item is disabled and skipped although checked.
    void roundTripWithTwoSimulatedBoxes() {
        // The broker must be running before the simulator starts, since the simulator is given its
        // port.
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        QProcess sim;
        sim.start(ORVANE_BOXSIM, {"--port", QString::number(broker.port()), "--registrations",
                                  "I-ORVB", "--offline", "I-KLVN", "--rate", "5"});
        QVERIFY(sim.waitForStarted());
        // Subscribed to "+/B", so it records broadcast-channel messages for every registration;
        // the checks further down rely on this to show that nothing went to I-KLVN.
        BoxSide listener(broker.port(), QStringLiteral("+/B"));

        // Records message boxes instead of showing them, so a send never waits on a modal dialog
        // and the boxes' kinds and texts can be checked.
        BoxRecorder boxes;
        auto s = shownWindows(data_->settings(broker.port()));
        MainWindow& w = *s->mainWindow;
        BroadcastWindow& b = *s->broadcastWindow;
        b.show();
        QCOMPARE(b.statusText(), QStringLiteral("Offline"));
        QCOMPARE(b.statusColour(), PanelColour::Red);
        QVERIFY(!ui(b).sendMessageButton->isEnabled() && ui(b).connectButton->isEnabled());

        // The mode changes at once on the click, but "Online" appears only after the broker
        // accepts the connection, hence the timed compare.
        QTest::mouseClick(ui(b).connectButton, Qt::LeftButton);
        QCOMPARE(w.link().mode(), LinkMode::Broadcast);
        QTRY_COMPARE_WITH_TIMEOUT(b.statusText(), QStringLiteral("Online"), 5000);
        QCOMPARE(b.statusColour(), PanelColour::Green);
        QVERIFY(ui(b).sendMessageButton->isEnabled() && !ui(b).connectButton->isEnabled());
        // The accepted connection leaves the main window's link panel alone (the
        // connection request before it turned its colour red, as every status does
        // that is not "connected").
        QCOMPARE(ui(w).statusBar->panelText(0), QStringLiteral(" ------"));
        QCOMPARE(ui(w).statusBar->panelColour(0), PanelColour::Red);
        // The boxes' link reports (retained) arrive on the subscribed "/Z" topics.
        QTRY_VERIFY_WITH_TIMEOUT(!enabled(b, "I-KLVN"), 5000);
        // I-TEST stays enabled because no "/Z" report ever arrives for it; only the simulator's
        // offline box sends 0.
        QVERIFY(enabled(b, "I-ORVB") && enabled(b, "I-TEST"));
        // Those messages are the broadcast window's: the decoder never saw them.
        QCOMPARE(ui(w).statusBar->panelText(1), QStringLiteral(" ------"));

        item(b, "I-ORVB")->setCheckState(Qt::Checked);
        // I-KLVN is checked even though disabled, to show that the send skips it: the history
        // below lists only I-ORVB.
        item(b, "I-KLVN")->setCheckState(Qt::Checked);
        ui(b).messageText->setPlainText(QStringLiteral("Runway 35 closed\nUse 17"));
        QTest::mouseClick(ui(b).sendMessageButton, Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Information);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Sent broadcast message to checked aircrafts."));
        QVERIFY(ui(b).messageText->toPlainText().isEmpty());
        const QStringList history = ui(b).historyText->toPlainText().split('\n');
        // History layout: a time line, the registration, one line per text line, then a blank
        // separator.
        QCOMPARE(history.mid(1), (QStringList{"I-ORVB", "Runway 35 closed", "Use 17", ""}));
        // A positive parse shows that the first line is a time written in the main window's
        // locale.
        QVERIFY(parseLocaleUnixTime(history[0], w.locale()) > 0);

        QTRY_COMPARE_WITH_TIMEOUT(ack(b, "I-ORVB"), QStringLiteral("ACK"), 5000);
        QCOMPARE(ack(b, "I-KLVN"), QString());
        // The newline typed in the editor goes out as "\r\n", and the box answers on the same
        // topic with "$1".
        QTRY_VERIFY_WITH_TIMEOUT(listener.received.size() >= 2, 5000);  // the text, then "$1"
        QCOMPARE(listener.received[0],
                 qMakePair(QStringLiteral("I-ORVB/B"), QByteArray("Runway 35 closed\r\nUse 17")));
        // Gives any stray publication to I-KLVN time to arrive before the loop checks that every
        // received topic is I-ORVB's.
        QTest::qWait(300);
        for (const auto& m : listener.received) QVERIFY(m.first == QStringLiteral("I-ORVB/B"));

        // Only the disabled aircraft checked: nothing to send to.
        item(b, "I-ORVB")->setCheckState(Qt::Unchecked);
        ui(b).messageText->setPlainText(QStringLiteral("again"));
        // Nothing is published, so I-ORVB's earlier acknowledgement is still there afterwards.
        QTest::mouseClick(ui(b).sendMessageButton, Qt::LeftButton);
        QCOMPARE(boxes.boxes.last().text, QStringLiteral("No aircraft selected."));
        QCOMPARE(ack(b, "I-ORVB"), QStringLiteral("ACK"));

        // An empty text while connected.
        ui(b).messageText->clear();
        // An empty text gives an error box, not an information box.
        QTest::mouseClick(ui(b).sendMessageButton, Qt::LeftButton);
        QCOMPARE(boxes.boxes.last().kind, BoxKind::Error);
        QCOMPARE(boxes.boxes.last().text, QStringLiteral("Input text message is empty."));

        // Closing the window ends the link; its mode stays.
        b.close();
        QVERIFY(!w.link().isConnected());
        QCOMPARE(w.link().mode(), LinkMode::Broadcast);
        sim.terminate();
        sim.waitForFinished(5000);
    }

    // The current UTC day's broadcast rows, oldest first, four lines each.
    void historyOfTheUtcDay() {
        // Writes rows straight into the DB_LINK SQLite file that the windows read from, and closes
        // it before any window opens.
        Database db(QStringLiteral("history-rows"));
        db.setParams(dbsetup::sqliteParams(data_->folder.path(), QStringLiteral("DB_LINK")));
        Query insert(db,
                     {QStringLiteral("INSERT INTO ETL.ETL_MQTT_MESSAGE (DATETIME_MESSAGE, MARCHE, "
                                     "MQTT_CHANNEL, PAYLOAD_ALFA) VALUES (:T, :M, :C, :P)")});
        // Two rows of the 9th in reverse time order, one on channel N, one from the day before and
        // one from the day after; only the two channel-B rows of the 9th are expected, oldest
        // first.
        const QList<QStringList> rows{{"2024-03-09 23:30:00", "I-ORVB", "B", "late text"},
                                      {"2024-03-09 00:10:00", "I-KLVN", "B", "early\r\ntext"},
                                      {"2024-03-09 12:00:00", "I-ORVB", "N", "6 not broadcast"},
                                      {"2024-03-08 23:59:59", "I-ORVB", "B", "yesterday"},
                                      {"2024-03-10 00:00:00", "I-ORVB", "B", "tomorrow"}};
        for (const QStringList& r : rows) {
            insert.setParam("T", r[0]);
            insert.setParam("M", r[1]);
            insert.setParam("C", r[2]);
            insert.setParam("P", r[3]);
            insert.execute();
        }
        db.close();

        // No broker is needed: the history is read when the window is shown.
        auto s = shownWindows(data_->settings(freeLoopbackPort()));
        MainWindow& w = *s->mainWindow;
        BroadcastWindow& b = *s->broadcastWindow;
        // Just past midnight UTC: whatever the local date, the rows of the 9th.
        b.setUtcClock([] { return QDateTime(QDate(2024, 3, 9), QTime(0, 30), Qt::UTC); });
        // Left-over text is cleared when the window is shown, as the check further down expects.
        ui(b).messageText->setPlainText(QStringLiteral("left over"));
        b.show();
        // Expected timestamps are formatted with the same locale function and locale the window
        // uses.
        const auto at = [&](const char* when) {
            return localeDateTimeText(QDateTime::fromString(when, "yyyy-MM-dd HH:mm:ss"),
                                      w.locale());
        };
        // The stored "\r\n" splits the early message into two lines, "early" and "text".
        QCOMPARE(ui(b).historyText->toPlainText().split('\n'),
                 (QStringList{at("2024-03-09 00:10:00"), "I-KLVN", "early", "text", "",
                              at("2024-03-09 23:30:00"), "I-ORVB", "late text", ""}));
        QVERIFY(ui(b).messageText->toPlainText().isEmpty());
        QCOMPARE(b.statusText(), QStringLiteral("Offline"));
        b.close();

        // Another day shows nothing.
        b.setUtcClock([] { return QDateTime(QDate(2024, 3, 11), QTime(12, 0), Qt::UTC); });
        b.show();
        QVERIFY(ui(b).historyText->toPlainText().isEmpty());
        b.close();
    }

    // Each row is applied after I-ORVB has been disabled: "/z" in lower case, a payload of "2" or
    // "x", a topic without a slash and an unknown registration all leave it disabled; the
    // registration is matched in any case; the payload is trimmed; only the first character after
    // the slash counts, so "Bxyz" acknowledges like "B"; only "$1" counts as an acknowledgement.
    void receivedMessages_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("orvbEnabled");
        QTest::addColumn<QString>("orvbAck");
        QTest::newRow("link down") << "I-ORVB/Z"
                                   << "0" << false << "";
        QTest::newRow("link up, blanks around") << "I-ORVB/Z"
                                                << " 1 \r\n"
                                                << true << "";
        QTest::newRow("link 2") << "I-ORVB/Z"
                                << "2" << false << "";
        QTest::newRow("link not a number") << "I-ORVB/Z"
                                           << "x" << false << "";
        QTest::newRow("lower-case z") << "I-ORVB/z"
                                      << "1" << false << "";
        QTest::newRow("any case registration") << "i-orvb/Z"
                                               << "1" << true << "";
        QTest::newRow("acknowledgement") << "I-ORVB/B"
                                         << "$1" << false << "ACK";
        QTest::newRow("acknowledgement, trimmed") << "i-orvb/B"
                                                  << "  $1\n"
                                                  << false << "ACK";
        QTest::newRow("first character only") << "I-ORVB/Bxyz"
                                              << "$1" << false << "ACK";
        QTest::newRow("own broadcast text") << "I-ORVB/B"
                                            << "Runway 35 closed" << false << "";
        QTest::newRow("no slash") << "I-ORVB"
                                  << "$1" << false << "";
        QTest::newRow("unknown registration") << "I-NONE/Z"
                                              << "1" << false << "";
    }
    // Every row also checks that I-KLVN is still enabled and has no acknowledgement, so a message
    // changes only its own aircraft.
    void receivedMessages() {
        QFETCH(QString, topic);
        QFETCH(QString, text);
        QFETCH(bool, orvbEnabled);
        QFETCH(QString, orvbAck);
        auto s = shownWindows(data_->settings(freeLoopbackPort()));
        BroadcastWindow& b = *s->broadcastWindow;
        // Start from I-ORVB disabled, as after a "/Z" 0.
        b.handleMessage(QStringLiteral("I-ORVB/Z"), QStringLiteral("0"));
        b.handleMessage(topic, text);
        QCOMPARE(enabled(b, "I-ORVB"), orvbEnabled);
        QCOMPARE(ack(b, "I-ORVB"), orvbAck);
        QVERIFY(enabled(b, "I-KLVN"));
        QCOMPARE(ack(b, "I-KLVN"), QString());
    }

    // Without a link the client refuses to publish; its error reaches the error
    // display at the first aircraft to send to, and nothing else happens.
    void sendWithoutLinkReachesTheErrorDisplay() {
        // Nothing listens on the free port, so the link never connects; the send button is enabled
        // by hand to reach the send path anyway.
        BoxRecorder boxes;
        auto s = shownWindows(data_->settings(freeLoopbackPort()));
        BroadcastWindow& b = *s->broadcastWindow;
        b.show();
        ui(b).sendMessageButton->setEnabled(true);  // as after a link that dropped
        item(b, "I-TEST")->setCheckState(Qt::Checked);
        ui(b).messageText->setPlainText(QStringLiteral("hello"));
        QTest::mouseClick(ui(b).sendMessageButton, Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Not connected to the MQTT broker."));
        // When the send fails, the typed text is kept and no history entry is written.
        QCOMPARE(ui(b).messageText->toPlainText(), QStringLiteral("hello"));
        QVERIFY(ui(b).historyText->toPlainText().isEmpty());
        b.close();
    }
};

ORVANE_REGISTER_TEST(BroadcastWindowTest)

#include "test_broadcast.moc"
