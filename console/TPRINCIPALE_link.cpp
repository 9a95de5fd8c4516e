// The live MQTT link of the main window: Connect, Disconnect, Send, Enter in the
// outgoing text, the broker connection request, and the client's two events.

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>

#include "MessageBox.h"
#include "TBROADCAST_F.h"
#include "TPRINCIPALE.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

namespace orvane {

namespace {

// Panel 0's text for a link status; a null text leaves the panel's text as it is.
QString linkStatusText(MqttClient::Status status) {
    switch (status) {
        case MqttClient::csConnectionRejected_InvalidProtocolVersion:
            return QStringLiteral("Invalid Protocol Version");
        case MqttClient::csConnectionRejected_InvalidIdentifier:
            return QStringLiteral("Invalid Client Identifier");
        case MqttClient::csConnectionRejected_ServerUnavailable:
            return QStringLiteral("Server Unavailable");
        case MqttClient::csConnectionRejected_InvalidCredentials:
            return QStringLiteral("Invalid Credentials");
        case MqttClient::csConnectionRejected_ClientNotAuthorized:
            return QStringLiteral("Client Not Authorized");
        case MqttClient::csConnectionLost:
            return QStringLiteral("Connection Lost!");
        case MqttClient::csReconnecting:
            return QStringLiteral("Reconnecting.....");
        default:
            return QString();
    }
}

}  // namespace

void TPRINCIPALE::createLink() {
    mqc = new MqttClient(this);
    BrokerSettings broker;
    broker.host = settings_.brokerHost;
    broker.port = settings_.brokerPort;
    broker.user = settings_.brokerUser;
    broker.password = settings_.brokerPassword;
    mqc->setBroker(broker);
    connect(mqc, &MqttClient::connectedStatusChanged, this,
            &TPRINCIPALE::mqcConnectedStatusChanged);
    connect(mqc, &MqttClient::publishReceived, this, &TPRINCIPALE::mqcPublishReceivedEx);
}

QString TPRINCIPALE::clientIdentifier(const QString& prefix, const QTime& time) {
    return prefix + QString::number(time.hour()) + QString::number(time.second()) +
           QString::number(time.msec());
}

void TPRINCIPALE::connect_broker() {
    mqc->setClientID(clientIdentifier(ClientIdPrefix, QTime::currentTime()));
    mqc->Connect(true);
}

void TPRINCIPALE::bt_connectClick() {
    decoder().reset_alarms();
    state.RunMode = Mode::CONNECT;
    if (etopic->currentIndex() < 0) {
        MessageBox::show(BoxKind::Error, QString(),
                         QStringLiteral("You must choose an aircraft before Connect!"), this);
        return;
    }
    LinkMode = 1;
    connect_broker();
    state.resetGTot();
    // May show its warning box and let the first messages through meanwhile; a
    // database error leaves here for the error display, with the request standing.
    decoder().load_alarms(etopic->currentText());
    AFTER_CONNECT();
    sg->CLEAR_GRID();
}

void TPRINCIPALE::bt_disconnectClick() {
    // Messages received but not yet handed on go with the link.
    pendingMessages_.clear();
    mqc->Disconnect();
    AFTER_DISCONNECT();
}

void TPRINCIPALE::bt_sendClick() {
    if (!mqc->IsConnected()) {
        MessageBox::show(BoxKind::Warning, QString(),
                         QStringLiteral("Orvane not connected to the box."), this);
        return;
    }
    // Lines as typed, separated by CR LF, nothing added at the end.
    QString text = memo_send->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    mqc->Publish(etopic->currentText() + QStringLiteral("/W"), text);
    memo_send->clear();
}

bool TPRINCIPALE::memo_sendKeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // Shift+Enter is left to the box, which starts a new line.
    if (event->modifiers() & Qt::ShiftModifier) return false;
    bt_sendClick();
    return true;
}

void TPRINCIPALE::mqcConnectedStatusChanged(bool connected, MqttClient::Status status) {
    if (connected) {
        // Every accepted connection, reconnections included: a clean session has
        // no subscriptions left.
        if (LinkMode == 1) {
            mqc->Subscribe(etopic->currentText() + QStringLiteral("/#"));
            state.LinkPanelColor = PanelColour::Green;
            sb1->setPanelText(0, QStringLiteral("Online"));
        } else if (LinkMode == 2 && windows_.broadcast) {
            const QListWidget* list = windows_.broadcast->clb_aircraft;
            for (int i = 0; i < list->count(); ++i) {
                mqc->Subscribe(list->item(i)->text() + QStringLiteral("/B"));
                mqc->Subscribe(list->item(i)->text() + QStringLiteral("/Z"));
            }
            windows_.broadcast->BROADCAST_STATUS();
        }
        return;
    }
    state.LinkPanelColor = PanelColour::Red;
    const QString text = linkStatusText(status);
    if (!text.isNull())
        sb1->setPanelText(0, text);
    else
        sb1->panelWidget(0)->update();  // same text, now in red
}

void TPRINCIPALE::mqcPublishReceivedEx(quint16, const QString& topic, const QByteArray& payload) {
    // Decoding lets pending window messages run, among them the next received
    // messages. Those wait here in order and are handed on by the call already
    // under way, so a burst of messages never nests decodes one inside another.
    pendingMessages_.emplace_back(topic, payload);
    if (routingMessages_) return;
    routingMessages_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{routingMessages_};
    while (!pendingMessages_.empty()) {
        const auto [messageTopic, bytes] = std::move(pendingMessages_.front());
        pendingMessages_.pop_front();
        const QString text = QString::fromUtf8(bytes);
        if (LinkMode == 1) {
            decoder().Decode(messageTopic, text);
        } else if (LinkMode == 2 && windows_.broadcast) {
            windows_.broadcast->BROADCAST_RECEIVED(messageTopic, text);
        }
    }
}

}  // namespace orvane
