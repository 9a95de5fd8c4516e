/*
 * Builds the broadcast dialog and drives it from the shared link and the history query. Connect
 * asks for the link in Broadcast mode, and each accepted Broadcast connection subscribes every
 * listed registration's "/B" and "/Z" topics. Incoming "/Z" messages enable or disable an
 * aircraft's item, and "/B" messages mark its ACK row. Send publishes the typed text to each
 * checked, enabled aircraft and appends it to the history. A program-made show resets the window
 * and reloads the UTC day's history, and closing disconnects the link; the handlers run inside
 * guarded.
 */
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

#include "BroadcastQueries.h"
#include "ConsoleColours.h"
#include "ErrorDisplay.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "UnixTime.h"

namespace orvane {

namespace {

// The status bar's one panel, drawn by the program in statusColour.
class BroadcastStatusPanel : public QWidget {
public:
    // The panel holds the window so that it can read statusColour at each paint, which is why
    // setStatus stores the colour before asking for a repaint.
    BroadcastStatusPanel(const BroadcastWindow& window, QWidget* parent)
        : QWidget(parent), window_(window) {
        setMinimumWidth(50);
    }
    // Written only through setStatus and read back by statusText.
    QString text;

    // One line of the current font, plus 2 pixels of room for the raised text.
    QSize sizeHint() const override { return QSize(50, fontMetrics().height() + 2); }

protected:
    // The text 5 pixels right of the panel's left edge, its top 2
    // pixels above the panel's top edge.
    void paintEvent(QPaintEvent*) override {
        // Nothing is painted, not even a background, while the text is empty.
        if (text.isEmpty()) return;
        QPainter p(this);
        p.setFont(font());
        p.setPen(consoleColour(window_.statusColour()));
        p.drawText(rect().adjusted(5, -2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   text);
    }

private:
    const BroadcastWindow& window_;
};

// The box has no parent here; it gets one when the caller adds it to a layout, and through its own
// layout it then owns the content.
QGroupBox* group(const QString& caption, QWidget* content) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

}  // namespace

// The query holds the day statement from the start; its DAY, MONTH and YEAR are bound anew at each
// show.
BroadcastWindow::BroadcastWindow(LinkController& link, Database& userDatabase,
                                 const QLocale& locale, QWidget* parent)
    : QDialog(parent),
      link_(link),
      locale_(locale),
      historyQuery_(userDatabase, broadcastsql::historyOfDay()) {
    setObjectName(QStringLiteral("BroadcastWindow"));
    setWindowTitle(QStringLiteral("Orvane - Broadcast channel"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(806, 434);

    titleLabel_ = new QLabel(QStringLiteral("Broadcast channel"));
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    QFont big = titleLabel_->font();
    // The title is 1.6 times the default point size, so 9 points becomes 14.4.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    titleLabel_->setFont(big);
    titleLabel_->setAlignment(Qt::AlignCenter);

    aircraftList_ = new QListWidget;
    aircraftList_->setObjectName(QStringLiteral("aircraftList"));
    aircraftGroup_ = group(QStringLiteral("Registrations"), aircraftList_);

    connectButton_ = new QToolButton;
    connectButton_->setObjectName(QStringLiteral("connectButton"));
    connectButton_->setText(QStringLiteral("Connect"));
    connectButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connectButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    messageText_ = new QPlainTextEdit;
    messageText_->setObjectName(QStringLiteral("messageText"));
    messageText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sendMessageButton_ = new QPushButton(QStringLiteral("Send"));
    sendMessageButton_->setObjectName(QStringLiteral("sendMessageButton"));
    messageGroup_ = new QGroupBox(QStringLiteral("Broadcast message"));
    auto* messageLayout = new QVBoxLayout(messageGroup_);
    messageLayout->addWidget(connectButton_);
    // Stretch 1 gives the editor all the spare height between the two buttons.
    messageLayout->addWidget(messageText_, 1);
    messageLayout->addWidget(sendMessageButton_);

    ackList_ = new QTreeWidget;
    ackList_->setObjectName(QStringLiteral("ackList"));
    ackList_->setColumnCount(2);
    ackList_->setHeaderLabels({QStringLiteral("Registrations"), QStringLiteral("ACK")});
    // The rows have no children, so the decoration column would be empty space.
    ackList_->setRootIsDecorated(false);
    ackList_->header()->setDefaultAlignment(Qt::AlignCenter);
    ackList_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ackGroup_ = group(QStringLiteral("Acknowledge"), ackList_);

    historyText_ = new QPlainTextEdit;
    historyText_->setObjectName(QStringLiteral("historyText"));
    historyText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    historyText_->setReadOnly(true);
    historyGroup_ = group(QStringLiteral("Message history"), historyText_);

    statusBar_ = new QStatusBar;
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(false);
    // Given *this so that paintEvent can ask for statusColour.
    statusPanel_ = new BroadcastStatusPanel(*this, statusBar_);
    statusBar_->addWidget(statusPanel_, 1);

    auto* row = new QHBoxLayout;
    // The widths are split 1:2:1, so the message group gets about half of the row.
    row->addWidget(aircraftGroup_, 1);
    row->addWidget(messageGroup_, 2);
    row->addWidget(ackGroup_, 1);
    auto* layout = new QVBoxLayout(this);
    // The bottom margin is zero, so the status bar sits on the window's lower edge.
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(titleLabel_);
    // The heights are split 3:2 between the three groups and the history.
    layout->addLayout(row, 3);
    layout->addWidget(historyGroup_, 2);
    layout->addWidget(statusBar_);

    connect(connectButton_, &QToolButton::clicked, this, &BroadcastWindow::onConnectClicked);
    connect(&link_, &LinkController::statusChanged, this,
            [this](bool connected) { onLinkStatusChanged(connected); });
    connect(&link_, &LinkController::messageReceived, this, &BroadcastWindow::onMessageReceived);
    connect(sendMessageButton_, &QPushButton::clicked, this, &BroadcastWindow::onSendClicked);
}

// Both lists are rebuilt from the same registrations in the same order, so earlier checks and ACK
// marks are lost. A duplicate registration gives two items, and lookups then find only the first.
void BroadcastWindow::showAircraftList(const QStringList& registrations) {
    aircraftList_->clear();
    ackList_->clear();
    for (const QString& registration : registrations) {
        auto* item = new QListWidgetItem(registration, aircraftList_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        auto* row = new QTreeWidgetItem(ackList_, {registration, QString()});
        row->setTextAlignment(1, Qt::AlignCenter);
    }
    aircraftList_->setCurrentRow(-1);
    ackList_->setCurrentItem(nullptr);
}

QDateTime BroadcastWindow::utcNow() const {
    // Without a set clock this is the system clock in UTC.
    return utcClock_ ? utcClock_() : QDateTime::currentDateTimeUtc();
}

QString BroadcastWindow::statusText() const {
    // The cast holds because the constructor always creates statusPanel_ as a
    // BroadcastStatusPanel.
    return static_cast<const BroadcastStatusPanel*>(statusPanel_)->text;
}

void BroadcastWindow::setStatus(PanelColour colour, const QString& text) {
    // The colour is set before update(), because the panel reads it when it paints.
    statusColour_ = colour;
    static_cast<BroadcastStatusPanel*>(statusPanel_)->text = text;
    statusPanel_->update();
}

void BroadcastWindow::resetBroadcast() {
    // In refreshOnShow this text is replaced at once by showLinkStatus.
    setStatus(PanelColour::Black, QStringLiteral("Status connection"));
    messageText_->clear();
    historyText_->clear();
}

void BroadcastWindow::showLinkStatus() {
    const bool online = link_.isConnected();
    // Send is enabled only online and Connect only offline, so exactly one of the two is usable.
    sendMessageButton_->setEnabled(online);
    connectButton_->setEnabled(!online);
    if (online)
        setStatus(PanelColour::Green, QStringLiteral("Online"));
    else
        setStatus(PanelColour::Red, QStringLiteral("Offline"));
}

void BroadcastWindow::scrollToEnd(QPlainTextEdit* memo) {
    // The jump to the scroll bar's maximum happens only when the history has text.
    if (memo->blockCount() > 0 && !memo->document()->isEmpty())
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void BroadcastWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored. Those keep the current contents; only a show made by the program reloads them.
    if (!event->spontaneous()) guarded([this] { refreshOnShow(); });
}

void BroadcastWindow::refreshOnShow() {
    resetBroadcast();
    showLinkStatus();
    // This is the UTC date, so near midnight it can differ from the operator's local day.
    const QDate today = utcNow().date();
    // The query is closed first so that open runs again with the new parameters rather than
    // keeping an earlier result.
    historyQuery_.close();
    historyQuery_.setParam(QStringLiteral("DAY"), today.day());
    historyQuery_.setParam(QStringLiteral("MONTH"), today.month());
    historyQuery_.setParam(QStringLiteral("YEAR"), today.year());
    // A database failure ends the show's work here, for the error display.
    historyQuery_.open();
    // Each record adds four lines: the local-format time, MARCHE, PAYLOAD_ALFA and a blank
    // separator. With no records the query stays open until the next show closes it.
    if (historyQuery_.recordCount() > 0) {
        for (historyQuery_.first(); !historyQuery_.eof(); historyQuery_.next()) {
            historyText_->appendPlainText(localeDateTimeText(
                historyQuery_.dateTimeField(QStringLiteral("DATETIME_MESSAGE")), locale_));
            historyText_->appendPlainText(historyQuery_.field(QStringLiteral("MARCHE")).toString());
            historyText_->appendPlainText(
                historyQuery_.field(QStringLiteral("PAYLOAD_ALFA")).toString());
            historyText_->appendPlainText(QString());
        }
        historyQuery_.close();
        scrollToEnd(historyText_);
    }
}

void BroadcastWindow::onConnectClicked() {
    // Only the request is made here; the subscriptions follow when statusChanged reports the
    // connection.
    guarded([this] { link_.connectAs(LinkMode::Broadcast); });
}

void BroadcastWindow::onLinkStatusChanged(bool connected) {
    // Disconnections and connections made for another mode are left to their own windows.
    if (!connected || link_.mode() != LinkMode::Broadcast) return;
    guarded([this] {
        // Every accepted connection, reconnections included: a clean session has no
        // subscriptions left.
        for (int i = 0; i < aircraftList_->count(); ++i) {
            // Each registration gets two topics: "/B" for acknowledgements and "/Z" for the link
            // state of its box.
            link_.subscribe(aircraftList_->item(i)->text() + QStringLiteral("/B"));
            link_.subscribe(aircraftList_->item(i)->text() + QStringLiteral("/Z"));
        }
        showLinkStatus();
    });
}

void BroadcastWindow::onMessageReceived(LinkMode mode, const QString& topic, const QString& text) {
    if (mode == LinkMode::Broadcast) guarded([&] { handleMessage(topic, text); });
}

void BroadcastWindow::onSendClicked() {
    guarded([this] {
        const bool connected = link_.isConnected();
        // When disconnected, an empty text is not caught here; it goes on to the publish, which
        // fails.
        if (connected && messageText_->toPlainText().isEmpty()) {
            MessageBox::show(BoxKind::Error, QString(),
                             QStringLiteral("Input text message is empty."), this);
            return;
        }
        bool sent = false;
        for (int i = 0; i < aircraftList_->count(); ++i) {
            const QListWidgetItem* item = aircraftList_->item(i);
            // An item is skipped if it is unchecked or disabled by a "/Z" payload of 0.
            if (item->checkState() != Qt::Checked || !(item->flags() & Qt::ItemIsEnabled)) continue;
            // Not connected: the link refuses, and its error ends the click here, for
            // the error display, before anything is written below.
            link_.publishTyped(item->text() + QStringLiteral("/B"), messageText_->toPlainText());
            sent = true;
            // This stamp comes from the local system clock, not utcNow, unlike the times read from
            // the database.
            historyText_->appendPlainText(
                localeDateTimeText(QDateTime::currentDateTime(), locale_));
            historyText_->appendPlainText(item->text());
            historyText_->appendPlainText(messageText_->toPlainText());
            historyText_->appendPlainText(QString());
        }
        // With three checked items, two of them enabled, there are two publishes, eight history
        // lines and the success box. A successful send clears every ACK cell, so the marks that
        // follow belong to this message.
        if (sent) {
            MessageBox::show(BoxKind::Information, QString(),
                             QStringLiteral("Sent broadcast message to checked aircrafts."), this);
            messageText_->clear();
            for (int i = 0; i < ackList_->topLevelItemCount(); ++i)
                ackList_->topLevelItem(i)->setText(1, QString());
        } else {
            MessageBox::show(BoxKind::Information, QString(),
                             QStringLiteral("No aircraft selected."), this);
        }
    });
}

// The search is linear and returns the first case-insensitive match.
QListWidgetItem* BroadcastWindow::aircraftItem(const QString& registration) const {
    for (int i = 0; i < aircraftList_->count(); ++i) {
        QListWidgetItem* item = aircraftList_->item(i);
        if (item->text().compare(registration, Qt::CaseInsensitive) == 0) return item;
    }
    return nullptr;
}

void BroadcastWindow::handleMessage(const QString& topic, const QString& text) {
    // The topic is split at its first slash: "ABC/Z" gives registration "ABC" and kind 'Z'. A
    // topic with no slash, or one ending in the slash, is ignored. Only the first character after
    // the slash is checked, so "ABC/Zq" also counts as 'Z'.
    const qsizetype slash = topic.indexOf(QChar('/'));
    if (slash < 0) return;
    const QString registration = topic.left(slash);
    const QChar kind = slash + 1 < topic.size() ? topic.at(slash + 1) : QChar();
    const QStringView payload = stripControls(text);
    if (kind == QChar('Z')) {
        int32_t link = 0;
        // The payload must be the whole number 0 or 1: "1" enables the item, "0" disables it, and
        // "2" or "x" changes nothing.
        if (!readWholeNumber(payload, &link) || (link != 0 && link != 1)) return;
        // A registration that is not listed is ignored.
        if (QListWidgetItem* item = aircraftItem(registration)) {
            if (link == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            else
                item->setFlags(item->flags() | Qt::ItemIsEnabled);
        }
    } else if (kind == QChar('B')) {
        // Only a payload of exactly "$1" marks the ACK; any other "/B" payload is ignored.
        if (payload == u"$1") markAck(registration);
    }
}

void BroadcastWindow::markAck(const QString& registration) {
    // Only the first row that matches, ignoring case, is marked.
    for (int i = 0; i < ackList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ackList_->topLevelItem(i);
        if (row->text(0).compare(registration, Qt::CaseInsensitive) == 0) {
            row->setText(1, QStringLiteral("ACK"));
            return;
        }
    }
}

// The link is disconnected before the dialog closes, and this happens even when it was connected
// for another window's mode.
void BroadcastWindow::done(int result) {
    // The console's link ends too, whatever it was for.
    guarded([this] { link_.disconnectLink(); });
    QDialog::done(result);
}

}  // namespace orvane
