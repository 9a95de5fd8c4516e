// Orvane: the ground-station console.

#include <unistd.h>

#include <QApplication>

#include "ErrorDisplay.h"
#include "MessageBox.h"
#include "Startup.h"

int main(int argc, char** argv) {
    // Qt WebEngine will not start its sandbox for root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application object, with the program's default error display.
    orvane::ErrorDisplay app(argc, argv);
    try {
        return orvane::runProgram(app);
    } catch (...) {
        // An error that escapes the start-up itself is shown, and the program ends.
        orvane::MessageBox::error(orvane::ErrorDisplay::describe(std::current_exception()),
                                  QStringLiteral("Orvane could not start"));
        return 1;
    }
}
