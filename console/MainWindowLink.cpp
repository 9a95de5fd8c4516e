// The live MQTT link of the main window: Connect, Disconnect, Send, Enter in the
// outgoing text, the broker connection request, and the client's two events.

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>

#include "BroadcastWindow.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

namespace orvane {

namespace {

// Panel 0's text for a link status; a null text leaves the panel's text as it is.
QString linkStatusText(MqttClient::Status status) {
    switch (status) {
        case MqttClient::RejectedProtocolVersion:
            return QStringLiteral("Invalid Protocol Version");
        case MqttClient::RejectedIdentifier:
            return QStringLiteral("Invalid Client Identifier");
        case MqttClient::RejectedServerUnavailable:
            return QStringLiteral("Server Unavailable");
        case MqttClient::RejectedCredentials:
            return QStringLiteral("Invalid Credentials");
        case MqttClient::RejectedNotAuthorized:
            return QStringLiteral("Client Not Authorized");
        case MqttClient::ConnectionLost:
            return QStringLiteral("Connection Lost!");
        case MqttClient::Reconnecting:
            return QStringLiteral("Reconnecting.....");
        default:
            return QString();
    }
}

}  // namespace

void MainWindow::createLink() {
    mqttClient = new MqttClient(this);
    BrokerSettings broker;
    broker.host = settings_.brokerHost;
    broker.port = settings_.brokerPort;
    broker.user = settings_.brokerUser;
    broker.password = settings_.brokerPassword;
    mqttClient->setBroker(broker);
    connect(mqttClient, &MqttClient::connectedStatusChanged, this,
            &MainWindow::onLinkStatusChanged);
    connect(mqttClient, &MqttClient::publishReceived, this, &MainWindow::onMessageReceived);
}

QString MainWindow::clientIdentifier(const QString& prefix, const QTime& time) {
    return prefix + QString::number(time.hour()) + QString::number(time.second()) +
           QString::number(time.msec());
}

void MainWindow::connectBroker() {
    mqttClient->setClientId(clientIdentifier(clientIdPrefix, QTime::currentTime()));
    mqttClient->connectToBroker(true);
}

void MainWindow::onConnectClicked() {
    decoder().resetAlarms();
    state.runMode = Mode::Connect;
    if (aircraftPicker->currentIndex() < 0) {
        MessageBox::show(BoxKind::Error, QString(),
                         QStringLiteral("You must choose an aircraft before Connect!"), this);
        return;
    }
    linkMode = 1;
    connectBroker();
    state.resetGTot();
    // May show its warning box and let the first messages through meanwhile; a
    // database error leaves here for the error display, with the request standing.
    decoder().loadAlarmLimits(aircraftPicker->currentText());
    enterConnectedState();
    telemetryGrid->clearValues();
}

void MainWindow::onDisconnectClicked() {
    // Messages received but not yet handed on go with the link.
    pendingMessages_.clear();
    mqttClient->disconnectFromBroker();
    enterIdleState();
}

void MainWindow::onSendClicked() {
    if (!mqttClient->isConnected()) {
        MessageBox::show(BoxKind::Warning, QString(),
                         QStringLiteral("Orvane not connected to the box."), this);
        return;
    }
    // Lines as typed, separated by CR LF, nothing added at the end.
    QString text = outgoingText->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    mqttClient->publish(aircraftPicker->currentText() + QStringLiteral("/W"), text);
    outgoingText->clear();
}

bool MainWindow::onOutgoingTextKeyPressed(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // Shift+Enter is left to the box, which starts a new line.
    if (event->modifiers() & Qt::ShiftModifier) return false;
    onSendClicked();
    return true;
}

void MainWindow::onLinkStatusChanged(bool connected, MqttClient::Status status) {
    if (connected) {
        // Every accepted connection, reconnections included: a clean session has
        // no subscriptions left.
        if (linkMode == 1) {
            mqttClient->subscribe(aircraftPicker->currentText() + QStringLiteral("/#"));
            state.linkPanelColour = PanelColour::Green;
            statusBar->setPanelText(0, QStringLiteral("Online"));
        } else if (linkMode == 2 && windows_.broadcast) {
            const QListWidget* list = windows_.broadcast->aircraftList;
            for (int i = 0; i < list->count(); ++i) {
                mqttClient->subscribe(list->item(i)->text() + QStringLiteral("/B"));
                mqttClient->subscribe(list->item(i)->text() + QStringLiteral("/Z"));
            }
            windows_.broadcast->showLinkStatus();
        }
        return;
    }
    state.linkPanelColour = PanelColour::Red;
    const QString text = linkStatusText(status);
    if (!text.isNull())
        statusBar->setPanelText(0, text);
    else
        statusBar->panelWidget(0)->update();  // same text, now in red
}

void MainWindow::onMessageReceived(quint16, const QString& topic, const QByteArray& payload) {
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
        if (linkMode == 1) {
            decoder().decode(messageTopic, text);
        } else if (linkMode == 2 && windows_.broadcast) {
            windows_.broadcast->handleMessage(messageTopic, text);
        }
    }
}

}  // namespace orvane
