#pragma once
// The broadcast-channel window: one text to several aircraft at once, with their
// acknowledgements. It shares the console's link: its Connect routes the link to
// it, it then subscribes every listed aircraft's "/B" and "/Z" topics and handles
// their messages. The main window hands it the aircraft list after every reload.
// At every show it lists the current UTC day's broadcast texts recorded in
// ETL.ETL_MQTT_MESSAGE.

#include <QDateTime>
#include <QDialog>
#include <QLocale>
#include <functional>

#include "AircraftListHolder.h"
#include "Database.h"
#include "LinkController.h"
#include "TelemetryState.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;

namespace orvane {

class BroadcastWindow : public QDialog, public AircraftListHolder {
    Q_OBJECT
public:
    BroadcastWindow(LinkController& link, Database& userDatabase, const QLocale& locale,
                    QWidget* parent = nullptr);

    // One unchecked, enabled item per registration in the aircraft list and one
    // row with an empty "ACK" column in the acknowledgement list, none selected.
    void showAircraftList(const QStringList& registrations) override;
    // A message of a "/B" or "/Z" topic, its payload decoded from UTF-8.
    void handleMessage(const QString& topic, const QString& text);

    // The status panel's text and colour: black after a reset, green online, red
    // offline.
    QString statusText() const;
    PanelColour statusColour() const { return statusColour_; }

    // The current date and time in UTC, from the system clock (tests may set it).
    QDateTime utcNow() const;
    void setUtcClock(std::function<QDateTime()> clock) { utcClock_ = std::move(clock); }

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing the window passes here (its close button, Esc, close()).
    void done(int result) override;

private slots:
    void onConnectClicked();
    void onSendClicked();
    void onLinkStatusChanged(bool connected);
    void onMessageReceived(orvane::LinkMode mode, const QString& topic, const QString& text);

private:
    void refreshOnShow();
    void resetBroadcast();
    // Buttons and status text after the link's state.
    void showLinkStatus();
    void markAck(const QString& registration);
    void setStatus(PanelColour colour, const QString& text);
    // The item of the aircraft list for `registration` (whole, any case), or null.
    QListWidgetItem* aircraftItem(const QString& registration) const;
    static void scrollToEnd(QPlainTextEdit* memo);

    LinkController& link_;
    QLocale locale_;
    Query historyQuery_;
    PanelColour statusColour_ = PanelColour::Black;
    std::function<QDateTime()> utcClock_;

    QLabel* titleLabel_ = nullptr;
    QGroupBox* aircraftGroup_ = nullptr;
    // Registrations: checkable items, enabled while the aircraft's box is linked.
    QListWidget* aircraftList_ = nullptr;
    QGroupBox* messageGroup_ = nullptr;
    QToolButton* connectButton_ = nullptr;
    QPlainTextEdit* messageText_ = nullptr;
    QPushButton* sendMessageButton_ = nullptr;
    QGroupBox* ackGroup_ = nullptr;
    // One row per aircraft: the registration and its "ACK" column.
    QTreeWidget* ackList_ = nullptr;
    QGroupBox* historyGroup_ = nullptr;
    QPlainTextEdit* historyText_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QWidget* statusPanel_ = nullptr;
};

}  // namespace orvane
