#include "Fixture.h"

#include <QApplication>

#include "DatabaseSetup.h"
#include "MessageBox.h"
#include "Startup.h"

namespace orvane::tests {

DataFolder::DataFolder() {
    if (!dir_.isValid()) qFatal("no temporary folder");
}

Database& DataFolder::createCentral() {
    const QString name = QString::fromLatin1(Settings::kCentralDatabase);
    dbsetup::createSqliteDatabase(path(), name, dbsetup::Kind::Central, true);
    connections_.push_back(std::make_unique<Database>(QStringLiteral("test-central")));
    connections_.back()->setParams(dbsetup::sqliteParams(path(), name));
    return *connections_.back();
}

Database& DataFolder::createUser(const QString& name) {
    dbsetup::createSqliteDatabase(path(), name, dbsetup::Kind::User, true);
    connections_.push_back(std::make_unique<Database>(QStringLiteral("test-user")));
    connections_.back()->setParams(dbsetup::sqliteParams(path(), name));
    return *connections_.back();
}

Settings DataFolder::settings() const {
    Settings s = Settings::defaults(path());
    s.centralPassword = QStringLiteral("central-secret");
    return s;
}

BoxRecorder::BoxRecorder() {
    MessageBox::setRecorder([this](BoxKind kind, const QString& heading, const QString& text) {
        boxes.append({kind, heading, text});
    });
}

BoxRecorder::~BoxRecorder() {
    MessageBox::setRecorder({});
}

std::unique_ptr<Startup> workingWindows(const Settings& settings, const QString& database) {
    auto startup = std::make_unique<Startup>(*qApp);
    startup->settings = settings;
    startup->login.accepted = -1;
    startup->login.user = QStringLiteral("pilot");
    startup->login.password = QStringLiteral("user-secret");
    startup->login.host = QStringLiteral("localhost");
    startup->login.port = QStringLiteral("50000");
    startup->login.database = database;
    startup->createWorkingWindows();
    return startup;
}

}  // namespace orvane::tests
