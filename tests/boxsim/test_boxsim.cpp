// The box simulator: a flight that a pilot would recognise, message forms exactly
// as the decoders read them, and the simulator on a real broker (every kind of
// message, acknowledgements, operator text, link reports).

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "BoxMessages.h"
#include "FlightModel.h"
#include "MosquittoBroker.h"
#include "MqttClient.h"
#include "TestMain.h"
#include "TraceRunner.h"
#include "tests.h"

using namespace orvane::boxsim;
using orvane::BrokerSettings;
using orvane::MqttClient;
using orvane::tests::MosquittoBroker;

namespace {

// Whole number in a fixed column: leading blanks, optional sign, digits.
bool columnWhole(const QString& field) {
    // Leading blanks and an optional sign are allowed, but no trailing blanks: "  -5" matches,
    // while "-5 " and " 5.0" do not. The static pattern is compiled once and reused by every call.
    static const QRegularExpression re("^ *[+-]?[0-9]+$");
    return re.match(field).hasMatch();
}
// Decimal with "." in a fixed column, blanks around allowed.
bool columnDecimal(const QString& field) {
    // Only a minus sign is allowed, with at least one digit on each side of the dot and blanks on
    // both sides: " 12.5 " matches, while "12." and "+1.0" do not.
    static const QRegularExpression re("^ *-?[0-9]+\\.[0-9]+ *$");
    return re.match(field).hasMatch();
}
// Requires exactly `decimals` digits after the dot, with no blanks and no plus sign.
// dotDecimal("3.14", 2) holds; dotDecimal("3.1", 2) and dotDecimal("3.140", 2) do not. The pattern
// is built on each call because the count varies.
bool dotDecimal(const QString& text, int decimals) {
    const QRegularExpression re(QStringLiteral("^-?[0-9]+\\.[0-9]{%1}$").arg(decimals));
    return re.match(text).hasMatch();
}

}  // namespace

// QTest runs each private slot as a test function. A slot ending in _data supplies rows to the
// slot of the same name without that ending.
class BoxSimulatorTest : public QObject {
    Q_OBJECT
private slots:
    // The same flight is flown over two terrains: level ground at 400 ft, and a plane that rises
    // with latitude and longitude.
    void aFullFlightFromEngineStartToShutDown_data() {
        QTest::addColumn<bool>("sloped");
        QTest::newRow("flat ground") << false;
        QTest::newRow("sloped terrain") << true;
    }
    void aFullFlightFromEngineStartToShutDown() {
        QFETCH(bool, sloped);
        // The sloped plane is 600 ft at 45.5, 9.2 and rises 3000 ft per degree of latitude and
        // 1000 ft per degree of longitude, so 45.6, 9.2 lies at 900 ft. The model is given this
        // lambda, and the test uses it too, to measure height above the ground.
        const Terrain terrain = [sloped](double lat, double lon) {
            return sloped ? 600 + 3000 * (lat - 45.5) + 1000 * (lon - 9.2) : 400.0;
        };
        FlightModel model(0, terrain);
        bool fixSeen = false, airborne = false, landed = false;
        double maxGroundSpeedBeforeAirborne = 0, maxHeight = 0, lowSpeedRun = 0,
               longestLowSpeedRunAfterLanding = 0;
        // The 1300 one-second steps must contain a whole flight, as the closing check on
        // flightsCompleted requires.
        for (int second = 0; second < 1300; ++second) {
            const Sample& s = model.advance(1.0);
            const double height = s.altitudeFt - terrain(s.latitude, s.longitude);
            if (second < 7) QVERIFY2(!s.fix, "the first seconds have no fix");
            fixSeen |= s.fix;
            QVERIFY(s.headingDeg >= 0 && s.headingDeg < 360);
            QVERIFY(std::abs(s.verticalFps) <= 33);
            QVERIFY(s.signalCsq >= 0 && s.signalCsq <= 31);
            QVERIFY(s.accZ > 0.8 && s.accZ < 1.3);
            QVERIFY2(height > 2.9, "never below the ground");
            // The test treats the ground as a height of exactly 3 ft above the terrain. The first
            // sample anywhere else marks take-off, and the top ground speed is taken only from
            // samples before it.
            const bool onGround = std::abs(height - 3) < 1e-6;
            if (!airborne && !onGround) airborne = true;
            if (!airborne)
                maxGroundSpeedBeforeAirborne = std::max(maxGroundSpeedBeforeAirborne, s.speedKt);
            maxHeight = std::max(maxHeight, height);
            // landed becomes true on the first ground sample after take-off and stays true for the
            // rest of the run.
            if (airborne && !landed && onGround) landed = true;
            if (landed) {
                // Counts consecutive seconds at 34 kt or less after landing; any faster second
                // resets the count to 0. A run of 26 or more satisfies the check below.
                lowSpeedRun = s.speedKt <= 34 ? lowSpeedRun + 1 : 0;
                longestLowSpeedRunAfterLanding =
                    std::max(longestLowSpeedRunAfterLanding, lowSpeedRun);
            }
        }
        QVERIFY(fixSeen);
        QVERIFY2(maxGroundSpeedBeforeAirborne > 50, "take-off speed is reached on the ground");
        // The highest point above the terrain must be at least 3000 ft and below 3700 ft.
        QVERIFY(maxHeight >= 3000 && maxHeight < 3700);
        QVERIFY(landed);
        QVERIFY2(longestLowSpeedRunAfterLanding > 25, "rolls out and taxis slowly after landing");
        QVERIFY(model.flightsCompleted() >= 1);
    }

