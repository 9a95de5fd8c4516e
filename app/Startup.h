#pragma once
// The program's start: style, splash, settings, login and, once the operator is
// accepted, the working windows in their fixed order, then the message loop.

#include <QLocale>
#include <memory>

#include "LoginValues.h"
#include "Settings.h"

class QApplication;

namespace orvane {

class AircraftManagerDialog;
class AlarmLimitsDialog;
class BroadcastWindow;
class FlightChartWindow;
class FlightSelectionDialog;
class LoginDialog;
class MainWindow;
class FlightSearchDialog;
class SplashWindow;
class ReplayControls;

class Startup {
public:
    explicit Startup(QApplication& app);
    ~Startup();

    // The whole start-up and the message loop; the program's exit code.
    int run();

    // Creates the eight working windows, lets pending window messages run once
    // with the main window fully transparent, and frees the splash.
    void createWorkingWindows();

    Settings settings;
    LoginValues login;
    QLocale locale;

    std::unique_ptr<SplashWindow> splashWindow;
    std::unique_ptr<LoginDialog> loginDialog;
    // Working windows, freed in the reverse order of their creation.
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<BroadcastWindow> broadcastWindow;
    std::unique_ptr<FlightSearchDialog> flightSearchDialog;
    std::unique_ptr<AircraftManagerDialog> aircraftManagerDialog;
    std::unique_ptr<AlarmLimitsDialog> alarmLimitsDialog;
    std::unique_ptr<ReplayControls> replayControls;
    std::unique_ptr<FlightSelectionDialog> flightSelectionDialog;
    std::unique_ptr<FlightChartWindow> flightChartWindow;

private:
    QApplication& app_;
};

// Runs the program with `app` as its application object.
int runProgram(QApplication& app);

}  // namespace orvane
