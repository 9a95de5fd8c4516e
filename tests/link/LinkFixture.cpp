/*
 * Sets up the console side and the box side of the link tests. LinkData writes a central database
 * and a user database "DB_LINK" with three aircraft, where only I-ORVB gets an alarm-limits row,
 * and turns the folder's settings into ones aimed at a broker on loopback. connectedWindows shows
 * the windows on those settings, picks the aircraft and clicks connect. BoxSide is a separate MQTT
 * client that subscribes and records what it receives.
 */
#include "LinkFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "DemoData.h"
#include "LinkController.h"
#include "MainWindow.h"
#include "Startup.h"

namespace orvane::tests {

LinkData::LinkData() {
    folder.createCentral().close();
    Database& user = folder.createUser(QStringLiteral("DB_LINK"));
    for (const char* reg : {"I-ORVB", "I-KLVN", "I-TEST"})
        demo::insertAircraft(user, QString::fromLatin1(reg), QStringLiteral("C172"));
    Query limits(user, {QStringLiteral(
                           "INSERT INTO BASE.BOX_ALARM (MARCHE, VCC_MIN, VCC_MAX, ICC_MIN, "
                           "ICC_MAX, TINT_MIN, TINT_MAX, GTOT_MIN, GTOT_MAX, IAS_MAX, VSI_MAX, "
                           "PITCH_MAX, ROLL_MAX, HEIGHT_MIN, ALTITUDE_MAX) VALUES ('I-ORVB', 11, "
                           "15, 100, 900, -10, 50, -2, 3, 140, 2000, 30, 60, 0, 12000)")});
    limits.execute();
    user.close();
}

Settings LinkData::settings(int port, const QString& user, const QString& password) const {
    Settings s = folder.settings();
    s.brokerHost = QStringLiteral("127.0.0.1");
    s.brokerPort = port;
    s.brokerUser = user;
    s.brokerPassword = password;
    return s;
}

std::unique_ptr<Startup> shownWindows(const Settings& settings) {
    auto startup = workingWindows(settings, QStringLiteral("DB_LINK"));
    startup->mainWindow->show();
    return startup;
}

std::unique_ptr<Startup> connectedWindows(const LinkData& data, int port,
                                          const QString& registration) {
    Settings settings = data.settings(port);
    settings.elevationHost = QStringLiteral("127.0.0.1");
    auto windows = shownWindows(settings);
    MainWindow& w = *windows->mainWindow;
    // This is a fixed wait, not a condition: the picker and the click below run whether or not
    // loading has finished.
    QTest::qWait(3000);  // the pages load
    // If the registration is not in the picker, findText gives -1, which leaves no aircraft
    // selected.
    ui(w).aircraftPicker->setCurrentIndex(ui(w).aircraftPicker->findText(registration));
    QTest::mouseClick(ui(w).connectButton, Qt::LeftButton);
    // On timeout the returned null drops the last owner of the windows, so they are destroyed
    // here.
    if (!QTest::qWaitFor([&] { return w.link().isConnected(); }, 5000)) {
        std::fprintf(stderr, "the console did not connect\n");
        return nullptr;
    }
    return windows;
}

BoxSide::BoxSide(int port, const QString& filter) {
    BrokerSettings b;
    b.host = QStringLiteral("127.0.0.1");
    b.port = port;
    client.setBroker(b);
    client.setClientId(QStringLiteral("BOXSIDE"));
    QObject::connect(&client, &MqttClient::connectedStatusChanged, &client,
                     [this, filter](bool connected, MqttClient::Status) {
                         if (connected) client.subscribe(filter);
                     });
    QObject::connect(&client, &MqttClient::publishReceived, &client,
                     [this](quint16, const QString& topic, const QByteArray& payload) {
                         received.append({topic, payload});
                     });
    client.connectToBroker();
    (void)QTest::qWaitFor([this] { return client.isConnected(); }, 5000);
}

}  // namespace orvane::tests
