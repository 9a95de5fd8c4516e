#pragma once
// MQTT 3.1.1 client over libmosquitto, plain TCP, clean session, QoS 0.
//
// The socket runs on a network thread of the client's own, which drives
// libmosquitto one wait at a time and ends at the first error: the library never
// reconnects or sleeps on its own, so stopping the thread takes at most one short
// wait. Every callback copies what it carries (topic, payload, return code) and
// hands it to the GUI thread, so both signals are emitted on the GUI thread,
// statuses in the order the network thread saw them and messages likewise. Nothing on the network thread ever waits for the
// GUI thread, so stopping the client from the GUI thread cannot deadlock.
//
// Received messages wait for the GUI thread in a bounded queue (ReceiveQueue):
// when the GUI thread falls behind, the oldest waiting messages are dropped and
// counted (takeDroppedCount), so memory stays bounded whatever the broker sends.
// A message whose payload is larger than maxMessageBytes is refused on arrival,
// before it is copied, and reported apart (takeRefused).
// A burst posts one wake-up; the GUI thread then hands the messages on one at a
// time, never one inside another, and returns to the event loop every few
// milliseconds while more are waiting. Messages received before a lost connection
// are still handed on; connectToBroker and disconnectFromBroker drop those
// still waiting.
//
// Automatic reconnection: after a failed attempt, a refusal or a lost connection
// the client waits the reconnection interval (10 s) on a GUI-thread timer, raises
// Reconnecting and tries again, until the broker accepts or disconnectFromBroker is called.
// Each accepted connection raises Connected; a clean session has lost its
// subscriptions, so the receiver subscribes again there.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "ReceiveQueue.h"

struct mosquitto;
struct mosquitto_message;

namespace orvane {

// Where and how to reach the broker.
struct BrokerSettings {
    QString host = QStringLiteral("localhost");
    int port = 8081;
    QString user;      // empty: no user name is sent
    QString password;  // never logged or shown
    int keepAliveSeconds = 60;
    int reconnectIntervalMs = 10000;
    // Bounds of the messages received but not yet handed on.
    qsizetype queueMessages = ReceiveQueue::Limits().maxMessages;
    qsizetype queueBytes = ReceiveQueue::Limits().maxBytes;
    // Payload bytes of one received message; a larger one is dropped unread.
    qsizetype maxMessageBytes = ReceiveQueue::Limits().maxMessageBytes;
};

// Publishing or subscribing without an accepted connection, or a request the
// library refuses. Left to reach the application's error display.
class MqttError : public std::runtime_error {
public:
    explicit MqttError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class MqttClient : public QObject {
    Q_OBJECT
public:
    // Connection statuses; 1 to 5 are the refusal codes of an MQTT 3.1.1 CONNACK.
    enum Status {
        NotConnected = 0,
        RejectedProtocolVersion = 1,
        RejectedIdentifier = 2,
        RejectedServerUnavailable = 3,
        RejectedCredentials = 4,
        RejectedNotAuthorized = 5,
        ConnectionLost = 22,
        Authenticating = 23,
        Connecting = 24,
        Reconnecting = 25,
        Connected = 26,
        Disconnecting = 27,
    };
    Q_ENUM(Status)

    explicit MqttClient(QObject* parent = nullptr);
    ~MqttClient() override;

    void setBroker(const BrokerSettings& broker);
    const BrokerSettings& broker() const { return broker_; }

    // The client identifier of the next connection request.
    QString clientId() const { return clientId_; }
    void setClientId(const QString& id) { clientId_ = id; }

    // Starts connecting in the background and returns at once; the outcome arrives
    // as status events. Starts nothing while a connection is accepted.
    void connectToBroker(bool cleanSession = true);
    // One topic filter at QoS 0 (MQTT 3.1.1 carries no further options).
    // Throws MqttError when not connected or the filter is refused.
    void subscribe(const QString& topicFilter, int qos = 0);
    // The payload is sent as its UTF-8 bytes; QoS 0, not retained, not a duplicate.
    // Throws MqttError when not connected.
    void publish(const QString& topic, const QString& payload, int qos = 0, bool retain = false);
    // Stops the keep-alive and the automatic reconnection and, while connected,
    // sends DISCONNECT.
    void disconnectFromBroker();
    // True while the client holds a connection that the broker accepted.
    bool isConnected() const { return status_ == Connected; }
    Status status() const { return status_; }
    // Received messages dropped since the last call because the receive queue was full.
    qint64 takeDroppedCount() { return received_.takeDropped(); }
    // Messages refused for their size since the last call.
    std::optional<ReceiveQueue::Refused> takeRefused() { return received_.takeRefused(); }
    // Messages received and waiting to be handed on.
    qsizetype waitingCount() const { return received_.size(); }

signals:
    // At every change of the connection status; `connected` is true exactly for
    // Connected.
    void connectedStatusChanged(bool connected, orvane::MqttClient::Status status);
    // One call per received message.
    void publishReceived(quint16 packetId, const QString& topic, const QByteArray& payload);

private:
    static void onConnect(mosquitto* mosq, void* self, int rc);
    static void onDisconnect(mosquitto* mosq, void* self, int rc);
    static void onMessage(mosquitto* mosq, void* self, const mosquitto_message* message);

    // Raises `status`, then starts an attempt unless a handler took over.
    void announceAndStart(Status status);
    // Starts one attempt with a fresh library session.
    void startAttempt(bool cleanSession);
    // Stops the network thread; events still queued from it are dropped.
    void stopLoop();
    // The network thread: runs the library until stopped or until the link fails.
    void runNetwork(quint64 attempt);
    // GUI-thread ends of the callbacks; `attempt` tells stale events apart.
    void handleConnack(quint64 attempt, int rc);
    void handleDrop(quint64 attempt, int rc);
    // Hands on the waiting messages, one at a time; not re-entered.
    void handOnReceived();
    void setStatus(Status status);

    mosquitto* mosq_ = nullptr;
    BrokerSettings broker_;
    QString clientId_;
    bool cleanSession_ = true;
    std::thread network_;
    std::atomic<bool> stopRequested_{false};
    bool wanted_ = false;    // between connectToBroker and disconnectFromBroker
    bool accepted_ = false;  // the current attempt was accepted by the broker
    Status status_ = NotConnected;
    // Numbers each attempt; callbacks carry it so that events of a stopped
    // attempt are recognised and dropped on the GUI thread.
    std::atomic<quint64> attempt_{0};
    QTimer reconnectTimer_;
    ReceiveQueue received_;
    bool handingOn_ = false;
};

}  // namespace orvane
