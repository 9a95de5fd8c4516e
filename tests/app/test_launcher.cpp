// Replacing the launcher by its update, in a folder of the test's own.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "LauncherUpdate.h"
#include "tests.h"

using namespace orvane;

namespace {

// QVERIFY reports a file that cannot be opened; the file is closed, and its content written out,
// when `f` goes out of scope, before replaceLauncher looks at the folder.
void write(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

}  // namespace

class LauncherTest : public QObject {
    Q_OBJECT

private slots:
    // Expected outcomes: an update replaces the launcher and disappears; an update alone becomes
    // the launcher; a launcher alone stays; an update that is a symbolic link leaves both the
    // launcher and the link as they were.
    void replace_data() {
        QTest::addColumn<QByteArray>("launcher");  // empty: no such file
        QTest::addColumn<QByteArray>("update");
        QTest::addColumn<bool>("updateIsLink");
        QTest::addColumn<QByteArray>("launcherAfter");  // "<none>": no such file
        QTest::addColumn<bool>("updateRemains");
        QTest::newRow("both") << QByteArray("old") << QByteArray("new") << false
                              << QByteArray("new") << false;
        QTest::newRow("only the update")
            << QByteArray() << QByteArray("new") << false << QByteArray("new") << false;
        QTest::newRow("only the launcher")
            << QByteArray("old") << QByteArray() << false << QByteArray("old") << false;
        QTest::newRow("update is a link")
            << QByteArray("old") << QByteArray("elsewhere") << true << QByteArray("old") << true;
    }

    void replace() {
        QFETCH(QByteArray, launcher);
        QFETCH(QByteArray, update);
        QFETCH(bool, updateIsLink);
        QFETCH(QByteArray, launcherAfter);
        QFETCH(bool, updateRemains);
        // Each data row gets its own temporary folder.
        QTemporaryDir dir;
        const QString exe = dir.filePath(QString::fromLatin1(kLauncherName));
        const QString exe3 = dir.filePath(QString::fromLatin1(kLauncherUpdateName));
        if (!launcher.isEmpty()) write(exe, launcher);
        if (updateIsLink) {
            write(dir.filePath(QStringLiteral("target")), update);
            // The update name becomes a link to "target", which holds the update content.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("target")), exe3));
        } else if (!update.isEmpty()) {
            write(exe3, update);
        }

        replaceLauncher(dir.path());

        QCOMPARE(read(exe), launcherAfter);
        // exists() follows the link, so isSymLink() is needed for a link left dangling to still
        // count as remaining.
        QCOMPARE(QFileInfo(exe3).exists() || QFileInfo(exe3).isSymLink(), updateRemains);
    }
};

ORVANE_REGISTER_TEST(LauncherTest)
#include "test_launcher.moc"
