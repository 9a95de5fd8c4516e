// orvane-boxsim: publishes realistic flights of one or several aircraft to an MQTT
// broker, as their on-board boxes would, for the demo, the tests and the
// throughput measurements.

#include <mosquitto.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include "DemoTerrain.h"
#include "SimulatedBox.h"

using namespace orvane::boxsim;

namespace {

// Written by the signal handler and polled by the tick lambda, so SIGINT or SIGTERM ends the run
// at the next 5 ms tick rather than at once.
std::atomic<bool> stopRequested{false};
void requestStop(int) {
    stopRequested = true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("orvane-boxsim");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Publishes the telemetry of simulated aircraft boxes to an MQTT broker.\n"
        "The broker password is read from the environment variable ORVANE_BROKER_PASSWORD\n"
        "or from --password-file, never from the command line.");
    parser.addHelpOption();
    parser.addOptions({
        {"host", "Broker host (default 127.0.0.1).", "host", "127.0.0.1"},
        {"port", "Broker port (default 8081).", "port", "8081"},
        {"registrations", "Comma-separated registrations (default I-DEMO).", "list", "I-DEMO"},
        {"offline",
         "Comma-separated registrations whose box reports its link down (/Z 0) and "
         "sends nothing else.",
         "list"},
        {"rate", "Messages per second per aircraft (default 10).", "n", "10"},
        {"time-scale", "Flight seconds per real second (default 1).", "x", "1"},
        {"user", "Broker user name.", "name"},
        {"password-file", "File whose first line is the broker password.", "path"},
        {"count", "Stop after this many messages per aircraft.", "n"},
        {"duration", "Stop after this many seconds.", "s"},
        {"verbose", "Print a line per aircraft every 10 seconds."},
    });
    parser.process(app);

    BrokerAddress broker;
    broker.host = parser.value("host");
    bool ok = false;
    broker.port = parser.value("port").toInt(&ok);
    // The port must be 1 to 65535; text that is not a number fails toInt, and every bad argument
    // exits with code 2.
    if (!ok || broker.port <= 0 || broker.port > 65535) {
        std::fprintf(stderr, "orvane-boxsim: --port must be a port number\n");
        return 2;
    }
    broker.user = parser.value("user");
    // The environment variable comes first, and a password file, when given, replaces it.
    broker.password = qEnvironmentVariable("ORVANE_BROKER_PASSWORD");
    if (parser.isSet("password-file")) {
        QFile file(parser.value("password-file"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "orvane-boxsim: cannot read the password file\n");
            return 2;
        }
        // Only the first line is used; trimmed removes the newline that readLine keeps and any
        // surrounding blanks.
        broker.password = QString::fromUtf8(file.readLine()).trimmed();
    }
    const double rate = parser.value("rate").toDouble(&ok);
    if (!ok || rate <= 0) {
        std::fprintf(stderr, "orvane-boxsim: --rate must be a positive number\n");
        return 2;
    }
    const double timeScale = parser.value("time-scale").toDouble(&ok);
    if (!ok || timeScale <= 0) {
        std::fprintf(stderr, "orvane-boxsim: --time-scale must be a positive number\n");
        return 2;
    }
    // -1 stands for no limit, which the tick tests as maxCount >= 0 and maxSeconds >= 0.
    const long long maxCount = parser.isSet("count") ? parser.value("count").toLongLong() : -1;
    const double maxSeconds = parser.isSet("duration") ? parser.value("duration").toDouble() : -1;

    QStringList registrations;
    const QStringList offline = parser.value("offline").split(',', Qt::SkipEmptyParts);
    for (const QString& r : parser.value("registrations").split(',', Qt::SkipEmptyParts))
        registrations.append(r.trimmed());
    // Offline registrations missing from --registrations are appended, so --registrations I-A,I-B
    // --offline I-B,I-C runs I-A, I-B and I-C with I-B and I-C offline.
    for (const QString& r : offline)
        if (!registrations.contains(r.trimmed())) registrations.append(r.trimmed());
    for (const QString& r : registrations) {
        // "/" separates MQTT topic levels and "+" and "#" are MQTT wildcards, so these characters
        // are refused along with empty entries.
        if (r.isEmpty() || r.contains('/') || r.contains('+') || r.contains('#')) {
            std::fprintf(stderr, "orvane-boxsim: \"%s\" is not a registration\n", qPrintable(r));
            return 2;
        }
    }

