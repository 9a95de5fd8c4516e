// The live MQTT link of the main window: Connect, Disconnect, Send, Enter in the
// outgoing text, and the link's status changes and messages.

#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "ErrorDisplay.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "TelemetryDecoder.h"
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
    BrokerSettings broker;
    broker.host = settings_.brokerHost;
    broker.port = settings_.brokerPort;
    broker.user = settings_.brokerUser;
    broker.password = settings_.brokerPassword;
    broker.queueMessages = settings_.queueMessages;
    broker.queueBytes = qsizetype(settings_.queueMegabytes) << 20;
    broker.maxMessageBytes = qsizetype(settings_.maxMessageKilobytes) << 10;
    link_ = new LinkController(broker, settings_.clientIdPrefix, this);
    connect(link_, &LinkController::statusChanged, this, &MainWindow::onLinkStatusChanged);
    connect(link_, &LinkController::messageReceived, this, &MainWindow::onMessageReceived);
    connect(link_, &LinkController::messagesDropped, this, &MainWindow::onMessagesDropped);
    connect(link_, &LinkController::messagesRefused, this, &MainWindow::onMessagesRefused);
}

void MainWindow::onMessagesDropped(qint64 count) {
    if (view_)
        view_->appendLog(QStringLiteral("Link: %1 received messages dropped unread, the console "
                                        "could not keep up.")
                             .arg(count),
                         PanelColour::Red);
}

void MainWindow::onMessagesRefused(qint64 count, const QString& lastTopic, qint64 lastBytes,
                                   qint64 limitBytes) {
    if (!view_) return;
    const QString limit = QStringLiteral("%1 kB").arg(limitBytes / 1024);
    const QString line =
        count == 1
            ? QStringLiteral("Link: a message of %1 bytes on %2 dropped unread, larger than %3.")
                  .arg(lastBytes)
                  .arg(lastTopic, limit)
            : QStringLiteral(
                  "Link: %1 received messages larger than %2 dropped unread, the last "
                  "of %3 bytes on %4.")
                  .arg(count)
                  .arg(limit)
                  .arg(lastBytes)
                  .arg(lastTopic);
    view_->appendLog(line, PanelColour::Red);
}

void MainWindow::onConnectClicked() {
    guarded([this] {
        decoder().resetAlarms();
        state_.runMode = Mode::Connect;
        if (aircraftPicker_->currentIndex() < 0) {
            MessageBox::show(BoxKind::Error, QString(),
                             QStringLiteral("You must choose an aircraft before Connect!"), this);
            return;
        }
        link_->connectAs(LinkMode::Aircraft);
        state_.resetGTot();
        // May show its warning box and let the first messages through meanwhile; a
        // database error ends the click here, with the connection request standing.
        decoder().loadAlarmLimits(aircraftPicker_->currentText());
        enterConnectedState();
        telemetryGrid_->clearValues();
    });
}

void MainWindow::onDisconnectClicked() {
    guarded([this] {
        link_->disconnectLink();
        enterIdleState();
    });
}

void MainWindow::onSendClicked() {
    guarded([this] {
        if (!link_->isConnected()) {
            MessageBox::show(BoxKind::Warning, QString(),
                             QStringLiteral("Orvane not connected to the box."), this);
            return;
        }
        link_->publishTyped(aircraftPicker_->currentText() + QStringLiteral("/W"),
                            outgoingText_->toPlainText());
        outgoingText_->clear();
    });
}

bool MainWindow::onOutgoingTextKeyPressed(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // Shift+Enter is left to the box, which starts a new line.
    if (event->modifiers() & Qt::ShiftModifier) return false;
    onSendClicked();
    return true;
}

void MainWindow::onLinkStatusChanged(bool connected, MqttClient::Status status) {
    guarded([&] {
        if (connected) {
            // Every accepted connection, reconnections included: a clean session
            // has no subscriptions left. A broadcast link is the broadcast window's.
            if (link_->mode() == LinkMode::Aircraft) {
                link_->subscribe(aircraftPicker_->currentText() + QStringLiteral("/#"));
                state_.linkPanelColour = PanelColour::Green;
                statusBar_->setPanelText(0, QStringLiteral("Online"));
            }
            return;
        }
        state_.linkPanelColour = PanelColour::Red;
        const QString text = linkStatusText(status);
        if (!text.isNull())
            statusBar_->setPanelText(0, text);
        else
            statusBar_->panelWidget(0)->update();  // same text, now in red
    });
}

void MainWindow::onMessageReceived(LinkMode mode, const QString& topic, const QString& text) {
    // The decoder never lets an error out.
    if (mode == LinkMode::Aircraft) decoder().decode(topic, text);
}

}  // namespace orvane
