/*
 * Connects one simulated box to an MQTT broker through libmosquitto and publishes its flight as
 * box messages. start() creates the client, sets the last will and the callbacks, and starts the
 * library's network thread. The static callbacks run on that thread: they set connected_,
 * subscribe, and answer "/B" and "/W" traffic. publishNext() runs on the caller's thread, where it
 * advances the FlightModel and publishes. The destructor calls stop() before destroying the
 * client.
 */
#include "SimulatedBox.h"

#include <mosquitto.h>
#include <unistd.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace orvane::boxsim {

namespace {
// Flight seconds between satellite messages, which start once there is a fix.
constexpr double kSatelliteEverySeconds = 30;
}

SimulatedBox::SimulatedBox(const QString& registration, int index, bool linked,
                           const BrokerAddress& broker, Terrain terrain)
    : registration_(registration),
      linked_(linked),
      broker_(broker),
      model_(index, std::move(terrain)) {}

SimulatedBox::~SimulatedBox() {
    stop();
    if (mosq_) mosquitto_destroy(mosq_);
}

bool SimulatedBox::start(QString* error) {
    // The process id makes the client id differ between processes that simulate the same
    // registration.
    const QByteArray id = QStringLiteral("boxsim-%1-%2").arg(registration_).arg(getpid()).toUtf8();
    // The client uses a clean session and carries `this` as its user data, which is how the static
    // callbacks find their box.
    mosq_ = mosquitto_new(id.constData(), true, this);
    if (!mosq_) {
        *error = QStringLiteral("cannot create an MQTT client");
        return false;
    }
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    if (!broker_.user.isEmpty()) {
        mosquitto_username_pw_set(
            mosq_, broker_.user.toUtf8().constData(),
            broker_.password.isEmpty() ? nullptr : broker_.password.toUtf8().constData());
    }
    // A box that drops off the network is reported as unlinked by the broker.
    const QByteArray willTopic = (registration_ + QStringLiteral("/Z")).toUtf8();
    // The will is "0" on "/Z" at QoS 1, retained, and the broker publishes it if the connection
    // drops without a clean disconnect.
    mosquitto_will_set(mosq_, willTopic.constData(), 1, "0", 0, true);
    mosquitto_connect_callback_set(mosq_, &SimulatedBox::onConnect);
    mosquitto_disconnect_callback_set(mosq_, &SimulatedBox::onDisconnect);
    mosquitto_message_callback_set(mosq_, &SimulatedBox::onMessage);
    // Reconnection attempts are spaced between 1 and 5 seconds.
    mosquitto_reconnect_delay_set(mosq_, 1, 5, false);
    // The network thread is started before connect_async, so the connection and any reconnects
    // happen on that thread.
    int rc = mosquitto_loop_start(mosq_);
    if (rc == MOSQ_ERR_SUCCESS) {
        rc = mosquitto_connect_async(mosq_, broker_.host.toUtf8().constData(), broker_.port, 30);
    }
    // An MOSQ_ERR_ERRNO failure, such as a broker that is not yet reachable, is not reported as a
    // start failure.
    if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_ERRNO) {
        *error = QString::fromUtf8(mosquitto_strerror(rc));
        return false;
    }
    return true;
}

void SimulatedBox::stop() {
    if (!mosq_) return;
    // A clean disconnect does not trigger the will, so the retained "0" on "/Z" is published here
    // before leaving.
    if (connected_) {
        send(QStringLiteral("/Z"), QStringLiteral("0"), true);
        mosquitto_disconnect(mosq_);
    } else {
        mosquitto_disconnect(mosq_);
    }
    // Passing false waits for the network thread to end after the disconnect, rather than forcing
    // it to stop.
    mosquitto_loop_stop(mosq_, false);
    connected_ = false;
}

bool SimulatedBox::send(const QString& suffix, const QString& payload, bool retain) {
    const QByteArray topic = (registration_ + suffix).toUtf8();
    const QByteArray bytes = payload.toUtf8();
    // Messages go out at QoS 0. A message counts as sent when the library accepts it, not when it
    // reaches the broker.
    return mosquitto_publish(mosq_, nullptr, topic.constData(), int(bytes.size()),
                             bytes.constData(), 0, retain) == MOSQ_ERR_SUCCESS;
}

