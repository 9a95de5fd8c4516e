// Timed tool: the console under hostile traffic and a slow elevation service,
// measured through the real main window (grid, status bar, log, the three
// WebEngine pages) connected to a real mosquitto.
//
//   bench_hostile --case big-r        30 payloads of 1 MB on "/R"
//   bench_hostile --case huge-r       one payload of 100 MB on "/R" (--megabytes)
//   bench_hostile --case burst        one million 1 kB messages sent while the
//                                     window thread is busy
//   bench_hostile --case slow-elev    8 GPS fixes in 8 new cells, the elevation
//                                     service answering after 2.5 s; --delay,
//                                     --fixes and --every (ms between fixes, 0: all
//                                     at once) change that, e.g. --delay 900
//                                     --fixes 20 --every 1000
//
// A timer ticking every 5 ms on the window thread measures the screen's longest
// freeze: the longest time between two ticks, i.e. without window events handled;
// every gap of 200 ms or more counts as one freeze.
// Memory is the process's resident size (VmRSS) and its peak (VmHWM). Run one case
// per process, under Xvfb: xvfb-run -a build/bin/bench_hostile --case burst

#include <mosquitto.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "ErrorDisplay.h"
#include "LinkFixture.h"
#include "MainWindow.h"
#include "MessageLog.h"
#include "MosquittoBroker.h"
#include "Startup.h"
#include "TelemetryGrid.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// Resident and peak resident size of this process, in MB.
double memoryMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            return parts.value(1).toDouble() / 1024.0;
        }
    }
    return -1;
}

// The longest gap between two ticks of a 5 ms timer on the window thread.
class FreezeMeter : public QObject {
public:
    FreezeMeter() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (clock_.isValid()) {
                const qint64 gap = clock_.elapsed();
                longestMs_ = std::max(longestMs_, gap);
                if (gap >= kFreezeMs) {
                    ++freezes_;
                    frozenMs_ += gap;
                }
            }
            clock_.start();
        });
    }
    void start() {
        longestMs_ = freezes_ = frozenMs_ = 0;
        clock_.invalidate();
        timer_.start();
    }
    qint64 longestMs() const { return longestMs_; }
    qint64 freezes() const { return freezes_; }
    qint64 frozenMs() const { return frozenMs_; }

    static constexpr qint64 kFreezeMs = 200;

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longestMs_ = 0;
    qint64 freezes_ = 0;
    qint64 frozenMs_ = 0;
};

// Child process: publishes `count` messages of `size` bytes to `topic` as fast as
// the broker takes them, then ends.
int publishBurst(int port, const QByteArray& topic, int count, int size) {
    mosquitto_lib_init();
    mosquitto* m = mosquitto_new("hostile-burst", true, nullptr);
    if (mosquitto_connect(m, "127.0.0.1", port, 60) != MOSQ_ERR_SUCCESS) return 1;
    QByteArray payload(size, 'x');
    payload[0] = '5';  // "/N" code 5: the decoder does nothing with it
    for (int i = 0; i < count; ++i) {
        mosquitto_publish(m, nullptr, topic.constData(), int(payload.size()), payload.constData(),
                          0, false);
        if (i % 64 == 0) mosquitto_loop(m, 0, 1);
    }
    while (mosquitto_want_write(m)) mosquitto_loop(m, 10, 1);
    mosquitto_disconnect(m);
    mosquitto_loop(m, 10, 1);
    mosquitto_destroy(m);
    return 0;
}

