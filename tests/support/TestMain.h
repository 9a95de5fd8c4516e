#pragma once
// The one main of every test program: prepares the environment the program's tests need,
// creates its application object and runs every registered test class.

#include <QCoreApplication>

namespace orvane::tests {

struct MainOptions {
    // Qt WebEngine will not start its sandbox as root (the pages here are our own), and its
    // pages share OpenGL contexts with the widgets.
    bool webEngine = false;
    // With neither an X nor a Wayland display, draw offscreen.
    bool offscreenWithoutDisplay = false;
    // Without XDG_RUNTIME_DIR, use a private folder under the temporary folder.
    bool runtimeDir = false;
};

// Widgets that may hold pages: on the display, or offscreen when there is none.
constexpr MainOptions kWidgetsWithPages{true, true, false};
// Pages alone, on the display.
constexpr MainOptions kPagesOnly{true, false, true};

// Sets what `options` asks for, and keeps libdbus from starting a session bus; to be
// called before the application object exists.
void prepareEnvironment(const MainOptions& options);

// Runs every registered test class, each with its own object; nonzero when any failed.
int runRegisteredTests(int argc, char** argv);

// `App` is the application object the tests run under (QCoreApplication, QApplication or the
// program's own).
template <typename App>
int runTestMain(int argc, char** argv, const MainOptions& options = {}) {
    prepareEnvironment(options);
    App app(argc, argv);
    return runRegisteredTests(argc, argv);
}

}  // namespace orvane::tests
