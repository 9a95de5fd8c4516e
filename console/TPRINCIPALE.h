#pragma once
// The main window: telemetry grid, status bar, message log, the three cockpit
// pages, the aircraft picker with the Connect/Replay/Chart/Disconnect buttons,
// the outgoing text and the menu. It is the hub the other windows reach: the
// user's database connection `cn1`, the aircraft picker `etopic` and its list
// query `q_read_aero`, the MQTT client `mqc`, the decoding state and core.
//
// Its behaviour is spread by concern over TPRINCIPALE*.cpp: creation, layout and
// first show here, the window states in TPRINCIPALE_states.cpp, the live link in
// TPRINCIPALE_link.cpp.

#include <QLocale>
#include <QMainWindow>
#include <QTime>
#include <deque>
#include <memory>
#include <vector>

#include "AircraftListHolder.h"
#include "ConsoleView.h"
#include "Database.h"
#include "MqttClient.h"
#include "Settings.h"
#include "TelemetryDecoder.h"
#include "TelemetryState.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWebEngineView;

namespace orvane {

class MessageLog;
class ScriptGate;
class TBROADCAST_F;
class TelemetryGrid;
class TelemetryStatusBar;
struct LoginValues;

// The other working windows, as far as the main window touches them.
struct WorkingWindows {
    TBROADCAST_F* broadcast = nullptr;  // BROADCAST_F: its two aircraft lists
    // The other windows that list aircraft (the alarm limits' picker, the aircraft
    // manager's grid): each gets the registrations after every reload.
    std::vector<AircraftListHolder*> aircraftListHolders;
    QDialog* aircraftManager = nullptr;  // shown modally from the menu
    QDialog* alarmManager = nullptr;     // shown modally from the menu
    QWidget* replayControls = nullptr;   // VCR_F
};

class TPRINCIPALE : public QMainWindow {
    Q_OBJECT
public:
    TPRINCIPALE(const Settings& settings, const LoginValues& login, const QLocale& locale,
                QWidget* parent = nullptr);
    ~TPRINCIPALE() override;

    // The windows created after this one; set before the window is first shown.
    void attachWindows(const WorkingWindows& windows);
    const WorkingWindows& windows() const { return windows_; }

    // --- Shared values ------------------------------------------------------------
    TelemetryState state;
    QString ClientIdPrefix;
    int32_t LinkMode = 0;  // 0 nothing routed, 1 one aircraft's telemetry, 2 broadcast
    bool VcrToggle = false;
    const Settings& settings() const { return settings_; }
    const QLocale& locale() const { return locale_; }

    // --- Data -------------------------------------------------------------------
    Database cn1;         // the user's database
    Database cn_tarvik1;  // the central database (ground elevations)
    Query q_read_aero;

    // --- Decoding -----------------------------------------------------------------
    TelemetryDecoder& decoder() { return *decoder_; }
    ConsoleView& view() { return *view_; }

    // --- Controls -------------------------------------------------------------------
    QGroupBox* rGroupBox1 = nullptr;  // "Connection Parameters"
    QGroupBox* rGroupBox2 = nullptr;  // "Virtual Cockpit"
    QGroupBox* rGroupBox3 = nullptr;  // gauges
    QGroupBox* rGroupBox5 = nullptr;  // "Telemetry Values"
    QGroupBox* s = nullptr;           // "Map"
    QLabel* Label1 = nullptr;
    QComboBox* etopic = nullptr;
    QPushButton* bt_connect = nullptr;
    QPushButton* bt_replay = nullptr;
    QPushButton* bt_chart = nullptr;
    QPushButton* bt_disconnect = nullptr;
    QPushButton* bt_vcr = nullptr;
    QPushButton* bt_send = nullptr;
    MessageLog* r = nullptr;
    QPlainTextEdit* memo_send = nullptr;
    QCheckBox* cb_server = nullptr;
    TelemetryGrid* sg = nullptr;
    TelemetryStatusBar* sb1 = nullptr;
    QProgressBar* pb2 = nullptr;
    QWebEngineView* wb1 = nullptr;  // map
    QWebEngineView* wb2 = nullptr;  // six-pack
    QWebEngineView* wb3 = nullptr;  // gauges
    ScriptGate* FScriptGate = nullptr;
    ScriptGate* FScriptGate2 = nullptr;
    ScriptGate* FScriptGate3 = nullptr;
    QAction* ListALarmEvent1 = nullptr;         // "&Manage aircraft"
    QAction* ManageAlarmParameters1 = nullptr;  // "&Manage Alarm Parameters"

    // The MQTT client; made by the live link.
    MqttClient* mqc = nullptr;

    // --- Procedures ------------------------------------------------------------------
    // Refills the four aircraft lists from q_read_aero and leaves the query open.
    void LOAD_AIRCRAFT();
    // Window states.
    void AFTER_CONNECT();
    void AFTER_REPLAY();
    void AFTER_CHART();
    void AFTER_DISCONNECT();
    void reset_tracking();
    // Live link: requests the broker connection with a fresh client identifier.
    void connect_broker();
    // The client identifier of a connection requested at `time`: the prefix, then
    // the hour, the second and the millisecond, each without leading zeros.
    static QString clientIdentifier(const QString& prefix, const QTime& time);

    // True once the first show has run (whatever its outcome).
    bool firstShowDone() const { return firstShowDone_; }

public slots:
    // Live link.
    void bt_connectClick();
    void bt_disconnectClick();
    void bt_sendClick();
    // The MQTT client's two events.
    void mqcConnectedStatusChanged(bool connected, orvane::MqttClient::Status status);
    void mqcPublishReceivedEx(quint16 packetId, const QString& topic, const QByteArray& payload);
    // Replay and chart of a recorded flight.
    void bt_replayClick();
    void bt_chartClick();
    // "Show/Hide Replay Ctrl".
    void bt_vcrClick();
    // Menu entries.
    void ListALarmEvent1Click();
    void ManageAlarmParameters1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void buildLayout();
    void loadPages();
    void emptyAircraftLists();
    void addAircraft(const QString& registration);
    void finishAircraftLists();
    void placeProgressBar();
    // Live link: the client, and Enter in the outgoing text (true: key consumed).
    void createLink();
    bool memo_sendKeyDown(QKeyEvent* event);

    const Settings& settings_;
    const LoginValues& login_;
    QLocale locale_;
    WorkingWindows windows_;
    std::unique_ptr<AlarmLimitSource> alarmLimits_;
    std::unique_ptr<ElevationTable> elevationTable_;
    std::unique_ptr<HttpGetter> elevationHttp_;
    std::unique_ptr<HttpGetter> elevationReplies_;
    std::unique_ptr<ConsoleView> view_;
    std::unique_ptr<TelemetryDecoder> decoder_;
    QString pickerText_;
    QStringList listedAircraft_;
    bool firstShowDone_ = false;
    const QEvent* handledKeyRelease_ = nullptr;
    // Received messages not yet handed on, oldest first, and whether a handler
    // further down the stack is handing them on (see mqcPublishReceivedEx).
    std::deque<std::pair<QString, QByteArray>> pendingMessages_;
    bool routingMessages_ = false;
};

}  // namespace orvane
