#pragma once
// The main window: telemetry grid, status bar, message log, the three cockpit
// pages, the aircraft picker with the Connect/Replay/Chart/Disconnect buttons,
// the outgoing text and the menu. It holds the user's and the central database,
// the list of aircraft, the live link and the decoding state and core; the other
// windows reach them through its methods.
//
// Its behaviour is spread by concern over MainWindow*.cpp: creation, layout, first
// show and the aircraft lists here, the window states in MainWindowStates.cpp, the
// live link in MainWindowLink.cpp, the replay of a recorded flight in
// MainWindowReplay.cpp, chart preparation in MainWindowChart.cpp.

#include <QLocale>
#include <QMainWindow>
#include <memory>
#include <vector>

#include "AircraftListHolder.h"
#include "ConsoleView.h"
#include "Database.h"
#include "LinkController.h"
#include "ReplaySession.h"
#include "ReplayWindows.h"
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

class FlightChart;
class MessageLog;
class ScriptGate;
class TelemetryGrid;
class TelemetryStatusBar;
struct LoginValues;

// The windows the main window opens from its menu, its replay-controls button and
// its Replay button.
struct WorkingWindows {
    QDialog* aircraftManager = nullptr;        // shown modally from the menu
    QDialog* alarmManager = nullptr;           // shown modally from the menu
    ReplayPanel* replayControls = nullptr;     // shown and hidden by its button
    FlightChooser* flightSelection = nullptr;  // run modally by Replay and Chart
    FlightChart* flightChart = nullptr;        // run modally by Chart
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const Settings& settings, const LoginValues& login, const QLocale& locale,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The windows created after this one; set before the window is first shown.
    void attachWindows(const WorkingWindows& windows);
    const WorkingWindows& attachedWindows() const { return windows_; }
    // `holder` is handed the aircraft list at the first show and after every
    // reload, after the picker; it must outlive this window's use of it.
    void addAircraftListHolder(AircraftListHolder* holder);

    const Settings& settings() const { return settings_; }
    const QLocale& locale() const { return locale_; }

    // --- Data -------------------------------------------------------------------
    Database& userDatabase() { return userDatabase_; }
    Database& centralDatabase() { return centralDatabase_; }
    // The aircraft list's query: open on its last row after a reload.
    Query& aircraftQuery() { return aircraftQuery_; }
    // Reads the listed aircraft once and hands them to the picker (which keeps the
    // text it shows) and to every holder, in order, none selected afterwards.
    void reloadAircraftLists();
    // The text of the aircraft picker.
    QString aircraftText() const;

    // --- Link and decoding ---------------------------------------------------------
    LinkController& link() { return *link_; }
    TelemetryState& telemetryState() { return state_; }
    TelemetryDecoder& decoder() { return *decoder_; }
    ConsoleView& view() { return *view_; }

    // --- Replay ------------------------------------------------------------------------
    // What the replay controls write and the running replay reads between rows.
    ReplaySession& replaySession() { return replay_; }
    // True from the moment the row loop starts until the replay has ended.
    bool replayRunning() const { return replayRunning_; }

    // --- Window states ---------------------------------------------------------------
    void enterConnectedState();
    void enterReplayState();
    void enterChartState();
    void enterIdleState();
    // Clears the take-off and landing tracking.
    void resetTracking();
    // The chart-preparation progress bar over the top of the window.
    void setChartProgressVisible(bool visible);
    // True once the first show has run (whatever its outcome).
    bool firstShowDone() const { return firstShowDone_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Live link.
    void onConnectClicked();
    void onDisconnectClicked();
    void onSendClicked();
    void onLinkStatusChanged(bool connected, orvane::MqttClient::Status status);
    void onMessageReceived(orvane::LinkMode mode, const QString& topic, const QString& text);
    // Replay and chart of a recorded flight.
    void onReplayClicked();
    void onChartClicked();
    // "Show/Hide Replay Ctrl".
    void onReplayControlsClicked();
    // Menu entries.
    void onManageAircraftTriggered();
    void onManageAlarmLimitsTriggered();

private:
    void createParts();
    void firstShow();
    void onKeyReleased(int key, Qt::KeyboardModifiers modifiers);
    void buildLayout();
    void loadPages();
    void placeProgressBar();
    // Every registration of the aircraft query, read from its first row; with
    // `letEventsRun` window events run between rows. The query stays open.
    QStringList readAircraft(bool letEventsRun);
    void showAircraftList(const QStringList& registrations);
    // The Chart button's work: selection, chart series, chart window.
    void prepareChart();
    // Live link: the link and its events.
    void createLink();
    // Notes in the log what the operator should know about the link and the
    // elevation service: messages dropped unread, lookups paused.
    void onMessagesDropped(qint64 count);
    void onElevationLookupsPaused(bool timedOut, int tookMs, int pauseMs);
    // Enter in the outgoing text; true when the key was used.
    bool onOutgoingTextKeyPressed(QKeyEvent* event);
    // Replay: the steps of the Replay button, the row loop and the end.
    void replayFlight();
    void playRows(Query& rows, const QString& aircraft);
    void endReplay(Query& rows);

    const Settings& settings_;
    const LoginValues& login_;
    QLocale locale_;
    WorkingWindows windows_;
    std::vector<AircraftListHolder*> aircraftListHolders_;

    TelemetryState state_;
    Database userDatabase_;
    Database centralDatabase_;
    Query aircraftQuery_;
    LinkController* link_ = nullptr;
    ReplaySession replay_;
    bool replayRunning_ = false;
    bool closingDuringReplay_ = false;
    bool chartRunning_ = false;
    bool closingDuringChart_ = false;

    QGroupBox* connectionGroup_ = nullptr;
    QGroupBox* cockpitGroup_ = nullptr;
    QGroupBox* gaugeGroup_ = nullptr;
    QGroupBox* telemetryGroup_ = nullptr;
    QGroupBox* mapGroup_ = nullptr;
    QLabel* pickAircraftLabel_ = nullptr;
    QComboBox* aircraftPicker_ = nullptr;
    QPushButton* connectButton_ = nullptr;
    QPushButton* replayButton_ = nullptr;
    QPushButton* chartButton_ = nullptr;
    QPushButton* disconnectButton_ = nullptr;
    QPushButton* replayControlsButton_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    MessageLog* messageLog_ = nullptr;
    QPlainTextEdit* outgoingText_ = nullptr;
    QCheckBox* debugEchoCheck_ = nullptr;
    TelemetryGrid* telemetryGrid_ = nullptr;
    TelemetryStatusBar* statusBar_ = nullptr;
    QProgressBar* chartProgress_ = nullptr;
    QWebEngineView* mapView_ = nullptr;
    QWebEngineView* sixPackView_ = nullptr;
    QWebEngineView* gaugeView_ = nullptr;
    ScriptGate* mapPage_ = nullptr;
    ScriptGate* sixPackPage_ = nullptr;
    ScriptGate* gaugePage_ = nullptr;
    QAction* manageAircraftAction_ = nullptr;
    QAction* manageAlarmLimitsAction_ = nullptr;

    std::unique_ptr<AlarmLimitSource> alarmLimits_;
    std::unique_ptr<ElevationTable> elevationTable_;
    std::unique_ptr<HttpGetter> elevationHttp_;
    std::unique_ptr<HttpGetter> elevationReplies_;
    std::unique_ptr<ConsoleView> view_;
    std::unique_ptr<TelemetryDecoder> decoder_;
    bool firstShowDone_ = false;
    const QEvent* handledKeyRelease_ = nullptr;
};

}  // namespace orvane
