// The MQTT client against a real mosquitto on a loopback port, and against a
// scripted broker for the refusal codes mosquitto never sends.

#include <mosquitto.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "MosquittoBroker.h"
#include "MqttClient.h"
#include "ScriptedBroker.h"
#include "TestMain.h"
#include "tests.h"

using orvane::BrokerSettings;
using orvane::MqttClient;
using orvane::MqttError;
using orvane::tests::MosquittoBroker;
using orvane::tests::ScriptedBroker;
using Status = MqttClient::Status;
using namespace std::chrono_literals;

// Declares Status to the meta-type system; initTestCase also registers it at run time, which a
// Status signal argument needs when it is queued between threads.
Q_DECLARE_METATYPE(MqttClient::Status)

namespace {

// Records every event of a client and checks that it arrives on the GUI thread.
struct Events : QObject {
    // Every status in emission order. Tests compare whole sequences, so an extra or a missing
    // event fails them.
    QList<Status> statuses;
    QList<QPair<QString, QByteArray>> messages;
    // Set when any event arrives off the GUI thread, and also when a status event's bool disagrees
    // with whether the status is Connected.
    bool offGuiThread = false;

    // Both connections use this object as their context, so they end when it is destroyed.
    explicit Events(MqttClient& client) {
        connect(&client, &MqttClient::connectedStatusChanged, this,
                [this](bool connected, Status status) {
                    if (QThread::currentThread() != QCoreApplication::instance()->thread())
                        offGuiThread = true;
                    if (connected != (status == MqttClient::Connected)) offGuiThread = true;
                    statuses.append(status);
                });
        connect(&client, &MqttClient::publishReceived, this,
                [this](quint16, const QString& topic, const QByteArray& payload) {
                    if (QThread::currentThread() != QCoreApplication::instance()->thread())
                        offGuiThread = true;
                    messages.append({topic, payload});
                });
    }
};

// Loopback on the given port with a 10000 ms reconnection interval unless a test passes another:
// refusalCodes uses 300 and the stall test uses 1.
BrokerSettings at(int port, int reconnectMs = 10000) {
    BrokerSettings b;
    b.host = "127.0.0.1";
    b.port = port;
    b.reconnectIntervalMs = reconnectMs;
    return b;
}

// Subscribes again at every accepted connection, as the console does.
void resubscribeOnConnect(MqttClient& client, const QString& filter) {
    // The client is both the sender and the context, so the connection lives as long as the
    // client. It subscribes at every accepted connection, the first one included.
    QObject::connect(&client, &MqttClient::connectedStatusChanged, &client,
                     [&client, filter](bool connected, Status) {
                         if (connected) client.subscribe(filter);
                     });
}

// Returns nullptr, destroying the client, if it is not connected within 5000 ms; callers QVERIFY
// the result before publishing.
std::unique_ptr<MqttClient> connectedClient(int port, const QString& id) {
    auto client = std::make_unique<MqttClient>();
    client->setBroker(at(port));
    client->setClientId(id);
    client->connectToBroker();
    if (!QTest::qWaitFor([&] { return client->isConnected(); }, 5000)) return nullptr;
    return client;
}

}  // namespace

class MqttClientTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<MqttClient::Status>(); }

    // The status list must be exactly Connecting then Connected, with no repeats.
    void connectSubscribeReceive() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        MqttClient client;
        Events events(client);
        client.setBroker(at(broker.port()));
        client.setClientId("TEST1");
        QCOMPARE(client.clientId(), QString("TEST1"));
        client.connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
        QCOMPARE(events.statuses, (QList<Status>{MqttClient::Connecting, MqttClient::Connected}));
        // A second Connect while accepted starts nothing.
        client.connectToBroker();
        // The pause gives a wrongly started attempt time to emit; the count staying at 2 shows
        // that none did.
        QTest::qWait(100);
        QCOMPARE(events.statuses.size(), 2);
        client.subscribe("I-ABCD/#");

        auto sender = connectedClient(broker.port(), "TEST2");
        QVERIFY(sender);
        // Four publishes, one on a topic outside the filter; the empty "/Z" payload must still be
        // delivered, as an empty QByteArray.
        sender->publish("I-ABCD/N", "645.5,9.2");
        sender->publish("I-OTHER/N", "not for us");
        sender->publish("I-ABCD/W", QString::fromUtf8("quota 1°\r\nriga è"));
        sender->publish("I-ABCD/Z", "");
        QTRY_COMPARE_WITH_TIMEOUT(events.messages.size(), 3, 5000);
        // Waits past the third message, so a fourth, the I-OTHER one, would have time to show up.
        QTest::qWait(100);
        QCOMPARE(events.messages.size(), 3);
        QCOMPARE(events.messages[0], qMakePair(QString("I-ABCD/N"), QByteArray("645.5,9.2")));
        // Published as UTF-8 and received unchanged: ° and è take two bytes each, and CR LF stays
        // as sent.
        QCOMPARE(events.messages[1].second, QByteArray("quota 1\xc2\xb0\r\nriga \xc3\xa8"));
        QCOMPARE(events.messages[2], qMakePair(QString("I-ABCD/Z"), QByteArray()));
        QVERIFY(!events.offGuiThread);
    }

    void messagesArriveInOrderOnTheGuiThread() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        MqttClient client;
        Events events(client);
        client.setBroker(at(broker.port()));
        client.connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
        client.subscribe("R/#");
        auto sender = connectedClient(broker.port(), "SEQ");
        QVERIFY(sender);
        constexpr int kCount = 3000;
        // Alternating between two topics checks that order holds across topics, not only within
        // one; processEvents every 200 publishes lets the GUI thread hand on messages while
        // publishing goes on.
        for (int i = 0; i < kCount; ++i) {
            sender->publish(i % 2 ? "R/N" : "R/T", QString::number(i));
            if (i % 200 == 0) QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(events.messages.size(), kCount, 10000);
        // Message i must carry the number i, so any reordering or loss fails the test.
        for (int i = 0; i < kCount; ++i) QCOMPARE(events.messages[i].second.toInt(), i);
        QVERIFY(!events.offGuiThread);
    }

    // mosquitto refuses a wrong password as not authorized, the same status that the scripted
    // broker's code 5 gives.
    void wrongPasswordIsRefusedWithCode5() {
        MosquittoBroker broker("pilot", "s3cret");
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        MqttClient client;
        Events events(client);
        BrokerSettings b = at(broker.port());
        b.user = "pilot";
        b.password = "wrong";
        client.setBroker(b);
        client.connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(events.statuses.contains(MqttClient::RejectedNotAuthorized), 5000);
        QVERIFY(!client.isConnected());
        // After Disconnect the same client takes new settings and connects with the right
        // password.
        client.disconnectFromBroker();

        b.password = "s3cret";
        client.setBroker(b);
        client.connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
    }

    // Each refusal code the scripted broker answers with must map to its own Status value; the
    // status column is an int and is cast back below.
    void refusalCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("status");
        QTest::newRow("protocol") << 1 << int(MqttClient::RejectedProtocolVersion);
        QTest::newRow("identifier") << 2 << int(MqttClient::RejectedIdentifier);
        QTest::newRow("unavailable") << 3 << int(MqttClient::RejectedServerUnavailable);
        QTest::newRow("credentials") << 4 << int(MqttClient::RejectedCredentials);
        QTest::newRow("authorized") << 5 << int(MqttClient::RejectedNotAuthorized);
    }
    void refusalCodes() {
        QFETCH(int, code);
        QFETCH(int, status);
        ScriptedBroker broker(code);
        QVERIFY(broker.listen());
        MqttClient client;
        Events events(client);
        // A 300 ms interval keeps the retry cycle short enough to see two refusals well inside the
        // 5000 ms wait.
        client.setBroker(at(broker.port(), 300));
        client.connectToBroker();
        // Each refusal is followed, one interval later, by another attempt.
        const QList<Status> cycle{MqttClient::Connecting, Status(status), MqttClient::Reconnecting,
                                  Status(status)};
        QTRY_VERIFY_WITH_TIMEOUT(events.statuses.size() >= 4, 5000);
        QCOMPARE(events.statuses.mid(0, 4), cycle);
        QVERIFY(!client.isConnected());
        QVERIFY(!events.offGuiThread);

        // Disconnect ends the retries.
        client.disconnectFromBroker();
        // Attempts are counted right after Disconnect. 800 ms spans more than two 300 ms
        // intervals, so an attempt still scheduled would raise the count.
        const int attempts = broker.connects();
        QTest::qWait(800);
        QCOMPARE(broker.connects(), attempts);
        QCOMPARE(events.statuses.last(), MqttClient::NotConnected);
    }

    void brokerDownAtConnectIsReachedWithinOneInterval() {
        MosquittoBroker broker;
        MqttClient client;
        Events events(client);
        QVERIFY(broker.start());  // only to own a port
        broker.kill();
        client.setBroker(at(broker.port()));
        client.connectToBroker();
        // 1500 ms of failed attempts before the broker comes back.
        QTest::qWait(1500);
        QVERIFY(!client.isConnected());
        QVERIFY(broker.start());
        // The interval is at()'s 10000 ms, so the connection must come within one interval plus
        // 500 ms of the restart; the 11000 ms wait leaves room to report the elapsed time.
        QElapsedTimer sinceStart;
        sinceStart.start();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 11000);
        QVERIFY2(sinceStart.elapsed() <= 10500, qPrintable(QString::number(sinceStart.elapsed())));
        // Whatever failures came before the restart, the list must end with one Reconnecting
        // followed by Connected.
        QCOMPARE(events.statuses.first(), MqttClient::Connecting);
        QCOMPARE(events.statuses.mid(events.statuses.size() - 2),
                 (QList<Status>{MqttClient::Reconnecting, MqttClient::Connected}));
    }

    // Attempts refused in quick succession, each one stopped by the next, never
    // leave the GUI thread waiting on the network thread: a stop that missed its
    // wake-up used to wait for the library's own reconnection delay (an hour).
    void quickRefusalsNeverStallTheGuiThread() {
        // The watchdog checks every 100 ms, up to 300 times, 30 s in all. If the GUI thread has
        // not set finished by then, qFatal ends the whole run instead of letting it hang.
        std::atomic<bool> finished{false};
        std::thread watchdog([&finished] {
            for (int i = 0; i < 300 && !finished; ++i) std::this_thread::sleep_for(100ms);
            if (!finished) qFatal("the GUI thread stalled while stopping a refused attempt");
        });
        MqttClient client;
        Events events(client);
        // A free port refuses at once and the interval is 1 ms, so a new attempt starts almost as
        // soon as the last one is refused.
        client.setBroker(at(orvane::tests::freeLoopbackPort(), 1));
        client.connectToBroker();
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 3000) QTest::qWait(50);
        client.disconnectFromBroker();
        finished = true;
        watchdog.join();
        // More than 20 Reconnecting events in 3 s shows that the attempts really followed one
        // another quickly.
        QVERIFY2(events.statuses.count(MqttClient::Reconnecting) > 20,
                 qPrintable(QString::number(events.statuses.size())));
        QCOMPARE(events.statuses.last(), MqttClient::NotConnected);
    }

    void lostBrokerIsReconnectedAndResubscribed() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        MqttClient client;
        Events events(client);
        // Hooked up before Connect, so it also subscribes at the first connection, not only after
        // the loss.
        resubscribeOnConnect(client, "I-LOST/#");
        client.setBroker(at(broker.port()));
        client.connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);

        broker.kill();
        QTRY_COMPARE_WITH_TIMEOUT(events.statuses.last(), MqttClient::ConnectionLost, 5000);
        QVERIFY(!client.isConnected());
        QVERIFY(broker.start());
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 12000);
        // The whole sequence must match: one loss, one Reconnecting and a single accepted
        // reconnection, with no repeated events.
        QCOMPARE(events.statuses, (QList<Status>{MqttClient::Connecting, MqttClient::Connected,
                                                 MqttClient::ConnectionLost,
                                                 MqttClient::Reconnecting, MqttClient::Connected}));

        // A fresh sender on the restarted broker; its message reaching the first client proves
        // that the filter was subscribed again.
        auto sender = connectedClient(broker.port(), "AFTER");
        QVERIFY(sender);
        sender->publish("I-LOST/R", "back");
        QTRY_COMPARE_WITH_TIMEOUT(events.messages.size(), 1, 5000);
        QCOMPARE(events.messages[0].second, QByteArray("back"));
        QVERIFY(!events.offGuiThread);
    }

    // Messages that arrived just before the connection broke are still handed on.
    void messagesBeforeALostConnectionAreHandedOn() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        MqttClient client;
        Events events(client);
        client.setBroker(at(broker.port()));
        client.connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
        client.subscribe("L/#");
        auto sender = connectedClient(broker.port(), "LAST");
        QVERIFY(sender);
        for (int i = 0; i < 3; ++i) sender->publish("L/N", QString::number(i));
        // The GUI thread polls and sleeps without running events, so the three messages wait in
        // the client, still undelivered.
        QElapsedTimer busy;
        busy.start();
        while (client.waitingCount() < 3 && busy.elapsed() < 5000) QThread::msleep(20);
        // The first message's handler lets window events run, as the decoder does,
        // after the broker has gone: the loss is handled inside it.
        bool first = true;
        // Connected after Events' own slot, so Events has already recorded the first message when
        // this lambda runs.
        connect(&client, &MqttClient::publishReceived, this, [&] {
            if (!first) return;
            // Cleared before the nested processEvents, which may hand on the next messages and
            // call this lambda again.
            first = false;
            broker.kill();
            // Gives the network thread time to see that the broker is gone before events are run.
            QThread::msleep(300);
            QCoreApplication::processEvents();
        });
        // All three messages still arrive after the loss, the last one carrying "2".
        QTRY_COMPARE_WITH_TIMEOUT(events.messages.size(), 3, 5000);
        QCOMPARE(events.messages[2].second, QByteArray("2"));
        QVERIFY(events.statuses.contains(MqttClient::ConnectionLost));
    }

    void publishingWithoutConnectionIsAnError() {
        MqttClient client;
        bool thrown = false;
        try {
            // No connection was ever made, so publish must throw MqttError instead of returning
            // quietly.
            client.publish("I-ABCD/W", "hello");
        } catch (const MqttError&) {
            thrown = true;
        }
        QVERIFY(thrown);
    }

    void disconnectEndsTheLinkAndItsEvents() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        MqttClient client;
        Events events(client);
        client.setBroker(at(broker.port()));
        client.connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
        client.subscribe("I-DISC/#");
        auto sender = connectedClient(broker.port(), "DISCSEND");
        QVERIFY(sender);

        // Disconnect is synchronous: the two statuses after Connecting and Connected are in place
        // when it returns.
        client.disconnectFromBroker();
        QVERIFY(!client.isConnected());
        QCOMPARE(events.statuses.mid(2),
                 (QList<Status>{MqttClient::Disconnecting, MqttClient::NotConnected}));
        // Published after Disconnect; the pause leaves time for it to arrive if the subscription
        // were still alive.
        sender->publish("I-DISC/N", "late");
        QTest::qWait(300);
        QVERIFY(events.messages.isEmpty());
        // Exactly four statuses: no event follows NotConnected.
        QCOMPARE(events.statuses.size(), 4);
    }

    // Destroying a client while a flood of messages is being handed over returns
    // promptly: the network thread never waits for the GUI thread.
    void shutdownUnderLoadDoesNotBlock() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        auto client = std::make_unique<MqttClient>();
        Events events(*client);
        client->setBroker(at(broker.port()));
        client->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(client->isConnected(), 5000);
        client->subscribe("F/#");

        std::atomic<bool> stop{false};
        const int port = broker.port();
        // A plain libmosquitto client on its own thread publishes 200 three-byte messages at QoS 0
        // between loop calls, flooding the client until stop is set.
        std::thread flood([&stop, port] {
            mosquitto* m = mosquitto_new("FLOOD", true, nullptr);
            if (mosquitto_connect(m, "127.0.0.1", port, 60) == MOSQ_ERR_SUCCESS) {
                while (!stop) {
                    for (int i = 0; i < 200; ++i)
                        mosquitto_publish(m, nullptr, "F/N", 3, "712", 0, false);
                    mosquitto_loop(m, 1, 1);
                }
                mosquitto_disconnect(m);
            }
            mosquitto_destroy(m);
        });
        // Waits until more than 1000 messages have been handed on, so the destruction below
        // happens in the middle of the flood.
        QTRY_VERIFY_WITH_TIMEOUT(events.messages.size() > 1000, 5000);
        QElapsedTimer timer;
        timer.start();
        // The destruction is timed and must take under 2000 ms, even with messages still being
        // handed over.
        client.reset();
        const qint64 took = timer.elapsed();
        // Whatever was still queued for the destroyed client is dropped safely.
        QCoreApplication::processEvents();
        // The flood stops only after the client is gone, so the destruction really happened under
        // load.
        stop = true;
        flood.join();
        QVERIFY2(took < 2000, qPrintable(QString::number(took)));
    }

    // A burst that arrives while the GUI thread is busy waits in a bounded queue:
    // the oldest messages beyond the bound are dropped and counted, the newest are
    // handed on in order.
    void aBurstBeyondTheBoundDropsTheOldest() {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));
        MqttClient client;
        Events events(client);
        BrokerSettings b = at(broker.port());
        // The bound: at most 100 messages wait for the GUI thread.
        b.queueMessages = 100;
        client.setBroker(b);
        client.connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(client.isConnected(), 5000);
        client.subscribe("B/#");
        auto sender = connectedClient(broker.port(), "BURST");
        QVERIFY(sender);
        constexpr int kCount = 1000;
        for (int i = 0; i < kCount; ++i) sender->publish("B/N", QString::number(i));
        // The GUI thread is busy while the whole burst reaches the client.
        QElapsedTimer busy;
        busy.start();
        while (client.waitingCount() < 100 && busy.elapsed() < 5000) QThread::msleep(20);
        QThread::msleep(300);
        qint64 dropped = 0;
        const auto accounted = [&] {
            // dropped keeps a running total across the repeated evaluations that QTRY makes.
            dropped += client.takeDroppedCount();
            return events.messages.size() + dropped;
        };
        // Each of the 1000 messages must be either handed on or counted as dropped.
        QTRY_COMPARE_WITH_TIMEOUT(accounted(), qint64(kCount), 5000);
        QVERIFY(events.messages.size() <= 100);
        // The delivered numbers must be consecutive and end at 999, so the newest were kept as one
        // unbroken run.
        for (int i = 1; i < events.messages.size(); ++i)
            QCOMPARE(events.messages[i].second.toInt(), events.messages[i - 1].second.toInt() + 1);
        QCOMPARE(events.messages.last().second.toInt(), kCount - 1);
    }
};

ORVANE_REGISTER_TEST(MqttClientTest)

int main(int argc, char** argv) {
    // QCoreApplication is enough, since these tests use no widgets.
    return orvane::tests::runTestMain<QCoreApplication>(argc, argv);
}

#include "test_mqtt_client.moc"
