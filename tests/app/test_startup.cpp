// The start-up as a whole: a refused or cancelled login ends the program before
// any working window or user-database connection exists; a missing settings
// file gives one clear message.

#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

#include "DemoData.h"
#include "Fixture.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "SplashWindow.h"
#include "Startup.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

class StartupTest : public QObject {
    Q_OBJECT

    DataFolder data_;
    QString settingsPath_;

private slots:
    void initTestCase() {
        Database& central = data_.createCentral();
        demo::insertLogin(central, QStringLiteral("pilot"), QStringLiteral("secret"), 2,
                          QStringLiteral("CF"), QStringLiteral("localhost"), QStringLiteral("1"),
                          QStringLiteral("DB_USER"));
        central.close();
        data_.createUser(QStringLiteral("DB_USER")).close();
        settingsPath_ = data_.path() + QStringLiteral("/orvane.ini");
        data_.settings().save(settingsPath_);
    }

    void cleanup() { qunsetenv("ORVANE_SETTINGS"); }

    void cancelEndsBeforeAnyWorkingWindow() {
        qputenv("ORVANE_SETTINGS", settingsPath_.toLocal8Bit());
        BoxRecorder boxes;
        Startup startup(*qApp);
        bool loginShown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (startup.loginDialog && startup.loginDialog->isVisible()) {
                loginShown = true;
                // The splash stays over the login window.
                QVERIFY(startup.splashWindow && startup.splashWindow->isVisible());
                ui(*startup.loginDialog).cancelButton->click();
            }
        });
        poll.start(20);
        QCOMPARE(startup.run(), 0);
        poll.stop();

        QVERIFY(loginShown);
        QVERIFY(!startup.login.accepted);
        QVERIFY(!startup.mainWindow);
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<MainWindow*>(w));
        // The splash is not freed without a login; it goes with the program.
        QVERIFY(startup.splashWindow);
        // No connection to a user database was ever made.
        for (const QString& name : QSqlDatabase::connectionNames())
            QVERIFY2(!name.startsWith(QStringLiteral("userDatabase#")), qPrintable(name));
        QCOMPARE(boxes.boxes.size(), 0);
    }

    void missingSettingsFileIsExplained() {
        const QString missing = data_.path() + QStringLiteral("/none/orvane.ini");
        qputenv("ORVANE_SETTINGS", missing.toLocal8Bit());
        BoxRecorder boxes;
        Startup startup(*qApp);
        QCOMPARE(startup.run(), 1);
        QVERIFY(!startup.loginDialog);
        QCOMPARE(boxes.boxes.size(), 1);
        QVERIFY(boxes.boxes[0].text.contains(missing));
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("--write-settings")));
    }
};

ORVANE_REGISTER_TEST(StartupTest)
#include "test_startup.moc"
