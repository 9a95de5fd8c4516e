#pragma once
// The console's windows on real SQLite databases, with the installation settings
// pointing at a broker of the test's own on loopback; a second MQTT client that
// plays the box side.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "Fixture.h"
#include "MqttClient.h"

namespace orvane {
class Startup;
}

namespace orvane::tests {

// A user database "DB_LINK" with aircraft I-ORVB (with alarm limits), I-KLVN and
// I-TEST, and the central database beside it.
class LinkData {
public:
    LinkData();
    DataFolder folder;
    // Settings of an installation whose broker listens on 127.0.0.1:`port`.
    Settings settings(int port, const QString& user = QString(),
                      const QString& password = QString()) const;
};

// The working windows after an accepted login, the main window shown.
std::unique_ptr<Startup> shownWindows(const Settings& settings);

// For the timed tools: the shown windows of `data` with the broker on 127.0.0.1:`port`
// and the elevation service on this machine, connected for `registration` once the
// pages have loaded; null (and a line on stderr) when the link does not come up.
std::unique_ptr<Startup> connectedWindows(const LinkData& data, int port,
                                          const QString& registration);

// The box side of the link: a client subscribed to `filter` that keeps what it
// receives.
class BoxSide {
public:
    BoxSide(int port, const QString& filter);
    bool ready() const { return client.isConnected(); }
    void send(const QString& topic, const QString& payload) { client.publish(topic, payload); }
    QList<QPair<QString, QByteArray>> received;
    MqttClient client;
};

}  // namespace orvane::tests
