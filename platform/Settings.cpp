/*
 * Reads and writes the INI settings file through QSettings. load checks that the file exists and
 * is readable, narrows its permissions, then reads every key through Reader. Reader throws
 * SettingsError, naming the key and file, on the first missing or out-of-range value. Required
 * keys throw when absent, while optional ones keep the value a fresh Settings already holds. save
 * creates the file empty and owner-only, then fills it and narrows it again after writing.
 */
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace orvane {

namespace {

// Read and write for the owner only; applied whenever a file's permissions are narrowed here.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Shared ending of the messages for a missing file or key, telling how to make a first file at
// that path.
QString firstRunHint(const QString& path) {
    return QStringLiteral(
               "Run ./run.sh once to write a default settings file, or write one with\n"
               "  orvane-demo-db --settings \"%1\" --write-settings\n"
               "and edit it for this installation.")
        .arg(path);
}

class Reader {
public:
    Reader(QSettings& ini, const QString& path) : ini_(ini), path_(path) {}

    QString text(const char* key) {
        const QString k = QString::fromLatin1(key);
        // Absence is decided by contains, not by an empty value, so a key present with nothing
        // after "=" is accepted as empty text.
        if (!ini_.contains(k)) {
            throw SettingsError(QStringLiteral("The setting \"%1\" is missing from %2.\n\n%3")
                                    .arg(k, path_, firstRunHint(path_)));
        }
        return ini_.value(k).toString();
    }

    // The key's value, or `fallback` when the file does not have the key.
    int optionalNumber(const char* key, int fallback, int low, int high) {
        // Only absence gives the fallback; a present but malformed value still throws through
        // number.
        if (!ini_.contains(QString::fromLatin1(key))) return fallback;
        return number(key, low, high);
    }

    // A decimal number with "." as its separator, or `fallback` when the key is missing.
    double optionalDecimal(const char* key, double fallback, double low, double high) {
        if (!ini_.contains(QString::fromLatin1(key))) return fallback;
        bool ok = false;
        const double d = text(key).trimmed().toDouble(&ok);
        // The negated form also refuses NaN, for which both comparisons are false.
        if (!ok || !(d >= low && d <= high)) {
            throw SettingsError(QStringLiteral("The setting \"%1\" in %2 must be a number from %3 "
                                               "to %4, with \".\" as the decimal separator.")
                                    .arg(QString::fromLatin1(key), path_)
                                    .arg(low)
                                    .arg(high));
        }
        return d;
    }

    int number(const char* key, int low, int high) {
        bool ok = false;
        // toInt fails for anything outside int, so an overlong number lands in the same error as
        // text.
        const int n = text(key).trimmed().toInt(&ok);
        if (!ok || n < low || n > high) {
            throw SettingsError(QStringLiteral("The setting \"%1\" in %2 must be a whole number "
                                               "from %3 to %4.")
                                    .arg(QString::fromLatin1(key), path_)
                                    .arg(low)
                                    .arg(high));
        }
        return n;
    }

private:
    QSettings& ini_;
    QString path_;
};

}  // namespace

QString Settings::defaultPath() {
    // An empty ORVANE_SETTINGS counts as unset and falls through to the per-user config folder.
    const QString fromEnv = qEnvironmentVariable("ORVANE_SETTINGS");
    if (!fromEnv.isEmpty()) return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvane/orvane.ini");
}

Settings Settings::load(const QString& path) {
    QFileInfo info(path);
    if (!info.exists()) {
        throw SettingsError(QStringLiteral("Orvane has no settings file yet (%1).\n\n%2")
                                .arg(path, firstRunHint(path)));
    }
    if (!info.isReadable()) {
        throw SettingsError(QStringLiteral("The settings file %1 cannot be read.").arg(path));
    }
    // The file holds passwords: keep it to its owner even when someone widened it.
    if (info.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser |
                               QFileDevice::ExeOwner | QFileDevice::ExeUser)) {
        // Any group or other bit triggers this. A file at 0644 becomes 0600, and an owner execute
        // bit, if set, is dropped with them.
        QFile::setPermissions(path, kOwnerOnly);
    }

    QSettings ini(path, QSettings::IniFormat);
    // status reports a format error when the file could not be parsed as INI.
    if (ini.status() != QSettings::NoError) {
        throw SettingsError(
            QStringLiteral("The settings file %1 is not a valid INI file.").arg(path));
    }
    Reader r(ini, path);
    Settings s;
    s.brokerHost = r.text("broker/host");
    s.brokerPort = r.number("broker/port", 1, 65535);
    s.brokerUser = r.text("broker/user");
    s.brokerPassword = r.text("broker/password");
    s.clientIdPrefix = r.text("broker/client_id_prefix");
    // size counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as two
    // of the four.
    if (s.clientIdPrefix.size() != 4) {
        throw SettingsError(
            QStringLiteral(
                "The setting \"broker/client_id_prefix\" in %1 must have four characters.")
                .arg(path));
    }
    // Each fallback is the value a default-constructed Settings holds, so a missing optional key
    // keeps the header's default.
    s.queueMessages = r.optionalNumber("broker/queue_messages", s.queueMessages, 100, 1000000);
    s.queueMegabytes = r.optionalNumber("broker/queue_megabytes", s.queueMegabytes, 1, 1024);
    s.maxMessageKilobytes =
        r.optionalNumber("broker/max_message_kilobytes", s.maxMessageKilobytes, 1, 262144);
    s.centralServer = r.text("central/server");
    s.centralUser = r.text("central/user");
    s.centralPassword = r.text("central/password");
    s.elevationHost = r.text("elevation/host");
    // Unlike slow_ms, the timeout is required and has no fallback.
    s.elevationTimeoutMs = r.number("elevation/timeout_ms", 1, 5000);
    s.elevationSlowMs = r.optionalNumber("elevation/slow_ms", s.elevationSlowMs, 100, 5000);
    s.elevationMaxWaitShare =
        r.optionalDecimal("elevation/max_wait_share", s.elevationMaxWaitShare, 0.01, 1.0);
    // Trimmed before the check, so " QSQLITE " is accepted and stored without the blanks; the
    // match is case-sensitive.
    s.databaseDriver = r.text("database/driver").trimmed();
    if (s.databaseDriver != QLatin1String("QSQLITE") &&
        s.databaseDriver != QLatin1String("QODBC")) {
        throw SettingsError(
            QStringLiteral("The setting \"database/driver\" in %1 must be QSQLITE or QODBC.")
                .arg(path));
    }
    s.sqliteFolder = r.text("database/sqlite_folder");
    s.odbcDriver = r.text("database/odbc_driver");
    return s;
}