    // Every message of two whole flights, checked field by field against the
    // forms the decoders read.
    void messageFormsAreWhatTheDecodersRead() {
        FlightModel model(1);
        // A fixed UTC time lets the Clock payload be compared literally; the expected text puts
        // the day before the month.
        const QDateTime utc(QDate(2024, 3, 9), QTime(7, 5, 3), Qt::UTC);
        QSet<QString> kinds;
        // Covers two flights of about 1300 s, with four quarter-second steps per second.
        for (int tick = 0; tick < 2 * 1300 * 4; ++tick) {
            const Sample& s = model.advance(0.25);
            // Every kind in the reporting cycle, plus Satellite, is formed from each sample. This
            // way each form is met on the ground and in the air alike.
            for (Kind kind : reportingCycle() + QVector<Kind>{Kind::Satellite}) {
                const BoxMessage m = message(kind, s, utc);
                // "/N" payloads start with a one-character code, so the kind is keyed as suffix
                // plus code (for example "/N7") and only the rest is checked. Other suffixes keep
                // the whole payload as the value.
                const QString code = m.suffix == "/N" ? m.payload.left(1) : QString();
                kinds.insert(m.suffix + code);
                const QString value = m.suffix == "/N" ? m.payload.mid(1) : m.payload;
                switch (kind) {
                    case Kind::Attitude:
                        // The payload has six fixed columns of 4, 4, 5, 5, 5 and 4 characters, 27
                        // in all.
                        QCOMPARE(value.size(), 27);
                        QVERIFY2(
                            columnWhole(value.mid(0, 4)) && columnWhole(value.mid(4, 4)) &&
                                columnDecimal(value.mid(8, 5)) && columnDecimal(value.mid(13, 5)) &&
                                columnDecimal(value.mid(18, 5)) && columnWhole(value.mid(23, 4)),
                            qPrintable(value));
                        // The box writes pitch with nose up negative.
                        QCOMPARE(value.left(4).trimmed().toInt(), -int(std::lround(s.pitchDeg)));
                        break;
                    case Kind::Gps: {
                        const QStringList f = value.split(',');
                        QCOMPARE(f.size(), 6);
                        // The last GPS field is a 0/1 flag. The position, count, speed and heading
                        // fields are checked only when it is 1.
                        QVERIFY(f[5] == "0" || f[5] == "1");
                        if (f[5] == "1") {
                            QVERIFY2(dotDecimal(f[0], 5) && dotDecimal(f[1], 5), qPrintable(value));
                            QVERIFY2(QRegularExpression("^[0-9]+$").match(f[2]).hasMatch(),
                                     qPrintable(value));
                            // One decimal and at least three characters, so "0.0" passes.
                            QVERIFY2(dotDecimal(f[3], 1) && f[3].size() >= 3, qPrintable(value));
                            QVERIFY2(dotDecimal(f[4], 1) && f[4].toDouble() < 360,
                                     qPrintable(value));
                        }
                        break;
                    }
                    case Kind::Vsi:
                        QVERIFY2(dotDecimal(value, 2), qPrintable(value));
                        break;
                    case Kind::Clock:
                        QCOMPARE(value, QString("09/03/2024 07:05:03"));
                        break;
                    case Kind::Pressure: {
                        const QStringList f = value.split(',');
                        QCOMPARE(f.size(), 2);
                        QVERIFY2(dotDecimal(f[0], 2) && dotDecimal(f[1], 1), qPrintable(value));
                        // Pressure must stay between 850 and 1020 throughout both flights.
                        QVERIFY(f[0].toDouble() > 850 && f[0].toDouble() < 1020);
                        break;
                    }
                    case Kind::Volts:
                    case Kind::Temperature:
                        QVERIFY2(dotDecimal(value, 1), qPrintable(value));
                        break;
                    case Kind::Current:
                    case Kind::CarbonMonoxide:
                    case Kind::Signal:
                        QVERIFY2(QRegularExpression("^[0-9]+$").match(value).hasMatch(),
                                 qPrintable(value));
                        break;
                    case Kind::Satellite: {
                        // Satellite payloads are JSON objects whose latitude and longitude are
                        // numbers.
                        const QJsonObject o = QJsonDocument::fromJson(value.toUtf8()).object();
                        QVERIFY(o.value("latitude").isDouble() && o.value("longitude").isDouble());
                        break;
                    }
                }
            }
        }
        // Every listed code must appear at least once over both flights, and no other code may
        // appear.
        QCOMPARE(kinds, (QSet<QString>{"/N0", "/N1", "/N2", "/N6", "/N7", "/N8", "/N9", "/NV", "/T",
                                       "/S", "/SATELLITE"}));
    }