    mosquitto_lib_init();
    std::vector<std::unique_ptr<SimulatedBox>> boxes;
    for (int i = 0; i < registrations.size(); ++i) {
        const bool linked = !offline.contains(registrations[i]);
        // The ground under the aircraft is the demo's terrain, the one the demo
        // archive's elevation cells and the local elevation service give, so that
        // heights above ground read true in the demo.
        boxes.push_back(std::make_unique<SimulatedBox>(registrations[i], i, linked, broker,
                                                       orvane::demo::terrainFeet));
        QString error;
        // Any box that fails to start ends the program with exit code 1 before anything is
        // published.
        if (!boxes.back()->start(&error)) {
            std::fprintf(stderr, "orvane-boxsim: %s: %s\n", qPrintable(registrations[i]),
                         qPrintable(error));
            return 1;
        }
    }
    // The handlers are installed only after every box has started, so an interrupt during startup
    // gets the default behaviour.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    // Each tick publishes what is due since the boxes came online, so the rate
    // holds whatever the timer's jitter.
    QElapsedTimer clock;
    clock.start();
    // -1 marks a box with no schedule yet; it is reset whenever the box is disconnected, so the
    // schedule starts again on reconnect.
    std::vector<double> onlineSince(boxes.size(), -1);
    QElapsedTimer report;
    report.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e9;
        bool allDone = true;
        for (size_t i = 0; i < boxes.size(); ++i) {
            SimulatedBox& box = *boxes[i];
            if (!box.connected()) {
                onlineSince[i] = -1;
                allDone = false;
                continue;
            }
            // The start is backdated by the messages already sent so the count carries on: at rate
            // 10 with 50 sent, reconnecting at now=100 gives onlineSince 95.
            if (onlineSince[i] < 0) onlineSince[i] = now - box.published() / rate;
            // Messages due by now, plus one so the first goes out at once, minus those sent: rate
            // 10, 0.25 s online, 2 sent gives floor(2.5)+1-2 = 1.
            long long due = (long long)((now - onlineSince[i]) * rate) + 1 - box.published();
            // With --count, due never goes past what remains, so a box stops at exactly maxCount.
            if (maxCount >= 0) due = std::min(due, maxCount - box.published());
            // One tick sends at most 100000 messages, and the flight clock is real elapsed time
            // multiplied by the time scale.
            if (due > 0) box.publishNext(int(std::min(due, 100000LL)), now * timeScale);
            // A box still below its count, or any disconnected box, keeps allDone false.
            if (maxCount < 0 || box.published() < maxCount) allDone = false;
        }
        // The verbose report uses real time, so it prints every 10 seconds whatever the time
        // scale.
        if (parser.isSet("verbose") && report.elapsed() >= 10000) {
            report.restart();
            for (const auto& box : boxes) {
                const Sample& s = box->sample();
                std::printf("%s: %lld sent, %s, %.0f ft, %.0f kt, heading %.0f\n",
                            qPrintable(box->registration()), box->published(), qPrintable(s.phase),
                            s.altitudeFt, s.speedKt, s.headingDeg);
            }
            std::fflush(stdout);
        }
        // --duration is compared with unscaled real seconds, and allDone counts only when --count
        // was given.
        if (stopRequested || (maxCount >= 0 && allDone) || (maxSeconds >= 0 && now >= maxSeconds))
            app.quit();
    });
    // PreciseTimer with a 5 ms period; the catch-up sums in the tick keep the rate even when ticks
    // arrive late.
    tick.start(5);
    app.exec();

    // Totals are read before each box is stopped, and the boxes are destroyed before
    // mosquitto_lib_cleanup runs.
    long long total = 0;
    for (auto& box : boxes) {
        total += box->published();
        box->stop();
    }
    std::printf("orvane-boxsim: %lld messages published\n", total);
    boxes.clear();
    mosquitto_lib_cleanup();
    return 0;
}