int SimulatedBox::publishNext(int count, double flightSeconds) {
    // Nothing is published, and the model does not advance, until the client is connected, and
    // never while the box is unlinked.
    if (!connected_ || !linked_) return 0;
    // The model advances by the gap to its own clock. A flightSeconds behind the model advances it
    // by 0, never backward.
    const Sample& s = model_.advance(std::max(0.0, flightSeconds - model_.flightTime()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int sent = 0;
    const auto& cycle = reportingCycle();
    for (int i = 0; i < count; ++i) {
        BoxMessage m;
        // A satellite message takes a slot without moving cycleIndex_, so the cycle resumes where
        // it stopped. Because lastSatellite_ starts at -1e9, the first message after a fix is
        // always a satellite one.
        if (s.fix && flightSeconds - lastSatellite_ >= kSatelliteEverySeconds) {
            lastSatellite_ = flightSeconds;
            m = message(Kind::Satellite, s, now);
        } else {
            m = message(cycle[cycleIndex_], s, now);
            // The index wraps after the 28 entries of the cycle.
            cycleIndex_ = (cycleIndex_ + 1) % cycle.size();
        }
        if (send(m.suffix, m.payload)) ++sent;
    }
    published_ += sent;
    return sent;
}

// --- Network thread. -------------------------------------------------------------

void SimulatedBox::onConnect(mosquitto* mosq, void* self, int rc) {
    auto* box = static_cast<SimulatedBox*>(self);
    // A non-zero rc is a refused connection: it is logged, and connected_ stays false.
    if (rc != 0) {
        std::fprintf(stderr, "%s: broker refused the connection (%s)\n",
                     qPrintable(box->registration_), mosquitto_connack_string(rc));
        return;
    }
    const QByteArray b = (box->registration_ + QStringLiteral("/B")).toUtf8();
    const QByteArray w = (box->registration_ + QStringLiteral("/W")).toUtf8();
    // The subscriptions are renewed on every connect, because a clean session drops them on
    // reconnect.
    mosquitto_subscribe(mosq, nullptr, b.constData(), 0);
    mosquitto_subscribe(mosq, nullptr, w.constData(), 0);
    // The retained link state overwrites any "0" that the will left behind. An unlinked box
    // publishes "0" and sends no "/R".
    box->send(QStringLiteral("/Z"), box->linked_ ? QStringLiteral("1") : QStringLiteral("0"), true);
    if (box->linked_) box->send(QStringLiteral("/R"), QStringLiteral("box ready"));
    // connected_ is set last, so publishNext() cannot publish before the subscriptions and the
    // link report are sent.
    box->connected_ = true;
}

void SimulatedBox::onDisconnect(mosquitto*, void* self, int) {
    static_cast<SimulatedBox*>(self)->connected_ = false;
}

void SimulatedBox::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto* box = static_cast<SimulatedBox*>(self);
    // An unlinked box ignores all incoming traffic.
    if (!box->linked_) return;
    const QString topic = QString::fromUtf8(message->topic);
    const QString text =
        QString::fromUtf8(static_cast<const char*>(message->payload), message->payloadlen);
    if (topic.endsWith(QStringLiteral("/B"))) {
        // Our own acknowledgement comes back on the same topic: never answer it.
        if (text.trimmed() == QStringLiteral("$1")) return;
        // An acknowledgement is counted only when the library accepts it.
        if (box->send(QStringLiteral("/B"), QStringLiteral("$1"))) ++box->acknowledged_;
    } else if (topic.endsWith(QStringLiteral("/W"))) {
        // Only the first line is echoed, cut to 60 characters: "hello\nworld" gives "received:
        // hello".
        const QString firstLine = text.section(QRegularExpression("[\r\n]"), 0, 0);
        box->send(QStringLiteral("/R"), QStringLiteral("received: ") + firstLine.left(60));
    }
}

}  // namespace orvane::boxsim
