/*
 * Helpers shared by the window tests: each control is fetched by object name and a missing one
 * aborts the run, a DataFolder builds SQLite central and user databases in a temporary directory
 * and owns the connections it hands out, `when` polls a condition from the event loop, and
 * `workingWindows` builds the start-up's windows after a login marked as accepted. The DataFolder
 * must outlive every Database reference it returned. Those references stay valid as more are
 * created, because the vector holds unique_ptrs and moving them leaves the Database objects where
 * they are.
 */
#include "Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "BroadcastWindow.h"
#include "DatabaseSetup.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "MessageLog.h"
#include "Startup.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

namespace orvane::tests {

namespace {

// findChild searches all descendants, not just direct children. qFatal ends the whole test process
// instead of returning null, so callers dereference the result without checking it.
template <typename T>
T* control(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("%s has no %s", qPrintable(window.objectName()), name);
    return found;
}

}  // namespace

MainWindowControls ui(MainWindow& w) {
    // Aggregate initialisation: the order of these lookups must match the field order of
    // MainWindowControls.
    return {control<QComboBox>(w, "aircraftPicker"),
            control<QPushButton>(w, "connectButton"),
            control<QPushButton>(w, "replayButton"),
            control<QPushButton>(w, "chartButton"),
            control<QPushButton>(w, "disconnectButton"),
            control<QPushButton>(w, "replayControlsButton"),
            control<QPushButton>(w, "sendButton"),
            control<MessageLog>(w, "messageLog"),
            control<QPlainTextEdit>(w, "outgoingText"),
            control<QCheckBox>(w, "debugEchoCheck"),
            control<TelemetryGrid>(w, "telemetryGrid"),
            control<TelemetryStatusBar>(w, "statusBar"),
            control<QProgressBar>(w, "chartProgress")};
}

BroadcastWindowControls ui(BroadcastWindow& w) {
    return {control<QListWidget>(w, "aircraftList"),   control<QToolButton>(w, "connectButton"),
            control<QPlainTextEdit>(w, "messageText"), control<QPushButton>(w, "sendMessageButton"),
            control<QTreeWidget>(w, "ackList"),        control<QPlainTextEdit>(w, "historyText")};
}

LoginDialogControls ui(LoginDialog& w) {
    return {control<QLineEdit>(w, "userEdit"), control<QLineEdit>(w, "passwordEdit"),
            control<QPushButton>(w, "loginButton"), control<QPushButton>(w, "cancelButton")};
}

// The temporary directory and every database in it go away with this object; without a directory
// nothing else can work, so creation failure is fatal.
DataFolder::DataFolder() {
    if (!dir_.isValid()) qFatal("no temporary folder");
}

// The database file is made first, then a connection with parameters pointing at that file is
// opened and kept in connections_.
Database& DataFolder::createCentral() {
    const QString name = QString::fromLatin1(Settings::kCentralDatabase);
    dbsetup::createSqliteDatabase(path(), name, dbsetup::Kind::Central, true);
    connections_.push_back(std::make_unique<Database>(QStringLiteral("test-central")));
    connections_.back()->setParams(dbsetup::sqliteParams(path(), name));
    return *connections_.back();
}

Database& DataFolder::createUser(const QString& name) {
    dbsetup::createSqliteDatabase(path(), name, dbsetup::Kind::User, true);
    connections_.push_back(std::make_unique<Database>(QStringLiteral("test-user")));
    connections_.back()->setParams(dbsetup::sqliteParams(path(), name));
    return *connections_.back();
}

// Default settings rooted at this folder, with the central password replaced by the fixed test
// value.
Settings DataFolder::settings() const {
    Settings s = Settings::defaults(path());
    s.centralPassword = QStringLiteral("central-secret");
    return s;
}

// The timer has no parent and deletes itself only once `ready` holds; if it never holds, polling
// goes on for the rest of the run.
void when(std::function<bool()> ready, std::function<void()> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, action] {
        if (!ready()) return;
        // Stopped before `action` runs: if the action opens a modal window, its nested event loop
        // would otherwise fire the timer again and repeat the action.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

// Fills the login as the login dialog would after an accepted OK, so createWorkingWindows opens
// the user database `database` without showing any dialog.
std::unique_ptr<Startup> workingWindows(const Settings& settings, const QString& database) {
    auto startup = std::make_unique<Startup>(*qApp);
    startup->settings = settings;
    startup->login.accepted = true;
    startup->login.user = QStringLiteral("pilot");
    startup->login.password = QStringLiteral("user-secret");
    startup->login.host = QStringLiteral("localhost");
    startup->login.port = QStringLiteral("50000");
    startup->login.database = database;
    startup->createWorkingWindows();
    return startup;
}

void addRegistrationWidthRows(const char* shown) {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>(shown);
    QTest::addColumn<bool>("written");
    QTest::newRow("ten characters") << "I-ABCDEFGH"
                                    << "I-ABCDEFGH" << true;
    QTest::newRow("eleven: the eleventh never enters") << "I-ABCDEFGHI"
                                                       << "I-ABCDEFGH" << true;
    // U+00C8 takes two bytes in UTF-8, so this text is ten characters but eleven bytes: the field
    // lets it in, but the database does not take it.
    QTest::newRow("ten characters, eleven bytes") << "I-ABCDEFG\u00c8"
                                                  << "I-ABCDEFG\u00c8" << false;
}

}  // namespace orvane::tests
