#include "MqttClient.h"

#include <mosquitto.h>

#include <QElapsedTimer>
#include <QMetaObject>
#include <mutex>

namespace orvane {

namespace {

// The longest the network thread waits for the socket before it looks whether it
// was asked to stop. A stop normally wakes it at once (the library's disconnect
// writes to the socket's wake-up pipe); this only bounds the rare case that it
// does not.
constexpr int kNetworkWaitMs = 100;

void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

QString libraryError(int rc) {
    return QString::fromUtf8(mosquitto_strerror(rc));
}

const QString kNotConnected = QStringLiteral("Not connected to the MQTT broker.");

// How long the GUI thread hands on received messages before it lets the event
// loop run again.
constexpr qint64 kHandOnSliceMs = 50;

}  // namespace

MqttClient::MqttClient(QObject* parent) : QObject(parent) {
    initLibrary();
    mosq_ = mosquitto_new(nullptr, true, this);
    if (!mosq_) throw MqttError(QStringLiteral("Cannot create the MQTT client."));
    reconnectTimer_.setSingleShot(true);
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
        if (!wanted_ || isConnected()) return;
        announceAndStart(Reconnecting);
    });
}

MqttClient::~MqttClient() {
    wanted_ = false;
    reconnectTimer_.stop();
    stopLoop();
    mosquitto_destroy(mosq_);
}

void MqttClient::setBroker(const BrokerSettings& broker) {
    broker_ = broker;
    received_.setLimits({broker.queueMessages, broker.queueBytes, broker.maxMessageBytes});
}

void MqttClient::connectToBroker(bool cleanSession) {
    if (isConnected()) return;
    reconnectTimer_.stop();
    stopLoop();
    // Messages of an earlier link that were never handed on are not for this one.
    received_.clear();
    wanted_ = true;
    cleanSession_ = cleanSession;
    announceAndStart(Connecting);
}

void MqttClient::announceAndStart(Status status) {
    // A handler of the announcement may call connectToBroker or disconnectFromBroker itself.
    const quint64 before = attempt_.load();
    setStatus(status);
    if (wanted_ && attempt_.load() == before) startAttempt(cleanSession_);
}

void MqttClient::startAttempt(bool cleanSession) {
    // The network thread is stopped here, so no callback can read attempt_ while
    // it changes.
    const quint64 attempt = ++attempt_;
    accepted_ = false;

    const QByteArray id = clientId_.toUtf8();
    int rc =
        mosquitto_reinitialise(mosq_, id.isEmpty() ? nullptr : id.constData(), cleanSession, this);
    if (rc == MOSQ_ERR_SUCCESS) {
        mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        mosquitto_connect_callback_set(mosq_, &MqttClient::onConnect);
        mosquitto_disconnect_callback_set(mosq_, &MqttClient::onDisconnect);
        mosquitto_message_callback_set(mosq_, &MqttClient::onMessage);
        // The GUI thread publishes and subscribes while the network thread runs.
        mosquitto_threaded_set(mosq_, true);
        if (!broker_.user.isEmpty()) {
            const QByteArray user = broker_.user.toUtf8();
            const QByteArray password = broker_.password.toUtf8();
            rc = mosquitto_username_pw_set(mosq_, user.constData(),
                                           password.isEmpty() ? nullptr : password.constData());
        }
    }
    if (rc == MOSQ_ERR_SUCCESS) {
        const QByteArray host = broker_.host.toUtf8();
        rc = mosquitto_connect_async(mosq_, host.constData(), broker_.port,
                                     broker_.keepAliveSeconds);
    }
    if (rc == MOSQ_ERR_SUCCESS) {
        stopRequested_ = false;
        network_ = std::thread([this, attempt] { runNetwork(attempt); });
    } else {
        // A request refused on the spot (unknown host, no socket) counts as a
        // failed attempt and is retried like one.
        QMetaObject::invokeMethod(
            this, [this, attempt, rc] { handleDrop(attempt, rc); }, Qt::QueuedConnection);
    }
}

void MqttClient::stopLoop() {
    if (network_.joinable()) {
        stopRequested_ = true;
        mosquitto_disconnect(mosq_);
        network_.join();
    }
    // Whatever the stopped thread queued for the GUI thread is now stale.
    ++attempt_;
    accepted_ = false;
}

void MqttClient::subscribe(const QString& topicFilter, int qos) {
    if (!isConnected()) throw MqttError(kNotConnected);
    const QByteArray filter = topicFilter.toUtf8();
    const int rc = mosquitto_subscribe(mosq_, nullptr, filter.constData(), qos);
    // A connection lost a moment ago is already on its way as an event, and the
    // next accepted connection subscribes again.
    if (rc == MOSQ_ERR_NO_CONN) return;
    if (rc != MOSQ_ERR_SUCCESS) {
        throw MqttError(
            QStringLiteral("Cannot subscribe to \"%1\": %2").arg(topicFilter, libraryError(rc)));
    }
}

