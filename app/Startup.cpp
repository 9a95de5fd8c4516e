#include "Startup.h"

#include <QApplication>

#include "AircraftManagerDialog.h"
#include "AlarmLimitsDialog.h"
#include "BroadcastWindow.h"
#include "FlightChartWindow.h"
#include "FlightSearchDialog.h"
#include "FlightSelectionDialog.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "ReplayController.h"
#include "ReplayControls.h"
#include "SplashWindow.h"
#include "Style.h"

namespace orvane {

Startup::Startup(QApplication& app) : locale(QLocale::system()), app_(app) {}

Startup::~Startup() {
    // The windows go in the reverse order of their creation, the main window last.
    flightChartWindow.reset();
    flightSelectionDialog.reset();
    replayControls.reset();
    alarmLimitsDialog.reset();
    aircraftManagerDialog.reset();
    flightSearchDialog.reset();
    broadcastWindow.reset();
    mainWindow.reset();
    loginDialog.reset();
    splashWindow.reset();
}

int Startup::run() {
    // The look, before the first window.
    applyStyle(app_);
    // The installation settings; without them there is nothing to log in to. Read
    // before the splash, which would stand over the message.
    try {
        settings = Settings::load(Settings::defaultPath());
    } catch (const SettingsError& e) {
        MessageBox::show(BoxKind::Error, QStringLiteral("Orvane is not set up yet"), e.message());
        return 1;
    }
    // The splash, shown until the working windows exist.
    splashWindow = std::make_unique<SplashWindow>();
    splashWindow->show();
    // The application's name, "Orvane", from here on.
    QApplication::setApplicationName(QStringLiteral("Orvane"));

    // The login, modally.
    loginDialog = std::make_unique<LoginDialog>(settings, login);
    loginDialog->exec();
    // Without an accepted login the program ends here.
    if (!login.accepted) return 0;

    createWorkingWindows();

    // Opaque again; the loop shows the main window and runs until it closes.
    mainWindow->setWindowOpacity(1.0);
    mainWindow->show();
    return app_.exec();
}

void Startup::createWorkingWindows() {
    // The main window first, then the windows that use its link, databases and
    // controllers, in their fixed order.
    mainWindow = std::make_unique<MainWindow>(settings, login, locale);
    broadcastWindow = std::make_unique<BroadcastWindow>(
        mainWindow->link(), mainWindow->userDatabase(), mainWindow->locale());
    flightSearchDialog = std::make_unique<FlightSearchDialog>(
        mainWindow->userDatabase(), [w = mainWindow.get()] { return w->aircraftText(); });
    aircraftManagerDialog = std::make_unique<AircraftManagerDialog>(
        mainWindow->userDatabase(), [this] { mainWindow->reloadAircraftLists(); });
    alarmLimitsDialog = std::make_unique<AlarmLimitsDialog>(mainWindow->userDatabase(), locale);
    replayControls = std::make_unique<ReplayControls>(mainWindow->replay());
    mainWindow->addAircraftListHolder(broadcastWindow.get());
    mainWindow->addAircraftListHolder(alarmLimitsDialog.get());
    mainWindow->addAircraftListHolder(aircraftManagerDialog.get());
    WorkingWindows links;
    links.aircraftManager = aircraftManagerDialog.get();
    links.alarmManager = alarmLimitsDialog.get();
    links.replayControls = replayControls.get();
    mainWindow->attachWindows(links);
    // Fully transparent while the remaining windows are made.
    mainWindow->setWindowOpacity(0.0);
    // Window messages pending so far run once.
    QCoreApplication::processEvents();
    // The flight selection, which runs the flight search, and the chart window:
    // the replay and the chart preparation drive both.
    flightSelectionDialog = std::make_unique<FlightSelectionDialog>(
        mainWindow->userDatabase(), [w = mainWindow.get()] { return w->aircraftText(); });
    flightSelectionDialog->attachSearch(*flightSearchDialog);
    flightChartWindow = std::make_unique<FlightChartWindow>(mainWindow->locale());
    links.flightSelection = flightSelectionDialog.get();
    links.flightChart = flightChartWindow.get();
    mainWindow->attachWindows(links);
    // Closing the main window ends the program, whichever other windows are open.
    for (QWidget* w : std::initializer_list<QWidget*>{
             broadcastWindow.get(), flightSearchDialog.get(), aircraftManagerDialog.get(),
             alarmLimitsDialog.get(), replayControls.get(), flightSelectionDialog.get(),
             flightChartWindow.get()}) {
        w->setAttribute(Qt::WA_QuitOnClose, false);
    }
    // The splash goes for good.
    if (splashWindow) {
        splashWindow->hide();
        splashWindow->close();
        splashWindow.reset();
    }
}

int runProgram(QApplication& app) {
    Startup startup(app);
    return startup.run();
}

}  // namespace orvane
