#pragma once
// The installation settings: one INI file in the user's configuration folder,
// readable by its owner only. The program reads it; the demo tool writes it with
// defaults when there is none. Passwords are held here and passed on to the
// connections, never logged or shown.

#include <QString>
#include <stdexcept>

namespace orvane {

// A settings file that is missing, unreadable or lacks a key. The message says
// which and how to mend it; it never holds a setting's value.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct Settings {
    // MQTT broker.
    QString brokerHost;
    int brokerPort = 8081;
    QString brokerUser;
    QString brokerPassword;
    QString clientIdPrefix;  // four characters
    // Received messages waiting to be decoded: at most this many, and this many
    // megabytes; beyond either the oldest are dropped.
    int queueMessages = 10000;
    int queueMegabytes = 32;
    // A received message whose payload is larger than this is dropped unread.
    int maxMessageKilobytes = 1024;

    // Central database (users and ground elevations).
    QString centralServer;
    QString centralUser;
    QString centralPassword;

    // Elevation service.
    QString elevationHost;
    int elevationTimeoutMs = 5000;  // at most 5000
    // An answer slower than this pauses the lookups as a time-out does.
    int elevationSlowMs = 1000;
    // Waiting for the service more than this share of any 30 s pauses the lookups too.
    double elevationMaxWaitShare = 0.1;

    // Data access: "QSQLITE" (a folder per database under sqliteFolder) or "QODBC" (Db2).
    QString databaseDriver;
    QString sqliteFolder;
    QString odbcDriver;  // name of the Db2 ODBC driver as registered in odbcinst.ini

    // Fixed in the program.
    static constexpr const char* kCentralDatabase = "DB_TARVIK";
    static constexpr int kCentralPort = 27010;
    static constexpr int kElevationPort = 5000;

    // ORVANE_SETTINGS when set, otherwise orvane/orvane.ini in the user's
    // configuration folder.
    static QString defaultPath();

    // Reads every key; throws SettingsError naming the first one missing. The
    // keys added later (receive queue, message size, slow elevation answer, wait
    // share) may be missing and then keep their defaults.
    static Settings load(const QString& path);

    // The values a new installation starts from: local broker and elevation
    // service, embedded SQLite databases under `sqliteFolder`.
    static Settings defaults(const QString& sqliteFolder);

    // Writes the file, readable and writable by its owner only. Throws SettingsError.
    void save(const QString& path) const;
};

}  // namespace orvane