// Starts from a default-constructed Settings, so every field not set here, such as the passwords
// and queue bounds, keeps the struct's default.
Settings Settings::defaults(const QString& sqliteFolder) {
    Settings s;
    s.brokerHost = QStringLiteral("localhost");
    s.brokerPort = 8081;
    s.clientIdPrefix = QStringLiteral("ORVN");
    s.centralServer = QStringLiteral("localhost");
    s.centralUser = QStringLiteral("orvane");
    s.elevationHost = QStringLiteral("localhost");
    s.elevationTimeoutMs = 5000;
    s.databaseDriver = QStringLiteral("QSQLITE");
    s.sqliteFolder = sqliteFolder;
    s.odbcDriver = QStringLiteral("IBM DB2 ODBC DRIVER");
    return s;
}

void Settings::save(const QString& path) const {
    const QString dir = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir)) {
        throw SettingsError(QStringLiteral("Cannot create the folder %1.").arg(dir));
    }
    // Create the file empty and owner-only before any secret is written into it.
    {
        // The scope closes the file before QSettings opens the same path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw SettingsError(QStringLiteral("Cannot write the settings file %1.").arg(path));
        }
    }
    QFile::setPermissions(path, kOwnerOnly);

    QSettings ini(path, QSettings::IniFormat);
    ini.setValue("broker/host", brokerHost);
    ini.setValue("broker/port", brokerPort);
    ini.setValue("broker/user", brokerUser);
    ini.setValue("broker/password", brokerPassword);
    ini.setValue("broker/client_id_prefix", clientIdPrefix);
    ini.setValue("broker/queue_messages", queueMessages);
    ini.setValue("broker/queue_megabytes", queueMegabytes);
    ini.setValue("broker/max_message_kilobytes", maxMessageKilobytes);
    ini.setValue("central/server", centralServer);
    ini.setValue("central/user", centralUser);
    ini.setValue("central/password", centralPassword);
    ini.setValue("elevation/host", elevationHost);
    ini.setValue("elevation/timeout_ms", elevationTimeoutMs);
    ini.setValue("elevation/slow_ms", elevationSlowMs);
    ini.setValue("elevation/max_wait_share", QString::number(elevationMaxWaitShare));
    ini.setValue("database/driver", databaseDriver);
    ini.setValue("database/sqlite_folder", sqliteFolder);
    ini.setValue("database/odbc_driver", odbcDriver);
    // sync writes now, so the status check below sees the result of this write rather than a later
    // one at destruction.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        throw SettingsError(QStringLiteral("Cannot write the settings file %1.").arg(path));
    }
    // Applied again after the write, so the finished file ends up owner-only whichever way sync
    // wrote it.
    QFile::setPermissions(path, kOwnerOnly);
}

}  // namespace orvane
