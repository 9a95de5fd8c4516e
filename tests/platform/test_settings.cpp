// The installation settings file: written owner-only, read back whole, and a
// missing file or key explained without showing any secret.

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "Settings.h"
#include "tests.h"

using namespace orvane;

class SettingsFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Starts from defaults() for the given data folder and sets only the user, both passwords and
    // the port, so other values checked below come from defaults(); both passwords contain
    // "secret", which missingKeyIsNamed relies on.
    Settings sample() const {
        Settings s = Settings::defaults(QStringLiteral("/data/orvane"));
        s.brokerUser = QStringLiteral("station");
        s.brokerPassword = QStringLiteral("broker-secret");
        s.centralPassword = QStringLiteral("central-secret");
        s.brokerPort = 1883;
        return s;
    }

private slots:
    void roundTripOwnerOnly() {
        // The cfg folder does not exist in the temporary directory, so this passes only if save()
        // creates it.
        const QString path = dir_.filePath(QStringLiteral("cfg/orvane.ini"));
        sample().save(path);
        // The User flags report the current user's access and are masked out; what remains must be
        // exactly owner read and write, with no execute, group or other bit.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        const Settings s = Settings::load(path);
        // brokerHost, the prefix length, the time-out, the driver and the folder are not set by
        // sample(), so these lines check what defaults() gave and load() read back.
        QCOMPARE(s.brokerHost, QStringLiteral("localhost"));
        QCOMPARE(s.brokerPort, 1883);
        QCOMPARE(s.brokerUser, QStringLiteral("station"));
        QCOMPARE(s.brokerPassword, QStringLiteral("broker-secret"));
        QCOMPARE(s.clientIdPrefix.size(), 4);
        QCOMPARE(s.centralPassword, QStringLiteral("central-secret"));
        QCOMPARE(s.elevationTimeoutMs, 5000);
        QCOMPARE(s.databaseDriver, QStringLiteral("QSQLITE"));
        QCOMPARE(s.sqliteFolder, QStringLiteral("/data/orvane"));
    }

    void widenedPermissionsAreTightened() {
        const QString path = dir_.filePath(QStringLiteral("wide.ini"));
        sample().save(path);
        QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // The result is dropped: only what load() does to the file's group and other bits is
        // checked.
        Settings::load(path);
        QVERIFY(!(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther)));
    }

    void missingFileTellsHowToStart() {
        const QString path = dir_.filePath(QStringLiteral("none.ini"));
        try {
            Settings::load(path);
            QFAIL("loaded a missing file");
        } catch (const SettingsError& e) {
            // The message must name the file it looked for and the script to run.
            QVERIFY(e.message().contains(path));
            QVERIFY(e.message().contains(QStringLiteral("./run.sh")));
        }
    }

    void missingKeyIsNamed_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("central server") << "central/server";
        QTest::newRow("broker password") << "broker/password";
        QTest::newRow("driver") << "database/driver";
    }

    void missingKeyIsNamed() {
        QFETCH(QString, key);
        // Every row reuses this file, saving a fresh sample before removing its one key.
        const QString path = dir_.filePath(QStringLiteral("partial.ini"));
        sample().save(path);
        {
            // Scoped so that the QSettings object is destroyed, and its change written to the
            // file, before load() reads it.
            QSettings ini(path, QSettings::IniFormat);
            ini.remove(key);
        }
        try {
            Settings::load(path);
            QFAIL("loaded a file without a key");
        } catch (const SettingsError& e) {
            QVERIFY(e.message().contains(key));
            // The passwords in sample() contain "secret", so this fails if the message quotes
            // either of them.
            QVERIFY(!e.message().contains(QStringLiteral("secret")));
        }
    }

    void environmentNamesTheFile() {
        qputenv("ORVANE_SETTINGS", "/somewhere/else.ini");
        // The variable takes precedence over the default location; it is unset again before the
        // next check.
        QCOMPARE(Settings::defaultPath(), QStringLiteral("/somewhere/else.ini"));
        qunsetenv("ORVANE_SETTINGS");
        QVERIFY(Settings::defaultPath().endsWith(QStringLiteral("/orvane/orvane.ini")));
    }

    // The receive-queue and slow-answer keys came later: a file without them keeps
    // their defaults; values out of range are refused by name.
    void laterKeysMayBeMissingButNotWrong_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("loads");
        // A null value marks a row whose key is removed; any other value is written over the saved
        // one.
        QTest::newRow("no queue messages") << "broker/queue_messages" << QString() << true;
        QTest::newRow("no queue size") << "broker/queue_megabytes" << QString() << true;
        QTest::newRow("no slow bound") << "elevation/slow_ms" << QString() << true;
        QTest::newRow("no message bound") << "broker/max_message_kilobytes" << QString() << true;
        QTest::newRow("no wait share") << "elevation/max_wait_share" << QString() << true;
        QTest::newRow("message bound of nothing") << "broker/max_message_kilobytes"
                                                  << "0" << false;
        QTest::newRow("wait share with a comma") << "elevation/max_wait_share"
                                                 << "0,1" << false;
        QTest::newRow("wait share above the whole") << "elevation/max_wait_share"
                                                    << "1.5" << false;
        QTest::newRow("queue of nothing") << "broker/queue_messages"
                                          << "0" << false;
        // These two rows expect a minute to be refused for both the time-out and the slow bound.
        QTest::newRow("time-out of a minute") << "elevation/timeout_ms"
                                              << "60000" << false;
        QTest::newRow("slow bound of a minute") << "elevation/slow_ms"
                                                << "60000" << false;
    }
    void laterKeysMayBeMissingButNotWrong() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, loads);
        const QString path = dir_.filePath(QStringLiteral("later.ini"));
        sample().save(path);
        {
            QSettings ini(path, QSettings::IniFormat);
            // isNull, not isEmpty, tells a removal from a set value.
            if (value.isNull())
                ini.remove(key);
            else
                ini.setValue(key, value);
        }
        try {
            const Settings s = Settings::load(path);
            // A row that should have been refused but loaded fails here.
            QVERIFY(loads);
            // All five checks hold for every row that loads: sample() keeps the defaults of these
            // keys, and a removed key falls back to the same value, e.g. queueMessages 10000.
            QCOMPARE(s.queueMessages, 10000);
            QCOMPARE(s.queueMegabytes, 32);
            QCOMPARE(s.elevationSlowMs, 1000);
            QCOMPARE(s.maxMessageKilobytes, 1024);
            QCOMPARE(s.elevationMaxWaitShare, 0.1);
        } catch (const SettingsError& e) {
            // For a row expected to load, the failure prints the refusal message.
            QVERIFY2(!loads, qPrintable(e.message()));
            QVERIFY(e.message().contains(key));
        }
    }
};

ORVANE_REGISTER_TEST(SettingsFileTest)
#include "test_settings.moc"
