#include "Startup.h"

#include <QApplication>
#include <QComboBox>

#include "FlightSearchDialog.h"
#include "FlightSelectionDialog.h"
#include "MessageBox.h"
#include "Style.h"
#include "TANAAERO_F.h"
#include "TANAALARM_F.h"
#include "TBROADCAST_F.h"
#include "TCHART_F.h"
#include "TLOGIN_F.h"
#include "TPRINCIPALE.h"
#include "TSPLASH_F.h"
#include "TVCR_F.h"

namespace orvane {

Startup::Startup(QApplication& app) : locale(QLocale::system()), app_(app) {}

Startup::~Startup() {
    // The windows go in the reverse order of their creation, the main window last.
    CHART_F.reset();
    FLIGHT_SELECT_F.reset();
    VCR_F.reset();
    ANAALARM_F.reset();
    ANAAERO_F.reset();
    SEARCH_FLIGHT_F.reset();
    BROADCAST_F.reset();
    PRINCIPALE.reset();
    LOGIN_F.reset();
    SPLASH_F.reset();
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
    SPLASH_F = std::make_unique<TSPLASH_F>();
    SPLASH_F->show();
    // 4.
    QApplication::setApplicationName(QStringLiteral("Orvane"));

    // 5. The login, modally.
    LOGIN_F = std::make_unique<TLOGIN_F>(settings, login);
    LOGIN_F->exec();
    // 6. Without an accepted login the program ends here.
    if (login.LoginAccepted == 0) return 0;

    createWorkingWindows();

    // 12. Opaque again; the loop shows the main window and runs until it closes.
    PRINCIPALE->setWindowOpacity(1.0);
    PRINCIPALE->show();
    return app_.exec();
}

void Startup::createWorkingWindows() {
    // 7.
    PRINCIPALE = std::make_unique<TPRINCIPALE>(settings, login, locale);
    BROADCAST_F = std::make_unique<TBROADCAST_F>(*PRINCIPALE);
    SEARCH_FLIGHT_F = std::make_unique<FlightSearchDialog>(
        PRINCIPALE->cn1, [w = PRINCIPALE.get()] { return w->etopic->currentText(); });
    ANAAERO_F = std::make_unique<TANAAERO_F>(*PRINCIPALE);
    ANAALARM_F = std::make_unique<TANAALARM_F>(*PRINCIPALE);
    VCR_F = std::make_unique<TVCR_F>(*PRINCIPALE);
    WorkingWindows links;
    links.broadcast = BROADCAST_F.get();
    links.alarmRegistrations = ANAALARM_F->cbe_registrations;
    links.aircraftManager = ANAAERO_F.get();
    links.alarmManager = ANAALARM_F.get();
    links.replayControls = VCR_F.get();
    PRINCIPALE->attachWindows(links);
    // 8. Fully transparent.
    PRINCIPALE->setWindowOpacity(0.0);
    // 9.
    QCoreApplication::processEvents();
    // 10.
    FLIGHT_SELECT_F = std::make_unique<FlightSelectionDialog>(
        PRINCIPALE->cn1, [w = PRINCIPALE.get()] { return w->etopic->currentText(); });
    FLIGHT_SELECT_F->attachSearch(*SEARCH_FLIGHT_F);
    CHART_F = std::make_unique<TCHART_F>(*PRINCIPALE);
    // Closing the main window ends the program, whichever other windows are open.
    for (QWidget* w : std::initializer_list<QWidget*>{
             BROADCAST_F.get(), SEARCH_FLIGHT_F.get(), ANAAERO_F.get(), ANAALARM_F.get(),
             VCR_F.get(), FLIGHT_SELECT_F.get(), CHART_F.get()}) {
        w->setAttribute(Qt::WA_QuitOnClose, false);
    }
    // 11.
    if (SPLASH_F) {
        SPLASH_F->hide();
        SPLASH_F->close();
        SPLASH_F.reset();
    }
}

int program_main(QApplication& app) {
    Startup startup(app);
    return startup.run();
}

}  // namespace orvane