    // Two whole flights through the decoding core, in a comma and a dot locale:
    // every message leaves at least one effect (none is skipped as malformed), each
    // kind writes its cells, and the flight is seen taking off and landing.
    void flightThroughTheDecoders_data() {
        // One locale uses a decimal comma and the other a decimal point, so the decoders must read
        // the same messages under either separator.
        QTest::addColumn<QString>("locale");
        QTest::newRow("it_IT") << "it_IT";
        QTest::newRow("en_US") << "en_US";
    }
    void flightThroughTheDecoders() {
        QFETCH(QString, locale);
        orvane::TraceRunner::Options options;
        options.locale = QLocale(locale);
        QStringList effects;
        // Each effect line the runner emits is collected. send clears the list first, so it holds
        // only the effects of one message.
        orvane::TraceRunner runner(options, [&](const QString& line) { effects.append(line); });
        runner.feed("#nolimits");
        FlightModel model(0);
        const QDateTime start(QDate(2024, 3, 9), QTime(7, 0, 0), Qt::UTC);
        QSet<QString> cells;
        QStringList takeoffAndLanding;
        // Effects of the form "cell R,C text" are parsed. The second word is the cell coordinate,
        // and for cell 1,13 the text after the ten-character prefix "cell 1,13 " is kept in
        // arrival order.
        const auto send = [&](const QString& suffix, const QString& payload) {
            effects.clear();
            QVERIFY(runner.feed("I-ORVB" + suffix + "\t" + payload));
            QVERIFY2(!effects.isEmpty(), qPrintable(suffix + " " + payload));
            for (const QString& e : effects) {
                if (!e.startsWith("cell ")) continue;
                cells.insert(e.section(' ', 1, 1));
                if (e.startsWith("cell 1,13 ")) takeoffAndLanding.append(e.mid(10));
            }
        };
        // The link report and ready text that a linked box sends first, as also seen on the broker
        // below.
        send("/Z", "1");
        send("/R", "box ready");
        int cycle = 0;
        // Runs two flights in half-second steps; the runner's clock advances one second every two
        // steps.
        for (int tick = 0; tick < 2 * 1300 * 2; ++tick) {
            const Sample& s = model.advance(0.5);
            runner.feed(QString("#clock %1").arg(1700000000 + tick / 2));
            const QDateTime utc = start.addMSecs(tick * 500);
            // Sends four messages per step, taken in turn from the reporting cycle. `cycle`
            // carries over between steps, so the cycle's length need not be a multiple of four.
            for (int i = 0; i < 4; ++i) {
                const BoxMessage m = message(reportingCycle()[cycle], s, utc);
                cycle = (cycle + 1) % reportingCycle().size();
                send(m.suffix, m.payload);
            }
            // A satellite message goes out every 30 s (steps 30, 90, 150 and so on), but only from
            // samples that have a GPS position.
            if (tick % 60 == 30 && s.fix) {
                const BoxMessage m = message(Kind::Satellite, s, utc);
                send(m.suffix, m.payload);
            }
        }
        // Clock, attitude, accelerations, total G, speed, altitudes, height,
        // vertical speed, pressure, temperature, CO, supply.
        for (const char* cell :
             {"1,1", "2,1", "1,2", "2,2", "3,2", "1,3", "2,3",  "3,3",  "1,4",  "2,4", "3,4",
              "1,5", "1,6", "2,6", "1,7", "1,8", "1,9", "1,10", "1,11", "1,12", "2,12"})
            QVERIFY2(cells.contains(cell), cell);
        // Two flights produce take-off and landing texts in turn in cell 1,13; only the first four
        // are compared.
        QCOMPARE(takeoffAndLanding.mid(0, 4),
                 (QStringList{"TAKE-OFF", "LANDING", "TAKE-OFF", "LANDING"}));
    }