void MqttClient::publish(const QString& topic, const QString& payload, int qos, bool retain) {
    if (!isConnected()) throw MqttError(kNotConnected);
    const QByteArray name = topic.toUtf8();
    const QByteArray bytes = payload.toUtf8();
    const int rc = mosquitto_publish(mosq_, nullptr, name.constData(), int(bytes.size()),
                                     bytes.constData(), qos, retain);
    if (rc == MOSQ_ERR_NO_CONN) throw MqttError(kNotConnected);
    if (rc != MOSQ_ERR_SUCCESS) {
        throw MqttError(
            QStringLiteral("Cannot publish to \"%1\": %2").arg(topic, libraryError(rc)));
    }
}

void MqttClient::disconnectFromBroker() {
    wanted_ = false;
    reconnectTimer_.stop();
    if (network_.joinable() && status_ == Connected) setStatus(Disconnecting);
    stopLoop();
    received_.clear();
    if (status_ != NotConnected) setStatus(NotConnected);
}

void MqttClient::setStatus(Status status) {
    status_ = status;
    emit connectedStatusChanged(status == Connected, status);
}

// --- Network thread: copy and hand over, never wait. ------------------------------

void MqttClient::runNetwork(quint64 attempt) {
    while (!stopRequested_.load()) {
        const int rc = mosquitto_loop(mosq_, kNetworkWaitMs, 1);
        if (rc != MOSQ_ERR_SUCCESS) {
            if (stopRequested_.load()) return;
            // Refused, lost or closed: the GUI thread decides what comes next. A
            // drop the library announced itself arrives twice; the second finds
            // the attempt over and is ignored.
            QMetaObject::invokeMethod(
                this, [this, attempt, rc] { handleDrop(attempt, rc); }, Qt::QueuedConnection);
            return;
        }
    }
}

void MqttClient::onConnect(mosquitto*, void* self, int rc) {
    auto* client = static_cast<MqttClient*>(self);
    const quint64 attempt = client->attempt_.load();
    QMetaObject::invokeMethod(
        client, [client, attempt, rc] { client->handleConnack(attempt, rc); },
        Qt::QueuedConnection);
}

void MqttClient::onDisconnect(mosquitto*, void* self, int rc) {
    auto* client = static_cast<MqttClient*>(self);
    const quint64 attempt = client->attempt_.load();
    QMetaObject::invokeMethod(
        client, [client, attempt, rc] { client->handleDrop(attempt, rc); }, Qt::QueuedConnection);
}

void MqttClient::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto* client = static_cast<MqttClient*>(self);
    // An oversized message goes before any of it is copied or converted.
    if (!client->received_.admit(message->topic, message->payloadlen)) return;
    ReceivedMessage m;
    m.packetId = quint16(message->mid);
    m.topic = QString::fromUtf8(message->topic);
    m.payload = QByteArray(static_cast<const char*>(message->payload), message->payloadlen);
    if (client->received_.add(std::move(m)))
        QMetaObject::invokeMethod(
            client, [client] { client->handOnReceived(); }, Qt::QueuedConnection);
}

// --- GUI thread. -------------------------------------------------------------------

void MqttClient::handleConnack(quint64 attempt, int rc) {
    if (attempt != attempt_.load() || !wanted_) return;
    if (rc == 0) {
        accepted_ = true;
        setStatus(Connected);
    } else if (rc >= 1 && rc <= 5) {
        setStatus(static_cast<Status>(rc));
    } else {
        setStatus(NotConnected);
    }
    // After a refusal the broker closes the connection; the drop that follows
    // schedules the next attempt.
}

void MqttClient::handleDrop(quint64 attempt, int) {
    if (attempt != attempt_.load() || !wanted_) return;
    const bool wasConnected = accepted_;
    // The network thread has ended or is ending; the next attempt starts from
    // the timer.
    stopLoop();
    // Armed before the event: a handler that calls connectToBroker or disconnectFromBroker stops
    // it.
    reconnectTimer_.start(broker_.reconnectIntervalMs);
    if (wasConnected) setStatus(ConnectionLost);
}

void MqttClient::handOnReceived() {
    // A handler that lets window events run may bring this call round again;
    // the call already under way goes on with the next message.
    if (handingOn_) return;
    handingOn_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{handingOn_};
    QElapsedTimer slice;
    slice.start();
    ReceivedMessage m;
    while (received_.take(&m)) {
        emit publishReceived(m.packetId, m.topic, m.payload);
        if (slice.elapsed() >= kHandOnSliceMs) {
            // More may wait: come back after the event loop has run.
            QMetaObject::invokeMethod(
                this, [this] { handOnReceived(); }, Qt::QueuedConnection);
            return;
        }
    }
}

}  // namespace orvane
