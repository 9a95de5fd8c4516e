/*
 * Prepares the environment the web engine needs, then runs each registered test object in turn,
 * deleting it afterwards; the exit status is nonzero if any run failed.
 */
#include <QApplication>
#include <QDir>
#include <QTest>

#include "tests.h"

int main(int argc, char** argv) {
    // The browser engine refuses to start its sandbox as root.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("orvane-runtime"));
        QDir().mkpath(runtime);
        // Owner-only access, as a runtime directory requires.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    }
    // Must be set before the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    int status = 0;
    for (QObject* test : orvane::tests::all()) {
        status |= QTest::qExec(test, argc, argv);
        delete test;
    }
    return status;
}
