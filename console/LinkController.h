#pragma once
// The console's one MQTT link, shared by the main window (one aircraft's
// telemetry) and the broadcast window (every listed aircraft's broadcast and link
// topics). It owns the client, knows what the link is for, and hands on received
// messages one at a time, in order: a handler that lets window events run (the
// decoder does) never sees the next message inside the current one.
//
// Received messages wait in the client's bounded queue (the broker settings'
// queueMessages and queueBytes); when the console falls behind, the oldest are
// dropped, and messagesDropped says how many, at most once a second. A message
// larger than the broker settings' maxMessageBytes is dropped on arrival, unread,
// and messagesRefused says so, also at most once a second. Both are written to
// the link's log category as well.

#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>

#include "MqttClient.h"

namespace orvane {

// What the received messages are for.
enum class LinkMode { None, Aircraft, Broadcast };

class LinkController : public QObject {
    Q_OBJECT
public:
    // `clientIdPrefix` starts every client identifier the link connects with.
    LinkController(const BrokerSettings& broker, const QString& clientIdPrefix,
                   QObject* parent = nullptr);

    LinkMode mode() const { return mode_; }
    bool isConnected() const { return client_->isConnected(); }
    MqttClient::Status status() const { return client_->status(); }
    QString clientId() const { return client_->clientId(); }

    // Requests the broker connection with a fresh client identifier; messages
    // received from now on are for `mode`.
    void connectAs(LinkMode mode);
    // Ends the link; messages received but not yet handed on go with it. The mode
    // stays until the next connection.
    void disconnectLink();
    // Both throw MqttError without an accepted connection.
    void subscribe(const QString& topicFilter);
    void publish(const QString& topic, const QString& text);
    // Text typed by the operator: its lines as typed, separated by CR LF, nothing
    // added at the end.
    void publishTyped(const QString& topic, const QString& typed);

    // The client identifier of a connection requested at `time`: the prefix, then
    // the hour, the second and the millisecond, each without leading zeros.
    static QString clientIdentifier(const QString& prefix, const QTime& time);

signals:
    // At every change of the connection status; `connected` is true exactly for
    // MqttClient::Connected (every accepted connection, reconnections included).
    void statusChanged(bool connected, orvane::MqttClient::Status status);
    // One received message, its payload decoded from UTF-8, with the mode in force
    // when it is handed on.
    void messageReceived(orvane::LinkMode mode, const QString& topic, const QString& text);
    // `count` received messages were dropped unread since the last report.
    void messagesDropped(qint64 count);
    // `count` received messages were larger than `limitBytes` and dropped unread
    // since the last report; the last one came on `lastTopic` with `lastBytes`.
    void messagesRefused(qint64 count, const QString& lastTopic, qint64 lastBytes,
                         qint64 limitBytes);

private:
    void onPublishReceived(quint16 packetId, const QString& topic, const QByteArray& payload);
    void reportDropped();

    MqttClient* client_;
    QString clientIdPrefix_;
    LinkMode mode_ = LinkMode::None;
    QTimer dropReportTimer_;
};

}  // namespace orvane
