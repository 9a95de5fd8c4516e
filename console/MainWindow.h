#pragma once
// The main window: telemetry grid, status bar, message log, the three cockpit
// pages, the aircraft picker with the Connect/Replay/Chart/Disconnect buttons,
// the outgoing text and the menu. It is the hub the other windows reach: the
// user's database connection `userDatabase`, the aircraft picker `aircraftPicker` and its list
// query `aircraftQuery`, the MQTT client `mqttClient`, the decoding state and core.
//
// Its behaviour is spread by concern over MainWindow*.cpp: creation, layout and
// first show here, the window states in TPRINCIPALE_states.cpp, the live link in
// TPRINCIPALE_link.cpp.

#include <QLocale>
#include <QMainWindow>
#include <QTime>
#include <deque>
#include <memory>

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
class BroadcastWindow;
class TelemetryGrid;
class TelemetryStatusBar;
struct LoginValues;

// The other working windows, as far as the main window touches them.
struct WorkingWindows {
    BroadcastWindow* broadcast = nullptr;     // broadcastWindow: its two aircraft lists
    QComboBox* alarmRegistrations = nullptr;  // alarmLimitsDialog.aircraftPicker
    QDialog* aircraftManager = nullptr;       // aircraftManagerDialog, shown modally from the menu
    QDialog* alarmManager = nullptr;          // alarmLimitsDialog, shown modally from the menu
    QWidget* replayControls = nullptr;        // replayControls
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const Settings& settings, const LoginValues& login, const QLocale& locale,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The windows created after this one; set before the window is first shown.
    void attachWindows(const WorkingWindows& windows);
    const WorkingWindows& windows() const { return windows_; }

    // --- Shared values ------------------------------------------------------------
    TelemetryState state;
    QString clientIdPrefix;
    int32_t linkMode = 0;  // 0 nothing routed, 1 one aircraft's telemetry, 2 broadcast
    bool replayControlsToggle = false;
    const Settings& settings() const { return settings_; }
    const QLocale& locale() const { return locale_; }

    // --- Data -------------------------------------------------------------------
    Database userDatabase;     // the user's database
    Database centralDatabase;  // the central database (ground elevations)
    Query aircraftQuery;

    // --- Decoding -----------------------------------------------------------------
    TelemetryDecoder& decoder() { return *decoder_; }
    ConsoleView& view() { return *view_; }

    // --- Controls -------------------------------------------------------------------
    QGroupBox* connectionGroup = nullptr;  // "Connection Parameters"
    QGroupBox* cockpitGroup = nullptr;     // "Virtual Cockpit"
    QGroupBox* gaugeGroup = nullptr;       // gauges
    QGroupBox* telemetryGroup = nullptr;   // "Telemetry Values"
    QGroupBox* mapGroup = nullptr;         // "Map"
    QLabel* pickAircraftLabel = nullptr;
    QComboBox* aircraftPicker = nullptr;
    QPushButton* connectButton = nullptr;
    QPushButton* replayButton = nullptr;
    QPushButton* chartButton = nullptr;
    QPushButton* disconnectButton = nullptr;
    QPushButton* replayControlsButton = nullptr;
    QPushButton* sendButton = nullptr;
    MessageLog* messageLog = nullptr;
    QPlainTextEdit* outgoingText = nullptr;
    QCheckBox* debugEchoCheck = nullptr;
    TelemetryGrid* telemetryGrid = nullptr;
    TelemetryStatusBar* statusBar = nullptr;
    QProgressBar* chartProgress = nullptr;
    QWebEngineView* mapView = nullptr;      // map
    QWebEngineView* sixPackView = nullptr;  // six-pack
    QWebEngineView* gaugeView = nullptr;    // gauges
    ScriptGate* mapPage = nullptr;
    ScriptGate* sixPackPage = nullptr;
    ScriptGate* gaugePage = nullptr;
    QAction* manageAircraftAction = nullptr;     // "&Manage aircraft"
    QAction* manageAlarmLimitsAction = nullptr;  // "&Manage Alarm Parameters"

    // The MQTT client; made by the live link.
    MqttClient* mqttClient = nullptr;

    // --- Procedures ------------------------------------------------------------------
    // Refills the four aircraft lists from aircraftQuery and leaves the query open.
    void reloadAircraftLists();
    // Window states.
    void enterConnectedState();
    void enterReplayState();
    void enterChartState();
    void enterIdleState();
    void resetTracking();
    // Live link: requests the broker connection with a fresh client identifier.
    void connectBroker();
    // The client identifier of a connection requested at `time`: the prefix, then
    // the hour, the second and the millisecond, each without leading zeros.
    static QString clientIdentifier(const QString& prefix, const QTime& time);

    // True once the first show has run (whatever its outcome).
    bool firstShowDone() const { return firstShowDone_; }

public slots:
    // Live link.
    void onConnectClicked();
    void onDisconnectClicked();
    void onSendClicked();
    // The MQTT client's two events.
    void onLinkStatusChanged(bool connected, orvane::MqttClient::Status status);
    void onMessageReceived(quint16 packetId, const QString& topic, const QByteArray& payload);
    // Replay and chart of a recorded flight.
    void onReplayClicked();
    void onChartClicked();
    // "Show/Hide Replay Ctrl".
    void onReplayControlsClicked();
    // Menu entries.
    void onManageAircraftTriggered();
    void onManageAlarmLimitsTriggered();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createParts();
    void firstShow();
    void onKeyReleased(int key, Qt::KeyboardModifiers modifiers);
    void buildLayout();
    void loadPages();
    void emptyAircraftLists();
    void addAircraft(const QString& registration);
    void finishAircraftLists();
    void placeProgressBar();
    // Live link: the client, and Enter in the outgoing text (true: key consumed).
    void createLink();
    bool onOutgoingTextKeyPressed(QKeyEvent* event);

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
    bool firstShowDone_ = false;
    const QEvent* handledKeyRelease_ = nullptr;
    // Received messages not yet handed on, oldest first, and whether a handler
    // further down the stack is handing them on (see onMessageReceived).
    std::deque<std::pair<QString, QByteArray>> pendingMessages_;
    bool routingMessages_ = false;
};

}  // namespace orvane
