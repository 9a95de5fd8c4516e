#pragma once
// The broadcast-channel window: one text to several aircraft at once, with their
// acknowledgements. It has no MQTT client of its own: its Connect puts the main
// window's link into linkMode 2, in which the main window subscribes every listed
// aircraft's "/B" and "/Z" topics and hands their messages to handleMessage.
// The main window fills its aircraft list `aircraftList` and its acknowledgement
// list `ackList`. At every show it lists the current UTC day's broadcast texts
// recorded in ETL.ETL_MQTT_MESSAGE.

#include <QDateTime>
#include <QDialog>
#include <functional>

#include "Database.h"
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

class MainWindow;

class BroadcastWindow : public QDialog {
    Q_OBJECT
public:
    explicit BroadcastWindow(MainWindow& main, QWidget* parent = nullptr);

    // Colour of the status text: black after a reset, green online, red offline.
    PanelColour statusColour = PanelColour::Black;

    QLabel* titleLabel = nullptr;
    QGroupBox* aircraftGroup = nullptr;
    // Registrations: checkable items, enabled while the aircraft's box is linked.
    QListWidget* aircraftList = nullptr;
    QGroupBox* messageGroup = nullptr;
    QToolButton* connectButton = nullptr;
    QPlainTextEdit* messageText = nullptr;
    QPushButton* sendMessageButton = nullptr;
    QGroupBox* ackGroup = nullptr;
    // One row per aircraft: the registration and its "ACK" column.
    QTreeWidget* ackList = nullptr;
    QGroupBox* historyGroup = nullptr;
    QPlainTextEdit* historyText = nullptr;
    QStatusBar* statusBar = nullptr;
    Query historyQuery;

    // An unchecked, enabled item for `registration` at the end of aircraftList.
    void addAircraftItem(const QString& registration);
    // A row for `registration` at the end of ackList, its "ACK" column empty.
    void addAckRow(const QString& registration);
    // Buttons and status text after the main window's link state.
    void showLinkStatus();
    // A message of a "/B" or "/Z" topic, its payload decoded from UTF-8.
    void handleMessage(const QString& topic, const QString& text);
    void resetBroadcast();
    void markAck(const QString& registration);
    static void scrollToEnd(QPlainTextEdit* memo);
    // The current date and time in UTC, from the system clock (tests may set it).
    QDateTime utcNow() const;
    void setUtcClock(std::function<QDateTime()> clock) { utcClock_ = std::move(clock); }

    // The status panel's text.
    QString statusText() const;

public slots:
    void onConnectClicked();
    void onSendClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing the window passes here (its close button, Esc, close()).
    void done(int result) override;

private:
    void refreshOnShow();
    void endLink();
    void setStatus(PanelColour colour, const QString& text);
    // The item of aircraftList for `registration` (whole, any case), or null.
    QListWidgetItem* aircraftItem(const QString& registration) const;

    MainWindow& main_;
    QWidget* statusPanel_ = nullptr;
    std::function<QDateTime()> utcClock_;
};

}  // namespace orvane
