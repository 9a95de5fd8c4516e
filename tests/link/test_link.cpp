// The main window's live link against a real mosquitto on a loopback port (and a
// scripted broker for refusal codes mosquitto never sends): Connect, what arrives
// in the grid, the link panel through refusals, losses and reconnections, Send and
// Enter in the outgoing text.

#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QThread>

#include "LinkFixture.h"
#include "MainWindow.h"
#include "MessageLog.h"
#include "MosquittoBroker.h"
#include "ScriptedBroker.h"
#include "Startup.h"
#include "TelemetryController.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// Panel 0 (text and colour) after every status event of the main window's client.
struct PanelTrail : QObject {
    // One entry per statusChanged, in emission order and with repeats kept, so a test can check a
    // text and colour the panel showed only briefly, and can order events with indexOf and
    // lastIndexOf.
    QList<QPair<QString, PanelColour>> entries;
    // The connection uses the trail as its context, so it ends when the trail is destroyed. The
    // lambda holds the window by reference, so the window must outlive the trail, as it does in
    // brokerDownThenLostAndBack, where the trail is declared after the windows.
    explicit PanelTrail(MainWindow& w) {
        connect(&w.link(), &LinkController::statusChanged, this, [this, &w] {
            entries.append({ui(w).statusBar->panelText(0), ui(w).statusBar->panelColour(0)});
        });
    }
    // Both parts must match: the same text in another colour does not count.
    bool saw(const QString& text, PanelColour colour) const {
        return entries.contains(qMakePair(text, colour));
    }
};

// findText returns -1 for a registration the picker lacks, and setCurrentIndex(-1) clears the
// selection, so a misspelt registration leaves no aircraft chosen.
void pick(MainWindow& w, const QString& registration) {
    ui(w).aircraftPicker->setCurrentIndex(ui(w).aircraftPicker->findText(registration));
}

}  // namespace

// Each slot starts its own broker and windows and tears them down on return; only the link data
// held in data_ is shared between slots.
class LiveLinkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LinkData> data_;