bool waitUntilStill(const std::function<long long()>& count, long long target, int quietMs,
                    int timeoutMs) {
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    long long last = count();
    while (total.elapsed() < timeoutMs) {
        QTest::qWait(20);
        const long long now = count();
        if (now >= target) return true;
        if (now != last) {
            last = now;
            quiet.restart();
        } else if (quiet.elapsed() > quietMs) {
            return false;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 4 < argc; ++i) {
        if (qstrcmp(argv[i], "--publish-burst") == 0)
            return publishBurst(atoi(argv[i + 1]), argv[i + 2], atoi(argv[i + 3]),
                                atoi(argv[i + 4]));
    }
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ErrorDisplay app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"case", "big-r, huge-r, burst or slow-elev.", "name", "big-r"},
                       {"count", "Messages of the burst.", "n", "1000000"},
                       {"megabytes", "Size of the huge-r payload.", "MB", "100"},
                       {"delay", "Elevation service delay, ms.", "ms", "2500"},
                       {"fixes", "GPS fixes of slow-elev.", "n", "8"},
                       {"every", "ms between slow-elev fixes (0: all at once).", "ms", "0"}});
    parser.process(app);
    const QString which = parser.value("case");
    mosquitto_lib_init();

    BoxRecorder boxes;  // no modal box may stop the run
    MosquittoBroker broker;
    if (!broker.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(broker.error()));
        return 1;
    }
    QProcess elevation;
    if (which == QLatin1String("slow-elev")) {
        if (waitForPort(5000, 200)) {
            std::fprintf(stderr, "port 5000 is taken; the console asks the service there\n");
            return 1;
        }
        elevation.start(QCoreApplication::applicationDirPath() + "/orvane-elevation",
                        {"--port", "5000", "--delay", parser.value("delay")});
        elevation.waitForStarted();
        waitForPort(5000, 3000);
    }

    LinkData data;
    auto windows = connectedWindows(data, broker.port(), QStringLiteral("I-ORVB"));
    if (!windows) return 1;
    MainWindow& w = *windows->mainWindow;
    QTest::qWait(500);
    long long delivered = 0;
    QObject::connect(&w.link(), &LinkController::messageReceived, [&] { ++delivered; });
    FreezeMeter freeze;
    const double rssBefore = memoryMb("VmRSS:");

    mosquitto* box = mosquitto_new("hostile-box", true, nullptr);
    mosquitto_connect(box, "127.0.0.1", broker.port(), 60);
    mosquitto_loop_start(box);
    auto publish = [&](const QByteArray& topic, const QByteArray& payload) {
        mosquitto_publish(box, nullptr, topic.constData(), int(payload.size()), payload.constData(),
                          0, false);
    };

    QElapsedTimer clock;
    if (which == QLatin1String("big-r")) {
        freeze.start();
        clock.start();
        QByteArray payload(1 << 20, 'x');
        for (int i = 0; i < 30; ++i) publish("I-ORVB/R", payload);
        const bool all = waitUntilStill([&] { return delivered; }, 30, 10000, 600000);
        QTest::qWait(200);  // the last repaint
        std::printf(
            "30 x 1 MB \"/R\": %s after %.1f s; longest freeze %lld ms; log %lld "
            "characters; resident %.0f MB (peak %.0f MB)\n",
            all ? "all decoded" : "not all decoded", clock.elapsed() / 1000.0, freeze.longestMs(),
            (long long)ui(w).messageLog->document()->characterCount(), memoryMb("VmRSS:"),
            memoryMb("VmHWM:"));
    } else if (which == QLatin1String("huge-r")) {
        const int megabytes = parser.value("megabytes").toInt();
        freeze.start();
        clock.start();
        // Sent by a process of its own, so that only the console's memory is measured.
        QProcess sender;
        sender.setProcessChannelMode(QProcess::ForwardedChannels);
        sender.start(QCoreApplication::applicationFilePath(),
                     {"--publish-burst", QString::number(broker.port()), "I-ORVB/R", "1",
                      QString::number(megabytes << 20)});
        // Decoded, or reported as dropped unread.
        const auto done = [&] {
            return delivered > 0 ||
                   ui(w).messageLog->toPlainText().contains(QStringLiteral("dropped unread"));
        };
        const bool finished = QTest::qWaitFor(done, 120000);
        const double seconds = clock.elapsed() / 1000.0;
        QTest::qWait(1500);  // the last repaint, a report at most a second late
        std::printf(
            "one %d MB \"/R\": %s after %.1f s; longest freeze %lld ms, %lld freezes of 200 ms "
            "or more; resident %.0f MB before, %.0f MB after (peak %.0f MB)\n",
            megabytes,
            !finished   ? "neither decoded nor reported"
            : delivered ? "decoded"
                        : "dropped",
            seconds, freeze.longestMs(), freeze.freezes(), rssBefore, memoryMb("VmRSS:"),
            memoryMb("VmHWM:"));
        sender.waitForFinished(10000);
        for (const QString& line : ui(w).messageLog->toPlainText().split('\n'))
            if (line.startsWith(QStringLiteral("Link:")))
                std::printf("  log: %s\n", qPrintable(line));
    } else if (which == QLatin1String("burst")) {
        const int count = parser.value("count").toInt();
        QProcess sender;
        sender.setProcessChannelMode(QProcess::ForwardedChannels);
        clock.start();
        sender.start(QCoreApplication::applicationFilePath(),
                     {"--publish-burst", QString::number(broker.port()), "I-ORVB/N",
                      QString::number(count), "1024"});
        // The window thread is busy for as long as the burst is sent.
        sender.waitForFinished(-1);
        const double sentSeconds = clock.elapsed() / 1000.0;
        QTest::qWait(1000);  // what the network thread still holds reaches the queue
        const double rssAfterBurst = memoryMb("VmRSS:");
        waitUntilStill([&] { return delivered; }, count, 5000, 600000);
        QTest::qWait(2500);  // the last drop report
        const double seconds = clock.elapsed() / 1000.0;
        long long droppedReported = 0;
        const QString log = ui(w).messageLog->toPlainText();
        std::printf(
            "burst of %d x 1 kB sent in %.1f s while the window thread was busy; "
            "resident %.0f MB before, %.0f MB after the burst, %.0f MB once decoded "
            "(peak %.0f MB); %lld decoded, %.1f s in all\n",
            count, sentSeconds, rssBefore, rssAfterBurst, memoryMb("VmRSS:"), memoryMb("VmHWM:"),
            delivered, seconds);
        for (const QString& line : log.split('\n'))
            if (line.contains(QStringLiteral("dropped"))) {
                std::printf("  log: %s\n", qPrintable(line));
                ++droppedReported;
            }
        std::printf("  %lld drop reports in the log\n", droppedReported);
    } else if (which == QLatin1String("slow-elev")) {
        QString lastAltitude;
        QObject::connect(ui(w).telemetryGrid, &QTableWidget::itemChanged,
                         [&](QTableWidgetItem* item) {
                             if (item->row() == gridIndex(GridRow::Altitude) &&
                                 item->column() == gridIndex(GridColumn::SecondValue))
                                 lastAltitude = item->text();
                         });
        const int fixes = parser.value("fixes").toInt();
        const int every = parser.value("every").toInt();
        freeze.start();
        clock.start();
        for (int i = 0; i < fixes; ++i) {
            // Each fix in a cell of its own, none in ETL.ELEV.
            const QString fix = QStringLiteral("7%1,%2,%3,80.0,90,1")
                                    .arg(44.1005 + 0.002 * i, 0, 'f', 4)
                                    .arg(8.2005 + 0.002 * i, 0, 'f', 4)
                                    .arg(3001 + i);
            // On time: fix i goes at i * every ms, the window thread decoding meanwhile.
            while (clock.elapsed() < qint64(i) * every) QTest::qWait(5);
            publish("I-ORVB/N", fix.toUtf8());
        }
        const QString lastFix = QString::number(3000 + fixes);
        const bool all = QTest::qWaitFor([&] { return lastAltitude == lastFix; }, 120000);
        const double seconds = clock.elapsed() / 1000.0;
        QTest::qWait(200);
        std::printf(
            "%d fixes in new cells, %s, service answering after %s ms: %s after %.1f s; "
            "longest freeze %lld ms, %lld freezes of 200 ms or more, %.1f s frozen (%.0f %%)\n",
            fixes, every ? qPrintable(QStringLiteral("one every %1 ms").arg(every)) : "all at once",
            qPrintable(parser.value("delay")), all ? "all decoded" : "not all decoded", seconds,
            freeze.longestMs(), freeze.freezes(), freeze.frozenMs() / 1000.0,
            100.0 * freeze.frozenMs() / std::max(1.0, seconds * 1000.0));
        const QString log = ui(w).messageLog->toPlainText();
        for (const QString& line : log.split('\n'))
            if (line.contains(QStringLiteral("levation")))
                std::printf("  log: %s\n", qPrintable(line));
    } else {
        std::fprintf(stderr, "unknown case %s\n", qPrintable(which));
        return 2;
    }
    std::fflush(stdout);
    mosquitto_disconnect(box);
    mosquitto_loop_stop(box, false);
    mosquitto_destroy(box);
    if (elevation.state() != QProcess::NotRunning) {
        elevation.terminate();
        elevation.waitForFinished(2000);
    }
    return 0;
}
