#include "BroadcastWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ConsoleColours.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "MqttClient.h"
#include "Numbers.h"
#include "UnixTime.h"

namespace orvane {

namespace {

// The status bar's one panel, drawn by the program in statusColour.
class BroadcastStatusPanel : public QWidget {
public:
    BroadcastStatusPanel(const BroadcastWindow& window, QWidget* parent)
        : QWidget(parent), window_(window) {
        setMinimumWidth(50);
    }
    QString text;

    QSize sizeHint() const override { return QSize(50, fontMetrics().height() + 2); }

protected:
    // sb1DrawPanel: the text 5 pixels right of the panel's left edge, its top 2
    // pixels above the panel's top edge.
    void paintEvent(QPaintEvent*) override {
        if (text.isEmpty()) return;
        QPainter p(this);
        p.setFont(font());
        p.setPen(consoleColour(window_.statusColour));
        p.drawText(rect().adjusted(5, -2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   text);
    }

private:
    const BroadcastWindow& window_;
};

QGroupBox* group(const QString& caption, QWidget* content) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

}  // namespace

BroadcastWindow::BroadcastWindow(MainWindow& main, QWidget* parent)
    : QDialog(parent), historyQuery(main.userDatabase), main_(main) {
    setObjectName(QStringLiteral("BroadcastWindow"));
    setWindowTitle(QStringLiteral("Orvane - Broadcast channel"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(806, 434);

    titleLabel = new QLabel(QStringLiteral("Broadcast channel"));
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont big = titleLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    titleLabel->setFont(big);
    titleLabel->setAlignment(Qt::AlignCenter);

    aircraftList = new QListWidget;
    aircraftList->setObjectName(QStringLiteral("aircraftList"));
    aircraftGroup = group(QStringLiteral("Registrations"), aircraftList);

    connectButton = new QToolButton;
    connectButton->setObjectName(QStringLiteral("connectButton"));
    connectButton->setText(QStringLiteral("Connect"));
    connectButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connectButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    messageText = new QPlainTextEdit;
    messageText->setObjectName(QStringLiteral("messageText"));
    messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sendMessageButton = new QPushButton(QStringLiteral("Send"));
    sendMessageButton->setObjectName(QStringLiteral("sendMessageButton"));
    messageGroup = new QGroupBox(QStringLiteral("Broadcast message"));
    auto* messageLayout = new QVBoxLayout(messageGroup);
    messageLayout->addWidget(connectButton);
    messageLayout->addWidget(messageText, 1);
    messageLayout->addWidget(sendMessageButton);

    ackList = new QTreeWidget;
    ackList->setObjectName(QStringLiteral("ackList"));
    ackList->setColumnCount(2);
    ackList->setHeaderLabels({QStringLiteral("Registrations"), QStringLiteral("ACK")});
    ackList->setRootIsDecorated(false);
    ackList->header()->setDefaultAlignment(Qt::AlignCenter);
    ackList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ackGroup = group(QStringLiteral("Acknowledge"), ackList);

    historyText = new QPlainTextEdit;
    historyText->setObjectName(QStringLiteral("historyText"));
    historyText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    historyText->setReadOnly(true);
    historyGroup = group(QStringLiteral("Message history"), historyText);

    statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    statusPanel_ = new BroadcastStatusPanel(*this, statusBar);
    statusBar->addWidget(statusPanel_, 1);

    auto* row = new QHBoxLayout;
    row->addWidget(aircraftGroup, 1);
    row->addWidget(messageGroup, 2);
    row->addWidget(ackGroup, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(titleLabel);
    layout->addLayout(row, 3);
    layout->addWidget(historyGroup, 2);
    layout->addWidget(statusBar);

    historyQuery.setSql({QStringLiteral("SELECT *"), QStringLiteral("FROM ETL.ETL_MQTT_MESSAGE"),
                         QStringLiteral("WHERE"), QStringLiteral("DAY(DATETIME_MESSAGE) = :DAY"),
                         QStringLiteral("AND MONTH(DATETIME_MESSAGE) = :MONTH"),
                         QStringLiteral("AND YEAR(DATETIME_MESSAGE) = :YEAR"),
                         QStringLiteral("AND MQTT_CHANNEL  = 'B'"),
                         QStringLiteral("ORDER BY DATETIME_MESSAGE;")});

    connect(connectButton, &QToolButton::clicked, this, &BroadcastWindow::onConnectClicked);
    connect(sendMessageButton, &QPushButton::clicked, this, &BroadcastWindow::onSendClicked);
}

void BroadcastWindow::addAircraftItem(const QString& registration) {
    auto* item = new QListWidgetItem(registration, aircraftList);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
}

void BroadcastWindow::addAckRow(const QString& registration) {
    auto* row = new QTreeWidgetItem(ackList, {registration, QString()});
    row->setTextAlignment(1, Qt::AlignCenter);
}

QDateTime BroadcastWindow::utcNow() const {
    return utcClock_ ? utcClock_() : QDateTime::currentDateTimeUtc();
}

QString BroadcastWindow::statusText() const {
    return static_cast<const BroadcastStatusPanel*>(statusPanel_)->text;
}

void BroadcastWindow::setStatus(PanelColour colour, const QString& text) {
    statusColour = colour;
    static_cast<BroadcastStatusPanel*>(statusPanel_)->text = text;
    statusPanel_->update();
}

void BroadcastWindow::resetBroadcast() {
    setStatus(PanelColour::Black, QStringLiteral("Status connection"));
    messageText->clear();
    historyText->clear();
}

void BroadcastWindow::showLinkStatus() {
    const bool online = main_.mqttClient && main_.mqttClient->isConnected();
    sendMessageButton->setEnabled(online);
    connectButton->setEnabled(!online);
    if (online)
        setStatus(PanelColour::Green, QStringLiteral("Online"));
    else
        setStatus(PanelColour::Red, QStringLiteral("Offline"));
}

void BroadcastWindow::scrollToEnd(QPlainTextEdit* memo) {
    if (memo->blockCount() > 0 && !memo->document()->isEmpty())
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void BroadcastWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) refreshOnShow();
}

void BroadcastWindow::refreshOnShow() {
    resetBroadcast();
    showLinkStatus();
    const QDate today = utcNow().date();
    historyQuery.close();
    historyQuery.setParam(QStringLiteral("DAY"), today.day());
    historyQuery.setParam(QStringLiteral("MONTH"), today.month());
    historyQuery.setParam(QStringLiteral("YEAR"), today.year());
    // A database failure leaves here for the application's error display.
    historyQuery.open();
    if (historyQuery.recordCount() > 0) {
        for (historyQuery.first(); !historyQuery.eof(); historyQuery.next()) {
            historyText->appendPlainText(localeDateTimeText(
                historyQuery.dateTimeField(QStringLiteral("DATETIME_MESSAGE")), main_.locale()));
            historyText->appendPlainText(historyQuery.field(QStringLiteral("MARCHE")).toString());
            historyText->appendPlainText(
                historyQuery.field(QStringLiteral("PAYLOAD_ALFA")).toString());
            historyText->appendPlainText(QString());
        }
        historyQuery.close();
        scrollToEnd(historyText);
    }
}

void BroadcastWindow::onConnectClicked() {
    main_.linkMode = 2;
    main_.connectBroker();
}

void BroadcastWindow::onSendClicked() {
    const bool connected = main_.mqttClient && main_.mqttClient->isConnected();
    if (connected && messageText->toPlainText().isEmpty()) {
        MessageBox::show(BoxKind::Error, QString(), QStringLiteral("Input text message is empty."),
                         this);
        return;
    }
    // Lines as typed, separated by CR LF.
    QString text = messageText->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    bool sent = false;
    for (int i = 0; i < aircraftList->count(); ++i) {
        const QListWidgetItem* item = aircraftList->item(i);
        if (item->checkState() != Qt::Checked || !(item->flags() & Qt::ItemIsEnabled)) continue;
        // Not connected: the client refuses, and its error leaves this handler for
        // the application's error display before anything is written below.
        main_.mqttClient->publish(item->text() + QStringLiteral("/B"), text);
        sent = true;
        historyText->appendPlainText(
            localeDateTimeText(QDateTime::currentDateTime(), main_.locale()));
        historyText->appendPlainText(item->text());
        historyText->appendPlainText(messageText->toPlainText());
        historyText->appendPlainText(QString());
    }
    if (sent) {
        MessageBox::show(BoxKind::Information, QString(),
                         QStringLiteral("Sent broadcast message to checked aircrafts."), this);
        messageText->clear();
        for (int i = 0; i < ackList->topLevelItemCount(); ++i)
            ackList->topLevelItem(i)->setText(1, QString());
    } else {
        MessageBox::show(BoxKind::Information, QString(), QStringLiteral("No aircraft selected."),
                         this);
    }
}

QListWidgetItem* BroadcastWindow::aircraftItem(const QString& registration) const {
    for (int i = 0; i < aircraftList->count(); ++i) {
        QListWidgetItem* item = aircraftList->item(i);
        if (item->text().compare(registration, Qt::CaseInsensitive) == 0) return item;
    }
    return nullptr;
}

void BroadcastWindow::handleMessage(const QString& topic, const QString& text) {
    const qsizetype slash = topic.indexOf(QChar('/'));
    if (slash < 0) return;
    const QString registration = topic.left(slash);
    const QChar kind = slash + 1 < topic.size() ? topic.at(slash + 1) : QChar();
    const QStringView payload = stripControls(text);
    if (kind == QChar('Z')) {
        int32_t link = 0;
        if (!readWholeNumber(payload, &link) || (link != 0 && link != 1)) return;
        if (QListWidgetItem* item = aircraftItem(registration)) {
            if (link == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            else
                item->setFlags(item->flags() | Qt::ItemIsEnabled);
        }
    } else if (kind == QChar('B')) {
        if (payload == u"$1") markAck(registration);
    }
}

void BroadcastWindow::markAck(const QString& registration) {
    for (int i = 0; i < ackList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ackList->topLevelItem(i);
        if (row->text(0).compare(registration, Qt::CaseInsensitive) == 0) {
            row->setText(1, QStringLiteral("ACK"));
            return;
        }
    }
}

void BroadcastWindow::done(int result) {
    endLink();
    QDialog::done(result);
}

void BroadcastWindow::endLink() {
    // The main window's link ends too, whichever linkMode is in force.
    if (main_.mqttClient) main_.mqttClient->disconnectFromBroker();
}

}  // namespace orvane
