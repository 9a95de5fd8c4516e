/*
 * Wraps one MqttClient and turns its events into the console's signals. A connection starts with
 * connectAs, which records the mode, gives the client a fresh identifier and starts the one-second
 * report timer. Each received payload is decoded and sent on with the mode in force at that
 * moment. Drop and size-refusal counts are taken from the client on each tick and once more at
 * disconnection.
 */
#include "LinkController.h"

#include "LogCategories.h"

namespace orvane {

LinkController::LinkController(const BrokerSettings& broker, const QString& clientIdPrefix,
                               QObject* parent)
    : QObject(parent), client_(new MqttClient(this)), clientIdPrefix_(clientIdPrefix) {
    client_->setBroker(broker);
    connect(client_, &MqttClient::connectedStatusChanged, this, &LinkController::statusChanged);
    connect(client_, &MqttClient::publishReceived, this, &LinkController::onPublishReceived);
    // The timer runs only between connectAs and disconnectLink; reportDropped is its only slot.
    dropReportTimer_.setInterval(1000);
    connect(&dropReportTimer_, &QTimer::timeout, this, &LinkController::reportDropped);
}

// The minute is not used: prefix "C" at 09:05:07.042 gives "C" + "9" + "7" + "42", that is
// "C9742".
QString LinkController::clientIdentifier(const QString& prefix, const QTime& time) {
    return prefix + QString::number(time.hour()) + QString::number(time.second()) +
           QString::number(time.msec());
}

void LinkController::connectAs(LinkMode mode) {
    mode_ = mode;
    client_->setClientId(clientIdentifier(clientIdPrefix_, QTime::currentTime()));
    client_->connectToBroker(true);
    dropReportTimer_.start();
}

void LinkController::disconnectLink() {
    client_->disconnectFromBroker();
    dropReportTimer_.stop();
    // One report after stopping the timer, so counts gathered since the last tick are told now
    // rather than at the next connection.
    reportDropped();
}

void LinkController::reportDropped() {
    const qint64 dropped = client_->takeDroppedCount();
    if (dropped > 0) {
        qCWarning(linkLog, "%lld received messages dropped unread, the console could not keep up",
                  static_cast<long long>(dropped));
        emit messagesDropped(dropped);
    }
    if (const auto refused = client_->takeRefused()) {
        const qint64 limit = client_->broker().maxMessageBytes;
        qCWarning(linkLog) << refused->count << "received messages larger than" << limit
                           << "bytes dropped unread; the last:" << refused->lastBytes << "bytes on"
                           << refused->lastTopic;
        emit messagesRefused(refused->count, refused->lastTopic, refused->lastBytes, limit);
    }
}

void LinkController::subscribe(const QString& topicFilter) {
    client_->subscribe(topicFilter);
}

void LinkController::publish(const QString& topic, const QString& text) {
    client_->publish(topic, text);
}

void LinkController::publishTyped(const QString& topic, const QString& typed) {
    QString text = typed;
    // Carriage-return line-feed pairs are first folded to line feeds, then every line feed is
    // widened, so "a\r\nb\nc" becomes "a\r\nb\r\nc" without a doubled carriage return.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    client_->publish(topic, text);
}

// The packet identifier is ignored; invalid UTF-8 in the payload is decoded with replacement
// characters rather than refused.
void LinkController::onPublishReceived(quint16, const QString& topic, const QByteArray& payload) {
    // The client hands messages on one at a time and never one inside another,
    // even when a handler lets window events run.
    emit messageReceived(mode_, topic, QString::fromUtf8(payload));
}

}  // namespace orvane
