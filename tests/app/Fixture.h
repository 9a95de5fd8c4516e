#pragma once
// Shared pieces of the start-up and main-window tests: a data folder holding real
// SQLite databases made by the schema library, settings that point at it, and a
// recorder for message boxes.

#include <QTemporaryDir>
#include <QVector>
#include <memory>

#include "Database.h"
#include "Settings.h"
#include "TelemetryView.h"

namespace orvane {
class Startup;
}

namespace orvane::tests {

class DataFolder {
public:
    DataFolder();
    QString path() const { return dir_.path(); }

    // Creates the central database DB_TARVIK / a user database and returns a
    // connection to it.
    Database& createCentral();
    Database& createUser(const QString& name);

    // Settings of an installation that keeps its databases here.
    Settings settings() const;

private:
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<Database>> connections_;
};

// Every message box shown while the recorder lives.
class BoxRecorder {
public:
    struct Box {
        BoxKind kind;
        QString heading;
        QString text;
    };
    BoxRecorder();
    ~BoxRecorder();
    QVector<Box> boxes;
};

// The working windows as the start-up makes them after an accepted login whose
// user database is `database` (which need not exist).
std::unique_ptr<Startup> workingWindows(const Settings& settings, const QString& database);

}  // namespace orvane::tests
