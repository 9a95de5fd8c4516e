#include "LinkController.h"

namespace orvane {

LinkController::LinkController(const BrokerSettings& broker, const QString& clientIdPrefix,
                               QObject* parent)
    : QObject(parent), client_(new MqttClient(this)), clientIdPrefix_(clientIdPrefix) {
    client_->setBroker(broker);
    connect(client_, &MqttClient::connectedStatusChanged, this, &LinkController::statusChanged);
    connect(client_, &MqttClient::publishReceived, this, &LinkController::onPublishReceived);
}

QString LinkController::clientIdentifier(const QString& prefix, const QTime& time) {
    return prefix + QString::number(time.hour()) + QString::number(time.second()) +
           QString::number(time.msec());
}

void LinkController::connectAs(LinkMode mode) {
    mode_ = mode;
    client_->setClientId(clientIdentifier(clientIdPrefix_, QTime::currentTime()));
    client_->connectToBroker(true);
}

void LinkController::disconnectLink() {
    pending_.clear();
    client_->disconnectFromBroker();
}

void LinkController::subscribe(const QString& topicFilter) {
    client_->subscribe(topicFilter);
}

void LinkController::publish(const QString& topic, const QString& text) {
    client_->publish(topic, text);
}

void LinkController::publishTyped(const QString& topic, const QString& typed) {
    QString text = typed;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    client_->publish(topic, text);
}

void LinkController::onPublishReceived(quint16, const QString& topic, const QByteArray& payload) {
    // Handling a message may let pending window events run, among them the next
    // received messages. Those wait here in order and are handed on by the call
    // already under way, so a burst of messages never nests one inside another.
    pending_.emplace_back(topic, payload);
    if (handingOn_) return;
    handingOn_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{handingOn_};
    while (!pending_.empty()) {
        const auto [messageTopic, bytes] = std::move(pending_.front());
        pending_.pop_front();
        emit messageReceived(mode_, messageTopic, QString::fromUtf8(bytes));
    }
}

}  // namespace orvane
