/*
 * A tool window for sending a typed message to the aircraft checked in a list and watching their
 * replies on the broadcast channel. Each show made by the program runs FormShow, which resets the
 * status line and the texts, reads whether the main window's client is connected, and lists
 * today's stored channel-B messages. Send publishes the text under each checked, enabled
 * registration's "/B" topic and logs it to the history. BROADCAST_RECEIVED applies incoming "Z"
 * link reports, which enable or disable list items, and "B" replies, which fill the acknowledge
 * list. Closing the dialog disconnects the main window's client.
 */
#include "TBROADCAST_F.h"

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
#include "MessageBox.h"
#include "MqttClient.h"
#include "Numbers.h"
#include "TPRINCIPALE.h"
#include "UnixTime.h"

namespace orvane {

namespace {

// The status bar's one panel, drawn by the program in BroadcastStatusColor.
class BroadcastStatusPanel : public QWidget {
public:
    // The panel keeps a reference to the window and reads its current BroadcastStatusColor at
    // every paint.
    BroadcastStatusPanel(const TBROADCAST_F& window, QWidget* parent)
        : QWidget(parent), window_(window) {
        setMinimumWidth(50);
    }
    // The shown text; while it is empty, paintEvent draws nothing.
    QString text;

    // One line of the current font plus 2 pixels high.
    QSize sizeHint() const override { return QSize(50, fontMetrics().height() + 2); }

protected:
    // sb1DrawPanel: the text 5 pixels right of the panel's left edge, its top 2
    // pixels above the panel's top edge.
    void paintEvent(QPaintEvent*) override {
        if (text.isEmpty()) return;
        QPainter p(this);
        p.setFont(font());
        p.setPen(consoleColour(window_.BroadcastStatusColor));
        p.drawText(rect().adjusted(5, -2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   text);
    }

private:
    const TBROADCAST_F& window_;
};

// Wraps a single widget in a captioned group box. The box takes ownership through its layout.
QGroupBox* group(const QString& caption, QWidget* content) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

}  // namespace

// The history query runs on the main window's cn1 connection.
TBROADCAST_F::TBROADCAST_F(TPRINCIPALE& main, QWidget* parent)
    : QDialog(parent), q_get_history_message(main.cn1), main_(main) {
    setObjectName(QStringLiteral("BROADCAST_F"));
    setWindowTitle(QStringLiteral("Orvane - Broadcast channel"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(806, 434);

    p_title = new QLabel(QStringLiteral("Broadcast channel"));
    p_title->setObjectName(QStringLiteral("p_title"));
    QFont big = p_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    p_title->setFont(big);
    p_title->setAlignment(Qt::AlignCenter);

    clb_aircraft = new QListWidget;
    clb_aircraft->setObjectName(QStringLiteral("clb_aircraft"));
    gb_aero = group(QStringLiteral("Registrations"), clb_aircraft);

    sbt_connect = new QToolButton;
    sbt_connect->setObjectName(QStringLiteral("sbt_connect"));
    sbt_connect->setText(QStringLiteral("Connect"));
    sbt_connect->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbt_connect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    e_message = new QPlainTextEdit;
    e_message->setObjectName(QStringLiteral("e_message"));
    e_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bb_send_message = new QPushButton(QStringLiteral("Send"));
    bb_send_message->setObjectName(QStringLiteral("bb_send_message"));
    gb_message = new QGroupBox(QStringLiteral("Broadcast message"));
    auto* messageLayout = new QVBoxLayout(gb_message);
    messageLayout->addWidget(sbt_connect);
    messageLayout->addWidget(e_message, 1);
    messageLayout->addWidget(bb_send_message);

    list_ack = new QTreeWidget;
    list_ack->setObjectName(QStringLiteral("list_ack"));
    list_ack->setColumnCount(2);
    list_ack->setHeaderLabels({QStringLiteral("Registrations"), QStringLiteral("ACK")});
    list_ack->setRootIsDecorated(false);
    list_ack->header()->setDefaultAlignment(Qt::AlignCenter);
    list_ack->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gb_ack = group(QStringLiteral("Acknowledge"), list_ack);

    m_history = new QPlainTextEdit;
    m_history->setObjectName(QStringLiteral("m_history"));
    m_history->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_history->setReadOnly(true);
    qr_history = group(QStringLiteral("Message history"), m_history);

    sb1 = new QStatusBar;
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setSizeGripEnabled(false);
    // Kept as a plain widget pointer; statusText and setStatus cast it back, which holds because
    // this is the only place it is created.
    statusPanel_ = new BroadcastStatusPanel(*this, sb1);
    sb1->addWidget(statusPanel_, 1);

    auto* row = new QHBoxLayout;
    row->addWidget(gb_aero, 1);
    row->addWidget(gb_message, 2);
    row->addWidget(gb_ack, 1);
    auto* layout = new QVBoxLayout(this);
    // No bottom margin, so the status bar lies on the window's lower edge.
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(p_title);
    // The three groups share the width 1:2:1, and the row and the history share the height 3:2.
    layout->addLayout(row, 3);
    layout->addWidget(qr_history, 2);
    layout->addWidget(sb1);

    // Selects the channel-B messages of one calendar day in time order; FormShow binds the day,
    // month and year.
    q_get_history_message.setSql(
        {QStringLiteral("SELECT *"), QStringLiteral("FROM ETL.ETL_MQTT_MESSAGE"),
         QStringLiteral("WHERE"), QStringLiteral("DAY(DATETIME_MESSAGE) = :DAY"),
         QStringLiteral("AND MONTH(DATETIME_MESSAGE) = :MONTH"),
         QStringLiteral("AND YEAR(DATETIME_MESSAGE) = :YEAR"),
         QStringLiteral("AND MQTT_CHANNEL  = 'B'"), QStringLiteral("ORDER BY DATETIME_MESSAGE;")});

    connect(sbt_connect, &QToolButton::clicked, this, &TBROADCAST_F::sbt_connectClick);
    connect(bb_send_message, &QPushButton::clicked, this, &TBROADCAST_F::bb_send_messageClick);
}

void TBROADCAST_F::addAircraftItem(const QString& registration) {
    auto* item = new QListWidgetItem(registration, clb_aircraft);
    // Each registration starts unchecked and enabled; a "Z" report of 0 later removes only the
    // enabled flag.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
}

void TBROADCAST_F::ADD_ACK_ROW(const QString& registration) {
    // The ACK column starts blank; MARK_ACK writes "ACK" there, and a successful send blanks it
    // again.
    auto* row = new QTreeWidgetItem(list_ack, {registration, QString()});
    row->setTextAlignment(1, Qt::AlignCenter);
}

QDateTime TBROADCAST_F::utc_now() const {
    // A clock set in utcClock_ takes precedence over the system's UTC time.
    return utcClock_ ? utcClock_() : QDateTime::currentDateTimeUtc();
}

QString TBROADCAST_F::statusText() const {
    return static_cast<const BroadcastStatusPanel*>(statusPanel_)->text;
}

void TBROADCAST_F::setStatus(PanelColour colour, const QString& text) {
    // The colour is stored before the repaint is requested, so the next paint uses both new
    // values.
    BroadcastStatusColor = colour;
    static_cast<BroadcastStatusPanel*>(statusPanel_)->text = text;
    statusPanel_->update();
}

void TBROADCAST_F::RESET_BROADCAST() {
    setStatus(PanelColour::Black, QStringLiteral("Status connection"));
    e_message->clear();
    m_history->clear();
}

void TBROADCAST_F::BROADCAST_STATUS() {
    // Online needs both a client and a live connection. Send is enabled only online and Connect
    // only offline.
    const bool online = main_.mqc && main_.mqc->IsConnected();
    bb_send_message->setEnabled(online);
    sbt_connect->setEnabled(!online);
    if (online)
        setStatus(PanelColour::Green, QStringLiteral("Online"));
    else
        setStatus(PanelColour::Red, QStringLiteral("Offline"));
}

void TBROADCAST_F::SCROLL_TO_END(QPlainTextEdit* memo) {
    if (memo->blockCount() > 0 && !memo->document()->isEmpty())
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void TBROADCAST_F::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows from the window system, such as a restore from minimised, are spontaneous and do not
    // reload the window.
    if (!event->spontaneous()) FormShow();
}

void TBROADCAST_F::FormShow() {
    RESET_BROADCAST();
    BROADCAST_STATUS();
    // The day is taken in UTC, so near midnight it can differ from the local date used in the
    // history lines.
    const QDate today = utc_now().date();
    // Closed first so that new parameters take effect even if an earlier show left it open.
    q_get_history_message.close();
    q_get_history_message.setParam(QStringLiteral("DAY"), today.day());
    q_get_history_message.setParam(QStringLiteral("MONTH"), today.month());
    q_get_history_message.setParam(QStringLiteral("YEAR"), today.year());
    // A database failure leaves here for the application's error display.
    q_get_history_message.open();
    if (q_get_history_message.recordCount() > 0) {
        for (q_get_history_message.first(); !q_get_history_message.eof();
             q_get_history_message.next()) {
            // Each stored message fills four lines: local date and time, MARCHE, PAYLOAD_ALFA,
            // then a blank separator.
            m_history->appendPlainText(localeDateTimeText(
                q_get_history_message.dateTimeField(QStringLiteral("DATETIME_MESSAGE")),
                main_.locale()));
            m_history->appendPlainText(
                q_get_history_message.field(QStringLiteral("MARCHE")).toString());
            m_history->appendPlainText(
                q_get_history_message.field(QStringLiteral("PAYLOAD_ALFA")).toString());
            m_history->appendPlainText(QString());
        }
        q_get_history_message.close();
        SCROLL_TO_END(m_history);
    }
}

void TBROADCAST_F::sbt_connectClick() {
    // LinkMode is set before connect_broker is called.
    main_.LinkMode = 2;
    main_.connect_broker();
}

void TBROADCAST_F::bb_send_messageClick() {
    const bool connected = main_.mqc && main_.mqc->IsConnected();
    // An empty message is refused only while connected; offline, the Publish call below ends the
    // handler instead.
    if (connected && e_message->toPlainText().isEmpty()) {
        MessageBox::show(BoxKind::Error, QString(), QStringLiteral("Input text message is empty."),
                         this);
        return;
    }
    // Lines as typed, separated by CR LF.
    QString text = e_message->toPlainText();
    // Line breaks are made uniform first so that existing CR LF pairs do not become CR CR LF. For
    // example, "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    bool sent = false;
    for (int i = 0; i < clb_aircraft->count(); ++i) {
        const QListWidgetItem* item = clb_aircraft->item(i);
        // Unchecked items are skipped, and so are items disabled by a link report of 0.
        if (item->checkState() != Qt::Checked || !(item->flags() & Qt::ItemIsEnabled)) continue;
        // Not connected: the client refuses, and its error leaves this handler for
        // the application's error display before anything is written below.
        main_.mqc->Publish(item->text() + QStringLiteral("/B"), text);
        sent = true;
        m_history->appendPlainText(
            localeDateTimeText(QDateTime::currentDateTime(), main_.locale()));
        m_history->appendPlainText(item->text());
        // The history shows the text as typed, not the CR LF form that was sent.
        m_history->appendPlainText(e_message->toPlainText());
        m_history->appendPlainText(QString());
    }
    // After at least one publish, the message box is emptied and every ACK cell is blanked to wait
    // for replies. With no checked, enabled item, only the notice appears.
    if (sent) {
        MessageBox::show(BoxKind::Information, QString(),
                         QStringLiteral("Sent broadcast message to checked aircrafts."), this);
        e_message->clear();
        for (int i = 0; i < list_ack->topLevelItemCount(); ++i)
            list_ack->topLevelItem(i)->setText(1, QString());
    } else {
        MessageBox::show(BoxKind::Information, QString(), QStringLiteral("No aircraft selected."),
                         this);
    }
}

QListWidgetItem* TBROADCAST_F::aircraftItem(const QString& registration) const {
    for (int i = 0; i < clb_aircraft->count(); ++i) {
        QListWidgetItem* item = clb_aircraft->item(i);
        // Matching ignores case; the first match wins, and null is returned when nothing matches.
        if (item->text().compare(registration, Qt::CaseInsensitive) == 0) return item;
    }
    return nullptr;
}

void TBROADCAST_F::BROADCAST_RECEIVED(const QString& topic, const QString& text) {
    // A topic without a slash is ignored. The kind is the single character after the first slash;
    // a trailing slash gives a null kind, which matches neither branch.
    const qsizetype slash = topic.indexOf(QChar('/'));
    if (slash < 0) return;
    const QString registration = topic.left(slash);
    const QChar kind = slash + 1 < topic.size() ? topic.at(slash + 1) : QChar();
    const QStringView payload = stripControls(text);
    if (kind == QChar('Z')) {
        int32_t link = 0;
        // For example, topic "XY1/Z" with payload "0" disables XY1's item and "1" enables it
        // again. Any other value, or an unlisted registration, changes nothing.
        if (!readWholeNumber(payload, &link) || (link != 0 && link != 1)) return;
        if (QListWidgetItem* item = aircraftItem(registration)) {
            if (link == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            else
                item->setFlags(item->flags() | Qt::ItemIsEnabled);
        }
    } else if (kind == QChar('B')) {
        // Only a cleaned payload of exactly "$1" counts as an acknowledgement.
        if (payload == u"$1") MARK_ACK(registration);
    }
}

void TBROADCAST_F::MARK_ACK(const QString& registration) {
    // Only the first row that matches, ignoring case, is marked; an unlisted registration changes
    // nothing.
    for (int i = 0; i < list_ack->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_ack->topLevelItem(i);
        if (row->text(0).compare(registration, Qt::CaseInsensitive) == 0) {
            row->setText(1, QStringLiteral("ACK"));
            return;
        }
    }
}

void TBROADCAST_F::done(int result) {
    // Accept, reject and the close button all come through done, so the client is disconnected on
    // every way out.
    FormClose();
    QDialog::done(result);
}

void TBROADCAST_F::FormClose() {
    // The main window's link ends too, whichever LinkMode is in force.
    if (main_.mqc) main_.mqc->Disconnect();
}

}  // namespace orvane
