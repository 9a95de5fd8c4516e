#pragma once
// The program's start: style, splash, settings, login and, once the operator is
// accepted, the working windows in their fixed order, then the message loop.

#include <QLocale>
#include <memory>

#include "LoginValues.h"
#include "Settings.h"

class QApplication;

namespace orvane {

class TANAAERO_F;
class TANAALARM_F;
class TBROADCAST_F;
class TCHART_F;
class FlightSelectionDialog;
class TLOGIN_F;
class TPRINCIPALE;
class FlightSearchDialog;
class TSPLASH_F;
class TVCR_F;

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

    std::unique_ptr<TSPLASH_F> SPLASH_F;
    std::unique_ptr<TLOGIN_F> LOGIN_F;
    // Working windows, freed in the reverse order of their creation.
    std::unique_ptr<TPRINCIPALE> PRINCIPALE;
    std::unique_ptr<TBROADCAST_F> BROADCAST_F;
    std::unique_ptr<FlightSearchDialog> SEARCH_FLIGHT_F;
    std::unique_ptr<TANAAERO_F> ANAAERO_F;
    std::unique_ptr<TANAALARM_F> ANAALARM_F;
    std::unique_ptr<TVCR_F> VCR_F;
    std::unique_ptr<FlightSelectionDialog> FLIGHT_SELECT_F;
    std::unique_ptr<TCHART_F> CHART_F;

private:
    QApplication& app_;
};

// Runs the program with `app` as its application object.
int program_main(QApplication& app);

}  // namespace orvane
