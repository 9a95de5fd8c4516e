#include "Startup.h"

#include <QApplication>

#include "AircraftManagerDialog.h"
#include "AlarmLimitsDialog.h"
#include "BroadcastWindow.h"
#include "FlightArchiveLinks.h"
#include "FlightChartWindow.h"
#include "FlightSearchDialog.h"
#include "FlightSelectionDialog.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "ReplayControls.h"
#include "SplashWindow.h"
#include "Style.h"

namespace orvane {

// The flight selection window as the main window's replay runs it.
class Startup::SelectionChooser : public FlightChooser {
public:
    explicit SelectionChooser(FlightSelectionDialog& dialog) : dialog_(dialog) {}
    void setActionCaption(const QString& caption) override { dialog_.setActionCaption(caption); }
    void chooseFlight(const QString& windowTitle) override {
        dialog_.setWindowTitle(windowTitle);
        dialog_.exec();
    }
    bool flightChosen() const override { return dialog_.flightChosen(); }
    QDateTime intervalStart() const override { return dialog_.intervalStart(); }
    QDateTime intervalEnd() const override { return dialog_.intervalEnd(); }
    Query& selectedMessages() override { return dialog_.selectedMessages(); }

private:
    FlightSelectionDialog& dialog_;
};

Startup::Startup(QApplication& app) : locale(QLocale::system()), app_(app) {}

Startup::~Startup() {
    // The windows go in the reverse order of their creation, the main window last.
    flightChartLink.reset();
    flightChartWindow.reset();
    flightChooser.reset();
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
    // 2. The look, before the first window.
    applyStyle(app_);
    // The installation settings; without them there is nothing to log in to. Read
    // before the splash, which would stand over the message.
    try {
        settings = Settings::load(Settings::defaultPath());
    } catch (const SettingsError& e) {
        MessageBox::show(BoxKind::Error, QStringLiteral("Orvane is not set up yet"), e.message());
        return 1;
    }
    // 3. The splash.
    splashWindow = std::make_unique<SplashWindow>();
    splashWindow->show();
    // 4.
    QApplication::setApplicationName(QStringLiteral("Orvane"));

    // 5. The login, modally.
    loginDialog = std::make_unique<LoginDialog>(settings, login);
    loginDialog->exec();
    // 6. Without an accepted login the program ends here.
    if (!login.accepted) return 0;

    createWorkingWindows();

    // 12. Opaque again; the loop shows the main window and runs until it closes.
    mainWindow->setWindowOpacity(1.0);
    mainWindow->show();
    return app_.exec();
}

void Startup::createWorkingWindows() {
    // 7.
    mainWindow = std::make_unique<MainWindow>(settings, login, locale);
    broadcastWindow = std::make_unique<BroadcastWindow>(
        mainWindow->link(), mainWindow->userDatabase(), mainWindow->locale());
    flightSearchDialog = std::make_unique<FlightSearchDialog>(
        mainWindow->userDatabase(), [w = mainWindow.get()] { return w->aircraftText(); });
    aircraftManagerDialog = std::make_unique<AircraftManagerDialog>(
        mainWindow->userDatabase(), [this] { mainWindow->reloadAircraftLists(); });
    alarmLimitsDialog = std::make_unique<AlarmLimitsDialog>(mainWindow->userDatabase(), locale);
    replayControls = std::make_unique<ReplayControls>(*mainWindow);
    mainWindow->addAircraftListHolder(broadcastWindow.get());
    mainWindow->addAircraftListHolder(alarmLimitsDialog.get());
    mainWindow->addAircraftListHolder(aircraftManagerDialog.get());
    WorkingWindows links;
    links.aircraftManager = aircraftManagerDialog.get();
    links.alarmManager = alarmLimitsDialog.get();
    links.replayControls = replayControls.get();
    mainWindow->attachWindows(links);
    // 8. Fully transparent.
    mainWindow->setWindowOpacity(0.0);
    // 9.
    QCoreApplication::processEvents();
    // 10.
    flightSelectionDialog = std::make_unique<FlightSelectionDialog>(
        mainWindow->userDatabase(), [w = mainWindow.get()] { return w->aircraftText(); });
    flightSelectionDialog->attachSearch(*flightSearchDialog);
    flightChartWindow = std::make_unique<FlightChartWindow>(mainWindow->locale());
    flightChooser = std::make_unique<SelectionChooser>(*flightSelectionDialog);
    flightChartLink = std::make_unique<FlightChartLink>(*flightChartWindow);
    links.flightSelection = flightChooser.get();
    links.flightChart = flightChartLink.get();
    mainWindow->attachWindows(links);
    // Closing the main window ends the program, whichever other windows are open.
    for (QWidget* w : std::initializer_list<QWidget*>{
             broadcastWindow.get(), flightSearchDialog.get(), aircraftManagerDialog.get(),
             alarmLimitsDialog.get(), replayControls.get(), flightSelectionDialog.get(),
             flightChartWindow.get()}) {
        w->setAttribute(Qt::WA_QuitOnClose, false);
    }
    // 11.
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
