#pragma once
// Shared pieces of the start-up and main-window tests: a data folder holding real
// SQLite databases made by the schema library, settings that point at it, and a
// recorder for message boxes.

#include <QTemporaryDir>
#include <QVector>
#include <functional>
#include <memory>

#include "BoxRecorder.h"
#include "Database.h"
#include "Settings.h"
#include "TelemetryView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace orvane {
class BroadcastWindow;
class LoginDialog;
class MainWindow;
class MessageLog;
class Startup;
class TelemetryGrid;
class TelemetryStatusBar;
}  // namespace orvane

namespace orvane::tests {

class DataFolder {
public:
    DataFolder();
    QString path() const { return dir_.path(); }

    // Creates the central database DB_TARVIK / a user database and returns a
    // connection to it.
    Database& createCentral();
    Database& createUser(const QString& name);

    // Settings of an installation that keeps its databases here.
    Settings settings() const;

private:
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<Database>> connections_;
};

// Runs `action` once `ready` holds, checking every 10 ms from the event loop, so
// that it runs inside a modal window or a loop that handles window events.
void when(std::function<bool()> ready, std::function<void()> action);

// The controls of a window, found by their object names.
struct MainWindowControls {
    QComboBox* aircraftPicker;
    QPushButton* connectButton;
    QPushButton* replayButton;
    QPushButton* chartButton;
    QPushButton* disconnectButton;
    QPushButton* replayControlsButton;
    QPushButton* sendButton;
    MessageLog* messageLog;
    QPlainTextEdit* outgoingText;
    QCheckBox* debugEchoCheck;
    TelemetryGrid* telemetryGrid;
    TelemetryStatusBar* statusBar;
    QProgressBar* chartProgress;
};
MainWindowControls ui(MainWindow& window);

struct BroadcastWindowControls {
    QListWidget* aircraftList;
    QToolButton* connectButton;
    QPlainTextEdit* messageText;
    QPushButton* sendMessageButton;
    QTreeWidget* ackList;
    QPlainTextEdit* historyText;
};
BroadcastWindowControls ui(BroadcastWindow& window);

struct LoginDialogControls {
    QLineEdit* userEdit;
    QLineEdit* passwordEdit;
    QPushButton* loginButton;
    QPushButton* cancelButton;
};
LoginDialogControls ui(LoginDialog& window);

// The working windows as the start-up makes them after an accepted login whose
// user database is `database` (which need not exist).
std::unique_ptr<Startup> workingWindows(const Settings& settings, const QString& database);

// The registrations an operator may type into a field as wide as ANAAERO.MARCHE
// (10 characters): as the rows of a data table with the columns "typed", `shown`
// (what the field then holds) and "written" (whether the database takes it).
void addRegistrationWidthRows(const char* shown);

}  // namespace orvane::tests
