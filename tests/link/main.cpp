#include <QTest>

#include "ErrorDisplay.h"
#include "tests.h"

int main(int argc, char** argv) {
    // Qt WebEngine will not start its sandbox as root; the pages here are our own.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program's own application object, with its default error display.
    orvane::ErrorDisplay app(argc, argv);
    int status = 0;
    for (QObject* test : orvane::tests::all()) {
        status |= QTest::qExec(test, argc, argv);
        delete test;
    }
    return status;
}
