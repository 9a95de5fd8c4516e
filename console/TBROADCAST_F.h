#pragma once
// The broadcast-channel window: one text to several aircraft at once, with their
// acknowledgements. It has no MQTT client of its own: its Connect puts the main
// window's link into LinkMode 2, in which the main window subscribes every listed
// aircraft's "/B" and "/Z" topics and hands their messages to BROADCAST_RECEIVED.
// The main window fills its aircraft list `clb_aircraft` and its acknowledgement
// list `list_ack`. At every show it lists the current UTC day's broadcast texts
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

class TPRINCIPALE;

class TBROADCAST_F : public QDialog {
    Q_OBJECT
public:
    explicit TBROADCAST_F(TPRINCIPALE& main, QWidget* parent = nullptr);

    // Colour of the status text: black after a reset, green online, red offline.
    PanelColour BroadcastStatusColor = PanelColour::Black;

    QLabel* p_title = nullptr;
    QGroupBox* gb_aero = nullptr;
    // Registrations: checkable items, enabled while the aircraft's box is linked.
    QListWidget* clb_aircraft = nullptr;
    QGroupBox* gb_message = nullptr;
    QToolButton* sbt_connect = nullptr;
    QPlainTextEdit* e_message = nullptr;
    QPushButton* bb_send_message = nullptr;
    QGroupBox* gb_ack = nullptr;
    // One row per aircraft: the registration and its "ACK" column.
    QTreeWidget* list_ack = nullptr;
    QGroupBox* qr_history = nullptr;
    QPlainTextEdit* m_history = nullptr;
    QStatusBar* sb1 = nullptr;
    Query q_get_history_message;

    // An unchecked, enabled item for `registration` at the end of clb_aircraft.
    void addAircraftItem(const QString& registration);
    // A row for `registration` at the end of list_ack, its "ACK" column empty.
    void ADD_ACK_ROW(const QString& registration);
    // Buttons and status text after the main window's link state.
    void BROADCAST_STATUS();
    // A message of a "/B" or "/Z" topic, its payload decoded from UTF-8.
    void BROADCAST_RECEIVED(const QString& topic, const QString& text);
    void RESET_BROADCAST();
    void MARK_ACK(const QString& registration);
    static void SCROLL_TO_END(QPlainTextEdit* memo);
    // The current date and time in UTC, from the system clock (tests may set it).
    QDateTime utc_now() const;
    void setUtcClock(std::function<QDateTime()> clock) { utcClock_ = std::move(clock); }

    // The status panel's text.
    QString statusText() const;

public slots:
    void sbt_connectClick();
    void bb_send_messageClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing the window passes here (its close button, Esc, close()).
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void setStatus(PanelColour colour, const QString& text);
    // The item of clb_aircraft for `registration` (whole, any case), or null.
    QListWidgetItem* aircraftItem(const QString& registration) const;

    TPRINCIPALE& main_;
    QWidget* statusPanel_ = nullptr;
    std::function<QDateTime()> utcClock_;
};

}  // namespace orvane
