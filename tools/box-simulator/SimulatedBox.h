#pragma once
// One aircraft's box on the broker: its own MQTT connection, its flight, its
// messages. It reports its link on "/Z" (retained, with "0" as its last will),
// acknowledges every broadcast text on "/B" with "$1" while its link is up, and
// answers operator text from "/W" on "/R".

#include <QDateTime>
#include <QString>
#include <atomic>

#include "BoxMessages.h"
#include "FlightModel.h"

struct mosquitto;
struct mosquitto_message;

namespace orvane::boxsim {

struct BrokerAddress {
    QString host = QStringLiteral("127.0.0.1");
    int port = 8081;
    QString user;
    QString password;
};

class SimulatedBox {
public:
    SimulatedBox(const QString& registration, int index, bool linked, const BrokerAddress& broker,
                 Terrain terrain = {});
    ~SimulatedBox();
    SimulatedBox(const SimulatedBox&) = delete;
    SimulatedBox& operator=(const SimulatedBox&) = delete;

    bool start(QString* error);
    // Reports the link down ("/Z" 0) and leaves the broker.
    void stop();

    // Advances the flight to `flightSeconds` and publishes the next `count`
    // messages of the reporting cycle. Returns how many the library accepted.
    int publishNext(int count, double flightSeconds);

    const QString& registration() const { return registration_; }
    bool connected() const { return connected_; }
    long long published() const { return published_; }
    long long acknowledged() const { return acknowledged_; }
    const Sample& sample() const { return model_.current(); }

private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onDisconnect(mosquitto*, void* self, int rc);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);
    bool send(const QString& suffix, const QString& payload, bool retain = false);

    QString registration_;
    bool linked_;
    BrokerAddress broker_;
    mosquitto* mosq_ = nullptr;
    FlightModel model_;
    int cycleIndex_ = 0;
    double lastSatellite_ = -1e9;
    std::atomic<bool> connected_{false};
    long long published_ = 0;
    std::atomic<long long> acknowledged_{0};
};

}  // namespace orvane::boxsim
