#pragma once
// The main window: telemetry grid, status bar, message log, the three cockpit
// pages, the aircraft picker with the Connect/Replay/Chart/Disconnect buttons,
// the outgoing text and the menu. It holds the user's and the central database
// and the list of aircraft; the work its buttons start is done by the controllers
// beside it (the link, the decoding core, the replay, the chart preparation),
// which reach the widgets only through the window's view interfaces.
//
// Its behaviour is spread by concern over MainWindow*.cpp: creation, layout, first
// show and the aircraft lists here, the window states with the Replay and Chart
// buttons in MainWindowStates.cpp, the live link in MainWindowLink.cpp.

#include <QLocale>
#include <QMainWindow>
#include <memory>
#include <vector>

#include "AircraftListHolder.h"
#include "ConsoleView.h"
#include "Database.h"
#include "LinkController.h"
#include "RecordedFlightScreen.h"
#include "ReplayWindows.h"
#include "Settings.h"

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

class ChartController;
class FlightChart;
class MessageLog;
class ReplayController;
class ScriptGate;
class TelemetryController;
class TelemetryDecoder;
class TelemetryGrid;
class TelemetryStatusBar;
struct LoginValues;
struct TelemetryState;

// The windows the main window opens from its menu, its replay-controls button and
// its Replay button.
struct WorkingWindows {
    QDialog* aircraftManager = nullptr;        // shown modally from the menu
    QDialog* alarmManager = nullptr;           // shown modally from the menu
    ReplayPanel* replayControls = nullptr;     // shown and hidden by its button
    FlightChooser* flightSelection = nullptr;  // run modally by Replay and Chart
    FlightChart* flightChart = nullptr;        // run modally by Chart
};

class MainWindow : public QMainWindow, private RecordedFlightScreen {
    Q_OBJECT
public:
    MainWindow(const Settings& settings, const LoginValues& login, const QLocale& locale,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The windows created after this one; set before the window is first shown. The
    // replay and the chart preparation drive them.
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
    // Reads the listed aircraft once and hands them to the picker (which keeps the
    // text it shows) and to every holder, in order, none selected afterwards.
    void reloadAircraftLists();
    // The text of the aircraft picker.
    QString aircraftText() const override;

    // --- The controllers beside the window -------------------------------------------
    LinkController& link() { return *link_; }
    TelemetryController& telemetry() { return *telemetry_; }
    // What the replay controls act on.
    ReplayController& replay() { return *replay_; }

    // --- Window states ---------------------------------------------------------------
    void enterConnectedState();
    void enterReplayState() override;
    void enterChartState() override;
    void enterIdleState() override;
    // Clears the take-off and landing tracking.
    void resetTracking();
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
    // Live link: the link and its events.
    void createLink();
    // Notes in the log that received messages were dropped unread: pushed out of
    // the queue, or larger than a message may be.
    void onMessagesDropped(qint64 count);
    void onMessagesRefused(qint64 count, const QString& lastTopic, qint64 lastBytes,
                           qint64 limitBytes);
    // Enter in the outgoing text; true when the key was used.
    bool onOutgoingTextKeyPressed(QKeyEvent* event);
    TelemetryDecoder& decoder();
    ConsoleView& view() { return *view_; }

    // What the replay and the chart preparation ask of the window.
    void clearTelemetryValues() override;
    void setReplayControlsButtonVisible(bool visible) override;
    void showChartProgress(int maximum) override;
    void hideChartProgress() override;

    const Settings& settings_;
    const LoginValues& login_;
    // What keeps the cockpit pages from being shown; empty when nothing does.
    QString pagesProblem_;
    QLocale locale_;
    WorkingWindows windows_;
    std::vector<AircraftListHolder*> aircraftListHolders_;

    Database userDatabase_;
    Database centralDatabase_;
    Query aircraftQuery_;
    std::unique_ptr<TelemetryController> telemetry_;
    // The decoding core's state, which the grid and the status bar draw.
    TelemetryState& state_;
    LinkController* link_ = nullptr;
    std::unique_ptr<ReplayController> replay_;
    std::unique_ptr<ChartController> chart_;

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

    std::unique_ptr<ConsoleView> view_;
    bool firstShowDone_ = false;
    const QEvent* handledKeyRelease_ = nullptr;
};

}  // namespace orvane
