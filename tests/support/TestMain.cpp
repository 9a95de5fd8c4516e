#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "tests.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace orvane::tests {

namespace {

// In a sanitizer build: drivers that libraries load and unload again (Mesa's
// software OpenGL driver, the SQLite ODBC driver) stay loaded until the process
// ends, so that the leak check, which runs last, can still name them in its
// reports instead of blaming an unknown module. A driver that is missing is
// simply not kept.
void keepDriversLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"})
        dlopen(driver, RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace

void prepareEnvironment(const MainOptions& options) {
    keepDriversLoaded();
    if (options.webEngine && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (options.offscreenWithoutDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (options.runtimeDir && !qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("orvane-runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    }
    if (options.webEngine) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Without a session bus, libdbus would fork a helper to start one as soon as the
    // accessibility layer asks for it, and the forked child of a threaded test can
    // hang for ever. An address that fails at once leaves accessibility off instead;
    // the test command gives the run a bus of its own (dbus-run-session).
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
}

int runRegisteredTests(int argc, char** argv) {
    int status = 0;
    for (QObject* test : all()) {
        status |= QTest::qExec(test, argc, argv);
        delete test;
    }
    return status;
}

}  // namespace orvane::tests