    // The simulator on a real broker: two linked boxes and an unlinked one.
    void onTheBroker() {
        // Uses a private broker. If it fails to start, the test stops at once with the broker's
        // error text.
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.error()));

        MqttClient console;
        QList<QPair<QString, QString>> received;
        // Every publish the console receives is kept as a topic and text pair.
        connect(&console, &MqttClient::publishReceived, this,
                [&](quint16, const QString& topic, const QByteArray& payload) {
                    received.append({topic, QString::fromUtf8(payload)});
                });
        // Subscribing to "#" on every connection receives all topics, and subscribes again after a
        // reconnect.
        connect(&console, &MqttClient::connectedStatusChanged, this, [&](bool connected, auto) {
            if (connected) console.subscribe("#");
        });
        BrokerSettings b;
        b.host = "127.0.0.1";
        b.port = broker.port();
        console.setBroker(b);
        console.connectToBroker();
        // The QTRY macros keep processing events while polling, and fail once the timeout in
        // milliseconds has passed.
        QTRY_VERIFY_WITH_TIMEOUT(console.isConnected(), 5000);

        QProcess sim;
        sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts the simulator with two linked registrations, I-CCCC offline, and explicit rate
        // and time-scale options.
        sim.start(ORVANE_BOXSIM,
                  {"--port", QString::number(broker.port()), "--registrations", "I-AAAA,I-BBBB",
                   "--offline", "I-CCCC", "--rate", "100", "--time-scale", "20"});
        QVERIFY(sim.waitForStarted());
        // A null payload matches any payload on the topic.
        const auto has = [&](const QString& topic, const QString& payload = QString()) {
            for (const auto& m : received)
                if (m.first == topic && (payload.isNull() || m.second == payload)) return true;
            return false;
        };
        // Satellite messages from both linked boxes are taken as the sign that their cycles have
        // run far enough to include every kind.
        QTRY_VERIFY_WITH_TIMEOUT(has("I-BBBB/SATELLITE") && has("I-AAAA/SATELLITE"), 10000);
        QSet<QString> kinds;
        for (const auto& m : received) {
            if (!m.first.startsWith("I-AAAA/")) continue;
            // mid(6) drops the six-character registration, leaving a suffix such as "/N".
            const QString suffix = m.first.mid(6);
            kinds.insert(suffix == "/N" ? suffix + m.second.left(1) : suffix);
        }
        QCOMPARE(kinds, (QSet<QString>{"/Z", "/R", "/T", "/N0", "/N1", "/N2", "/N6", "/N7", "/N8",
                                       "/N9", "/NV", "/S", "/SATELLITE"}));
        QVERIFY(has("I-AAAA/Z", "1") && has("I-AAAA/R", "box ready"));
        // The offline box reports its link as down and publishes nothing else.
        QVERIFY(has("I-CCCC/Z", "0"));
        for (const auto& m : received)
            QVERIFY(!m.first.startsWith("I-CCCC/") || m.first == "I-CCCC/Z");

        // Broadcast text: the linked boxes answer "$1", the unlinked one does not.
        received.clear();
        // Sends text with a line break to a linked box, text to the offline box, and a "W"
        // message, which the linked box answers on its "R" topic.
        console.publish("I-AAAA/B", "runway 35 closed\r\nuse 17");
        console.publish("I-CCCC/B", "hello");
        console.publish("I-AAAA/W", "QSY 122.5");
        QTRY_VERIFY_WITH_TIMEOUT(has("I-AAAA/B", "$1"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(has("I-AAAA/R", "received: QSY 122.5"), 5000);
        // A short wait gives the offline box time to answer wrongly before the check below.
        QTest::qWait(300);
        QVERIFY(!has("I-CCCC/B", "$1"));
        int acks = 0;
        // There must be exactly one "$1". The box's own answer arrives again on the same topic and
        // must not be answered a second time.
        for (const auto& m : received) acks += m == qMakePair(QString("I-AAAA/B"), QString("$1"));
        QCOMPARE(acks, 1);  // its own "$1" coming back is not answered again

        // Leaving, each box reports its link down.
        received.clear();
        // The simulator must treat termination as an orderly exit with code 0 and publish a
        // link-down report for each linked box.
        sim.terminate();
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(has("I-AAAA/Z", "0") && has("I-BBBB/Z", "0"), 5000);
    }

    void rejectsBadOptions() {
        QProcess sim;
        // A registration containing "/" and a rate of 0 are each rejected with exit code 2.
        sim.start(ORVANE_BOXSIM, {"--registrations", "I-A/B"});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
        sim.start(ORVANE_BOXSIM, {"--rate", "0"});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
    }
};

ORVANE_REGISTER_TEST(BoxSimulatorTest)

int main(int argc, char** argv) {
    // runTestMain runs every registered test class inside a QCoreApplication.
    return orvane::tests::runTestMain<QCoreApplication>(argc, argv);
}

#include "test_boxsim.moc"