private slots:
    // Runs once before the first slot; each slot then asks it for settings aimed at its own port.
    void initTestCase() { data_ = std::make_unique<LinkData>(); }

    // Seeds a raised roll alarm, Replay mode and a grid cell holding "stale" before Connect, so
    // the checks after the click show that Connect clears all three.
    void connectAndSeeDecodedValuesArrive() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        BoxRecorder boxes;
        auto s = shownWindows(data_->settings(broker.port()));
        MainWindow& w = *s->mainWindow;
        w.telemetry().state().alarmFlags[int(AlarmFlag::RollAlarm)] = true;
        w.telemetry().state().runMode = Mode::Replay;
        ui(w).telemetryGrid->setCellText(GridColumn::FirstValue, GridRow::GroundSpeed,
                                         QStringLiteral("stale"));
        pick(w, QStringLiteral("I-ORVB"));

        // Everything up to the panel check is read straight after the click, so Connect must set
        // mode, run mode, alarms, buttons and the grid synchronously. Only "Online" is waited for,
        // because it needs the broker's acceptance.
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        QCOMPARE(w.link().mode(), LinkMode::Aircraft);
        QCOMPARE(w.telemetry().state().runMode, Mode::Connect);
        QVERIFY(!w.telemetry().state().isSet(AlarmFlag::RollAlarm));
        QVERIFY(w.telemetry().state().alarmDataPresent);
        QVERIFY(boxes.boxes.isEmpty());
        // The identifier is built from the "ORVN" prefix and the clock; its longest form,
        // "ORVN2359999" in clientIdentifier_data, is 11 characters, which is where the bound below
        // comes from.
        QVERIFY(w.link().clientId().startsWith(QStringLiteral("ORVN")));
        QVERIFY(w.link().clientId().size() <= 11);
        QVERIFY(!ui(w).connectButton->isEnabled() && ui(w).disconnectButton->isEnabled() &&
                ui(w).sendButton->isEnabled());
        QVERIFY(
            ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::GroundSpeed).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(ui(w).statusBar->panelText(0), QStringLiteral("Online"), 5000);
        QCOMPARE(ui(w).statusBar->panelColour(0), PanelColour::Green);

        // The box's side of the link: a second client on the same broker, checked ready before
        // anything is sent. It listens on I-ORVB/W, where the console's Send publishes.
        BoxSide box(broker.port(), QStringLiteral("I-ORVB/W"));
        QVERIFY(box.ready());
        // "/R" is the last of the aircraft's messages, so once its log line appears the earlier
        // ones have been handled, given the in-order decoding that aBurstIsDecodedInOrder checks.
        box.send("I-ORVB/Z", "1");
        box.send("I-ORVB/T", "09/03/2024 07:05:03");
        box.send("I-ORVB/N", "013");
        box.send("I-ORVB/N", "221.5");
        box.send("I-ORVB/N", "6  -8  15 0.01-0.02 1.04   3");
        box.send("I-ORVB/R", "");
        box.send("I-OTHER/N", "099");  // another aircraft: not subscribed
        QTRY_COMPARE_WITH_TIMEOUT(
            ui(w).messageLog->toPlainText().contains(QStringLiteral("<--- BlackBox : ")), true,
            5000);
        QCOMPARE(ui(w).statusBar->panelText(1), QStringLiteral(" Connected to the box"));
        // The "/T" text is split at the space: the date goes into the first column and the time
        // into the second.
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::Timestamp),
                 QStringLiteral("09/03/2024"));
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::SecondValue, GridRow::Timestamp),
                 QStringLiteral("07:05:03"));
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::Power),
                 QStringLiteral("13"));
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::Temperature),
                 QStringLiteral("21.5"));
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::Attitude),
                 QStringLiteral("8"));
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::SecondValue, GridRow::Attitude),
                 QStringLiteral("15"));
        // The pause gives the I-OTHER message, sent after "/R", time to arrive; Power still
        // reading "13" afterwards shows it was not decoded.
        QTest::qWait(200);
        QCOMPARE(ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::Power),
                 QStringLiteral("13"));

        // Disconnect works synchronously: the link is down and the buttons are reset before the
        // click returns. The mode is left as Aircraft.
        QTest::mouseClick(ui(w).disconnectButton, Qt::LeftButton);
        QVERIFY(!w.link().isConnected());
        QVERIFY(ui(w).connectButton->isEnabled() && !ui(w).sendButton->isEnabled());
        QCOMPARE(w.link().mode(), LinkMode::Aircraft);
        // The status changes that follow leave the text and turn it red.
        QCOMPARE(ui(w).statusBar->panelText(0), QStringLiteral("Online"));
        QCOMPARE(ui(w).statusBar->panelColour(0), PanelColour::Red);
    }

    // Expected identifiers are the prefix followed by the hour, second and millisecond, each
    // without zero padding and with no minutes: 09:41:05.042 gives 9, 5 and 42, so "ORVN9542", and
    // 14:00:00.000 gives "ORVN1400".
    void clientIdentifier_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("id");
        QTest::newRow("14:00:00.000") << QTime(14, 0, 0, 0) << "ORVN1400";
        QTest::newRow("09:41:05.042") << QTime(9, 41, 5, 42) << "ORVN9542";
        QTest::newRow("23:59:59.999") << QTime(23, 59, 59, 999) << "ORVN2359999";
    }
    void clientIdentifier() {
        QFETCH(QTime, time);
        QFETCH(QString, id);
        QCOMPARE(LinkController::clientIdentifier(QStringLiteral("ORVN"), time), id);
    }

    // No aircraft is picked and nothing listens on the port. Connect still clears the Vcc alarm
    // and sets run mode to Connect before refusing with a single error box. The link stays at mode
    // None and NotConnected, and only Connect remains enabled.
    void connectWithoutAircraft() {
        BoxRecorder boxes;
        auto s = shownWindows(data_->settings(freeLoopbackPort()));
        MainWindow& w = *s->mainWindow;
        w.telemetry().state().alarmFlags[int(AlarmFlag::VccAlarm)] = true;
        w.telemetry().state().runMode = Mode::Chart;
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("You must choose an aircraft before Connect!"));
        QVERIFY(!w.telemetry().state().isSet(AlarmFlag::VccAlarm));
        QCOMPARE(w.telemetry().state().runMode, Mode::Connect);
        QCOMPARE(w.link().mode(), LinkMode::None);
        QCOMPARE(w.link().status(), MqttClient::NotConnected);
        QVERIFY(ui(w).connectButton->isEnabled() && !ui(w).disconnectButton->isEnabled());
    }

    // Code 0 runs a real mosquitto with a wrong password, which must show the same text as refusal
    // code 5. Codes 1 to 5 come from the scripted broker.
    void refusedLoginShowsTheRefusalInRed_data() {
        QTest::addColumn<int>("code");  // 0: mosquitto with a wrong password
        QTest::addColumn<QString>("text");
        QTest::newRow("mosquitto, wrong password") << 0 << "Client Not Authorized";
        QTest::newRow("1") << 1 << "Invalid Protocol Version";
        QTest::newRow("2") << 2 << "Invalid Client Identifier";
        QTest::newRow("3") << 3 << "Server Unavailable";
        QTest::newRow("4") << 4 << "Invalid Credentials";
        QTest::newRow("5") << 5 << "Client Not Authorized";
    }
    void refusedLoginShowsTheRefusalInRed() {
        QFETCH(int, code);
        QFETCH(QString, text);
        // Both brokers are built for every row, but only one is started: mosquitto for row 0 and
        // the scripted one otherwise.
        MosquittoBroker broker(QStringLiteral("pilot"), QStringLiteral("s3cret"));
        ScriptedBroker scripted(code);
        int port = 0;
        if (code == 0) {
            QVERIFY2(broker.start(), qPrintable(broker.error()));
            port = broker.port();
        } else {
            QVERIFY(scripted.listen());
            port = scripted.port();
        }
        BoxRecorder boxes;
        auto s = shownWindows(data_->settings(port, "pilot", "wrong"));
        MainWindow& w = *s->mainWindow;
        pick(w, QStringLiteral("I-ORVB"));
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui(w).statusBar->panelText(0), text, 5000);
        QCOMPARE(ui(w).statusBar->panelColour(0), PanelColour::Red);
        // Attempts go on after a refusal (see refusalCodes in the client tests), so Disconnect
        // stays enabled; the last click stops them before the windows are torn down.
        QVERIFY(ui(w).disconnectButton->isEnabled());
        QVERIFY(!w.link().isConnected());
        QTest::mouseClick(ui(w).disconnectButton, Qt::LeftButton);
    }

    // Broker down at Connect, started later: online within one reconnection
    // interval. Then the broker dies and comes back: the loss, the reconnection, the
    // subscription made again.
    void brokerDownThenLostAndBack() {
        // Started and killed at once, so the port is known but nothing answers on it at Connect.
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        broker.kill();
        auto s = shownWindows(data_->settings(broker.port()));
        MainWindow& w = *s->mainWindow;
        // Made before Connect, so it records every status from the first attempt on.
        PanelTrail trail(w);
        pick(w, QStringLiteral("I-ORVB"));
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        // After a second of failing attempts the panel shows " ------" in red, not a refusal text.
        QTest::qWait(1000);
        QCOMPARE(ui(w).statusBar->panelColour(0), PanelColour::Red);
        QCOMPARE(ui(w).statusBar->panelText(0), QStringLiteral(" ------"));
        QVERIFY(broker.start());
        // Timed from the restart. The 10500 ms bound sits inside the 11000 ms wait, so a late
        // connection fails with its elapsed time printed instead of a bare timeout.
        QElapsedTimer sinceStart;
        sinceStart.start();
        QTRY_COMPARE_WITH_TIMEOUT(ui(w).statusBar->panelText(0), QStringLiteral("Online"), 11000);
        QVERIFY2(sinceStart.elapsed() <= 10500, qPrintable(QString::number(sinceStart.elapsed())));

        // The second outage: the loss must show "Connection Lost!" in red, and the restart must
        // bring back "Online" in green.
        broker.kill();
        QTRY_COMPARE_WITH_TIMEOUT(ui(w).statusBar->panelText(0), QStringLiteral("Connection Lost!"),
                                  5000);
        QCOMPARE(ui(w).statusBar->panelColour(0), PanelColour::Red);
        QVERIFY(broker.start());
        QTRY_COMPARE_WITH_TIMEOUT(ui(w).statusBar->panelText(0), QStringLiteral("Online"), 12000);
        QCOMPARE(ui(w).statusBar->panelColour(0), PanelColour::Green);
        QVERIFY(trail.saw(QStringLiteral("Reconnecting....."), PanelColour::Red));
        // indexOf finds the first loss and lastIndexOf the last "Reconnecting.....", so only an
        // attempt made after the loss passes. The attempts from the outage at Connect all come
        // before it.
        const int lost =
            trail.entries.indexOf(qMakePair(QStringLiteral("Connection Lost!"), PanelColour::Red));
        const int again = trail.entries.lastIndexOf(
            qMakePair(QStringLiteral("Reconnecting....."), PanelColour::Red));
        QVERIFY(lost >= 0 && again > lost);

        // Subscribed again: the box's values arrive.
        BoxSide box(broker.port(), QStringLiteral("I-ORVB/W"));
        // Created after the restart, so it talks to the new broker process; its value reaching the
        // grid shows the console subscribed again.
        QVERIFY(box.ready());
        box.send("I-ORVB/N", "812");
        QTRY_COMPARE_WITH_TIMEOUT(
            ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::CarbonMonoxide),
            QStringLiteral("12"), 5000);
    }

    // The box client connects before the console does, so nothing the console sends can be missed.
    void sendPublishesTheTextAsTypedWithCrLf() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        auto s = shownWindows(data_->settings(broker.port()));
        MainWindow& w = *s->mainWindow;
        BoxSide box(broker.port(), QStringLiteral("I-ORVB/W"));
        pick(w, QStringLiteral("I-ORVB"));
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.link().isConnected(), 5000);

        // Each newline of the typed text goes out as CR LF: "QNH 1013\nrunway 35" is received as
        // the bytes "QNH 1013\r\nrunway 35". The text box is emptied after the send.
        ui(w).outgoingText->setPlainText(QStringLiteral("QNH 1013\nrunway 35"));
        QTest::mouseClick(ui(w).sendButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(box.received.size(), 1, 5000);
        QCOMPARE(box.received[0].first, QStringLiteral("I-ORVB/W"));
        QCOMPARE(box.received[0].second, QByteArray("QNH 1013\r\nrunway 35"));
        QVERIFY(ui(w).outgoingText->toPlainText().isEmpty());

        // Shift+Enter starts a new line; Enter alone sends and leaves the box empty.
        ui(w).outgoingText->setFocus();
        QTest::keyClicks(ui(w).outgoingText, QStringLiteral("wind"));
        // Shift+Return must insert a line break instead of sending, as the comparison two lines
        // down checks.
        QTest::keyClick(ui(w).outgoingText, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(ui(w).outgoingText, QStringLiteral("270/10"));
        QCOMPARE(ui(w).outgoingText->toPlainText(), QStringLiteral("wind\n270/10"));
        QTest::keyClick(ui(w).outgoingText, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(box.received.size(), 2, 5000);
        QCOMPARE(box.received[1].second, QByteArray("wind\r\n270/10"));
        QVERIFY(ui(w).outgoingText->toPlainText().isEmpty());

        // An empty box sends an empty text.
        QTest::mouseClick(ui(w).sendButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(box.received.size(), 3, 5000);
        QCOMPARE(box.received[2].second, QByteArray());
    }

    // Nothing listens on the port and Connect is never clicked, so every Send ends in the warning,
    // and the typed text is kept for a later try.
    void sendWithoutLinkWarnsAndKeepsTheText() {
        BoxRecorder boxes;
        auto s = shownWindows(data_->settings(freeLoopbackPort()));
        MainWindow& w = *s->mainWindow;
        ui(w).outgoingText->setPlainText(QStringLiteral("are you there?"));
        // QTest::keyClick delivers the key straight to the widget, so this press works without
        // focus; the second press below is made with focus set.
        QTest::keyClick(ui(w).outgoingText, Qt::Key_Return);  // Enter sends
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Warning);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Orvane not connected to the box."));
        QCOMPARE(ui(w).outgoingText->toPlainText(), QStringLiteral("are you there?"));
        // Enter runs Send whatever the button's state.
        ui(w).outgoingText->setFocus();
        QTest::keyClick(ui(w).outgoingText, Qt::Key_Return);
        // A second warning box, so each press warns again rather than only the first.
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(ui(w).outgoingText->toPlainText(), QStringLiteral("are you there?"));
    }

    // A burst far faster than the window paints: every message is decoded, in
    // order, and decodes never pile up inside one another.
    void aBurstIsDecodedInOrder() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        auto s = shownWindows(data_->settings(broker.port()));
        MainWindow& w = *s->mainWindow;
        pick(w, QStringLiteral("I-ORVB"));
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.link().isConnected(), 5000);
        // Every time written into cell (2,1), in the order the decodes ran.
        QStringList clocks;
        // Connected after the link is up, so only writes made by the burst below are recorded.
        connect(ui(w).telemetryGrid, &QTableWidget::itemChanged, this, [&](QTableWidgetItem* item) {
            if (item->row() == gridIndex(GridRow::Timestamp) &&
                item->column() == gridIndex(GridColumn::SecondValue))
                clocks.append(item->text());
        });
        BoxSide box(broker.port(), QStringLiteral("I-ORVB/W"));
        // Each message carries a different time, from 00:00:00 up to 01:23:19 for i = 4999, so
        // every decode writes a new value into the clock cell.
        constexpr int kCount = 5000;
        for (int i = 0; i < kCount; ++i) {
            const QTime t = QTime(0, 0).addSecs(i);
            box.send("I-ORVB/T", "09/03/2024 " + t.toString("HH:mm:ss"));
        }
        const QString last = QTime(0, 0).addSecs(kCount - 1).toString("HH:mm:ss");
        QTRY_COMPARE_WITH_TIMEOUT(
            ui(w).telemetryGrid->cellText(GridColumn::SecondValue, GridRow::Timestamp), last,
            20000);
        // One entry per message shows that no decode was skipped or merged with another.
        QCOMPARE(clocks.size(), kCount);
        // Zero-padded HH:mm:ss below 24 hours sorts as text in time order, so a strictly rising
        // list means the decodes ran in send order; a decode finishing inside another would break
        // the order.
        for (int i = 1; i < kCount; ++i) QVERIFY(clocks[i - 1] < clocks[i]);
    }

    // Hostile texts from the box reach the screen bounded: a 1 MB "/R" line is shown
    // cut with its length, a value with control characters and 10,000 characters
    // fills its grid cell cleaned and cut; the next message is decoded as usual.
    void hostileTextsAreShownBounded() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        auto s = shownWindows(data_->settings(broker.port()));
        MainWindow& w = *s->mainWindow;
        pick(w, QStringLiteral("I-ORVB"));
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.link().isConnected(), 5000);
        BoxSide box(broker.port(), QStringLiteral("I-ORVB/W"));
        // 1 << 20 is 1,048,576 'r' characters, far more than the log may show for one line.
        box.send("I-ORVB/R", QString(1 << 20, QChar('r')));
        // The check below reads this value from the Temperature cell. After the leading "2" come a
        // 0x01 byte, an escape sequence and 10,000 nines.
        box.send("I-ORVB/N", "2" + QString("1\x01\x1b[2J") + QString(10000, QChar('9')));
        // Sent last: once its "40" shows, both hostile messages have been handled.
        box.send("I-ORVB/N", "8\t40\t");
        QTRY_COMPARE_WITH_TIMEOUT(
            ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::CarbonMonoxide),
            QString("40"), 10000);
        const QString cell =
            ui(w).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::Temperature);
        // The two control characters are gone ("1[2J" is what survives of "1\x01\x1b[2J"), and the
        // text is cut to under 100 characters ending in an ellipsis.
        QVERIFY2(cell.startsWith("1[2J999") && cell.endsWith(QChar(0x2026)) && cell.size() < 100,
                 qPrintable(cell));
        const QString log = ui(w).messageLog->toPlainText();
        QVERIFY(log.size() < 10000);
        // 1048592 is the 1,048,576 r's plus the 16 characters of "<--- BlackBox : ", so the
        // reported length covers the whole log line before the cut.
        QVERIFY2(log.contains("<--- BlackBox : rrrr") &&
                     log.contains("[cut: 1048592 characters in all]"),
                 qPrintable(log.left(200)));
    }

    // A message larger than the message bound is dropped on arrival and reported
    // in red with its topic and size; the messages around it are decoded as usual.
    void oversizedMessageIsDroppedAndReported() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        Settings settings = data_->settings(broker.port());
        // With a 64 kB bound, the 200 * 1024 = 204800-byte message is over it. The 64 * 1024 =
        // 65536-byte one sits exactly at the bound and must still pass, so a message of exactly
        // the bound is kept.
        settings.maxMessageKilobytes = 64;
        auto s = shownWindows(settings);
        MainWindow& w = *s->mainWindow;
        pick(w, QStringLiteral("I-ORVB"));
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.link().isConnected(), 5000);
        BoxSide box(broker.port(), QStringLiteral("I-ORVB/W"));
        box.send("I-ORVB/R", "before");
        box.send("I-ORVB/R", QString(200 * 1024, QChar('r')));
        box.send("I-ORVB/R", QString(64 * 1024, QChar('s')));
        const QString report = QStringLiteral(
            "Link: a message of 204800 bytes on I-ORVB/R dropped unread, larger than 64 kB.");
        QTRY_VERIFY_WITH_TIMEOUT(ui(w).messageLog->toPlainText().contains(report), 5000);
        const QString log = ui(w).messageLog->toPlainText();
        QVERIFY(log.contains("<--- BlackBox : before"));
        QVERIFY(log.contains("<--- BlackBox : ssss"));
        // None of the dropped payload reaches the log; only the dropped message holds r's.
        QVERIFY(!log.contains("rrrr"));
        // Walks back from the last line to the report's line, then checks that its first fragment
        // is drawn in pure red.
        QTextBlock line = ui(w).messageLog->document()->lastBlock();
        while (line.isValid() && line.text() != report) line = line.previous();
        QCOMPARE(line.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    }

    // Messages that arrive while the window thread is busy wait in a bounded queue;
    // those pushed out are reported in the log, and the newest are decoded.
    void messagesDroppedWhileBusyAreReported() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        Settings settings = data_->settings(broker.port());
        // A queue of 100 messages, far fewer than the 2000 sent below.
        settings.queueMessages = 100;
        auto s = shownWindows(settings);
        MainWindow& w = *s->mainWindow;
        pick(w, QStringLiteral("I-ORVB"));
        QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.link().isConnected(), 5000);
        BoxSide box(broker.port(), QStringLiteral("I-ORVB/W"));
        // decoded counts messageReceived emissions. counting is the connection's context and is
        // declared after decoded, so the connection is destroyed before the counter it writes to.
        long long decoded = 0;
        QObject counting;
        connect(&w.link(), &LinkController::messageReceived, &counting, [&] { ++decoded; });
        constexpr int kCount = 2000;
        for (int i = 0; i < kCount; ++i)
            box.send("I-ORVB/T", "09/03/2024 " + QTime(0, 0).addSecs(i).toString("HH:mm:ss"));
        // Sleeping blocks the window thread's event loop, so arriving messages pile up in the
        // bounded queue and some are pushed out.
        QThread::msleep(1500);  // the window thread is busy
        const QString last = QTime(0, 0).addSecs(kCount - 1).toString("HH:mm:ss");
        QTRY_COMPARE_WITH_TIMEOUT(
            ui(w).telemetryGrid->cellText(GridColumn::SecondValue, GridRow::Timestamp), last,
            10000);
        // Every message is either decoded or counted in a report.
        const QRegularExpression report(
            QStringLiteral("^Link: (\\d+) received messages dropped unread, the console could "
                           "not keep up\\.$"),
            QRegularExpression::MultilineOption);
        // The log may hold more than one drop report. With MultilineOption, ^ and $ match at every
        // line, and the counts of all reports are summed.
        const auto reported = [&] {
            long long dropped = 0;
            auto it = report.globalMatch(ui(w).messageLog->toPlainText());
            while (it.hasNext()) dropped += it.next().captured(1).toLongLong();
            return dropped;
        };
        // Every one of the 2000 messages must be either decoded or counted in a report; reported()
        // > 0 below then shows the bound was actually hit.
        QTRY_COMPARE_WITH_TIMEOUT(decoded + reported(), (long long)kCount, 3000);
        QVERIFY(reported() > 0);
    }
};

ORVANE_REGISTER_TEST(LiveLinkTest)

#include "test_link.moc"
