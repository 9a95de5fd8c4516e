// Timed tool: how fast the console decodes a live link, measured through the real
// main window (grid, status bar, log, the three WebEngine pages) connected to a
// real mosquitto, with a publisher thread sending the simulator's flight.
//
//   bench_link [--rates 500,1000,...] [--seconds 15] [--normal-rate 20]
//
// Every box-clock message ("/T") carries its own number in its time of day, so the
// moment its decode writes grid cell (2,1) can be matched with the moment it was
// published: that is the publish-to-grid delay. A rate is sustained when every message
// sent in the step reached the window (none dropped by the receive queue, none lost on
// the way) and, over the whole step, the delay stays under one second and does not
// grow. Each step also
// gives how long after the grid the pages show the same values (p95 of the worst
// page, tests/support/PageWatch.h). Run it under Xvfb: xvfb-run -a build/bin/bench_link

#include <mosquitto.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "BoxMessages.h"
#include "ErrorDisplay.h"
#include "FlightModel.h"
#include "LinkFixture.h"
#include "MainWindow.h"
#include "MosquittoBroker.h"
#include "PageWatch.h"
#include "Startup.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

using namespace orvane;
using namespace orvane::tests;
using SteadyClock = std::chrono::steady_clock;

namespace {

QString markerTime(int k) {
    return QStringLiteral("%1:%2:%3")
        .arg(k / 3600 % 24, 2, 10, QChar('0'))
        .arg(k / 60 % 60, 2, 10, QChar('0'))
        .arg(k % 60, 2, 10, QChar('0'));
}

int markerIndex(const QString& text) {
    const QStringList p = text.split(':');
    if (p.size() != 3) return -1;
    return p[0].toInt() * 3600 + p[1].toInt() * 60 + p[2].toInt();
}

// Publishes the simulator's flight for one aircraft at a fixed rate from a thread
// of its own; the k-th clock message is marker k.
class Publisher {
public:
    explicit Publisher(int port) {
        mosq_ = mosquitto_new("bench-publisher", true, nullptr);
        mosquitto_connect(mosq_, "127.0.0.1", port, 60);
        mosquitto_loop_start(mosq_);
    }
    ~Publisher() {
        mosquitto_disconnect(mosq_);
        mosquitto_loop_stop(mosq_, false);
        mosquitto_destroy(mosq_);
    }

    // Blocks for `seconds`, publishing `rate` messages a second. Returns the
    // publish time of each marker, from `firstMarker` on.
    std::vector<SteadyClock::time_point> run(double rate, double seconds, int firstMarker,
                                             int* markers, long long* sent) {
        std::vector<SteadyClock::time_point> at;
        const auto& cycle = boxsim::reportingCycle();
        const SteadyClock::time_point start = SteadyClock::now();
        long long n = 0;
        int marker = firstMarker;
        for (;;) {
            const double elapsed =
                std::chrono::duration<double>(SteadyClock::now() - start).count();
            if (elapsed >= seconds) break;
            const long long due = (long long)(elapsed * rate) + 1;
            const boxsim::Sample& s =
                model_.advance(std::max(0.0, elapsed * 1.0 + offset_ - model_.flightTime()));
            for (; n < due; ++n) {
                const boxsim::Kind kind = cycle[cycleIndex_];
                cycleIndex_ = (cycleIndex_ + 1) % cycle.size();
                QString suffix, payload;
                if (kind == boxsim::Kind::Clock) {
                    suffix = QStringLiteral("/T");
                    payload = QStringLiteral("09/03/2024 ") + markerTime(marker++);
                    at.push_back(SteadyClock::now());
                } else {
                    const boxsim::BoxMessage m = boxsim::message(kind, s, QDateTime());
                    suffix = m.suffix;
                    payload = m.payload;
                }
                publish(suffix, payload);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // A last marker closes the step.
        at.push_back(SteadyClock::now());
        publish(QStringLiteral("/T"), QStringLiteral("09/03/2024 ") + markerTime(marker++));
        offset_ += seconds;
        *markers = marker;
        *sent = n + 1;
        return at;
    }

private:
    void publish(const QString& suffix, const QString& payload) {
        const QByteArray topic = ("I-ORVB" + suffix).toUtf8();
        const QByteArray bytes = payload.toUtf8();
        mosquitto_publish(mosq_, nullptr, topic.constData(), int(bytes.size()), bytes.constData(),
                          0, false);
    }

    mosquitto* mosq_;
    boxsim::FlightModel model_{0};
    int cycleIndex_ = 0;
    double offset_ = 0;
};

struct StepResult {
    double rate = 0;
    double received = 0;  // messages per second reaching the GUI thread
    double medianMs = 0, p95Ms = 0, maxMs = 0, lastMs = 0, firstQuarterMs = 0, lastQuarterMs = 0;
    double drainMs = 0;    // after the publisher stopped, until the last marker was decoded
    double pageP95Ms = 0;  // the worst page's delay behind the grid
    long long sent = 0;    // messages published in the step
    long long delivered = 0;
    long long dropped = 0;  // dropped unread by the receive queue, as the link reports them
    QString worstPage;
    bool complete = false;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ErrorDisplay app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"rates", "Rates to try, messages per second.", "list",
                        "250,500,1000,2000,4000,8000,16000"},
                       {"seconds", "Seconds per rate.", "s", "15"},
                       {"normal-rate", "Rate of the delay measurement.", "n", "20"},
                       {"screenshot", "Save a picture of the main window here.", "file"},
                       {"no-page-watch", "Do not watch the pages (as the bench did before)."}});
    parser.process(app);
    mosquitto_lib_init();

    BoxRecorder boxes;  // no modal box may stop the run
    MosquittoBroker broker;
    if (!broker.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(broker.error()));
        return 1;
    }
    // The local elevation service, as in the demo.
    QProcess elevation;
    elevation.start(QCoreApplication::applicationDirPath() + "/orvane-elevation",
                    {"--port", "5000", "--bind", "127.0.0.1"});
    elevation.waitForStarted();
    waitForPort(5000, 3000);

    LinkData data;
    auto windows = connectedWindows(data, broker.port(), QStringLiteral("I-ORVB"));
    if (!windows) return 1;
    MainWindow& w = *windows->mainWindow;
    PageWatch watch(w);
    const bool watchPages = !parser.isSet("no-page-watch");
    if (watchPages && !watch.install()) {
        std::fprintf(stderr, "the pages did not load\n");
        windows.reset();
        return 1;
    }

    // decode time of every marker, from the grid's own change signal.
    std::vector<SteadyClock::time_point> decodedAt(200000);
    int lastDecoded = -1;
    QObject::connect(ui(w).telemetryGrid, &QTableWidget::itemChanged, [&](QTableWidgetItem* item) {
        if (item->row() != gridIndex(GridRow::Timestamp) ||
            item->column() != gridIndex(GridColumn::SecondValue))
            return;
        const int k = markerIndex(item->text());
        if (k >= 0 && k < int(decodedAt.size())) {
            decodedAt[k] = SteadyClock::now();
            lastDecoded = k;
        }
    });
    long long delivered = 0;
    QObject::connect(&w.link(), &LinkController::messageReceived, [&] { ++delivered; });
    long long dropped = 0;
    QObject::connect(&w.link(), &LinkController::messagesDropped,
                     [&](qint64 count) { dropped += count; });

    Publisher publisher(broker.port());
    int nextMarker = 0;
    const double seconds = parser.value("seconds").toDouble();

    const auto step = [&](double rate, double secs) {
        StepResult r;
        r.rate = rate;
        const int first = nextMarker;
        long long sent = 0;
        const long long deliveredBefore = delivered;
        const long long droppedBefore = dropped;
        std::vector<SteadyClock::time_point> publishedAt;
        std::atomic<bool> done{false};
        std::thread thread([&] {
            publishedAt = publisher.run(rate, secs, first, &nextMarker, &sent);
            done = true;
        });
        QElapsedTimer timer;
        timer.start();
        const qint64 stepStart = PageWatch::nowMs();
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        thread.join();
        const qint64 publishEnd = timer.elapsed();
        const int last = nextMarker - 1;
        QElapsedTimer drain;
        drain.start();
        while (lastDecoded < last && drain.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        r.complete = lastDecoded >= last;
        const qint64 stepEnd = PageWatch::nowMs();
        r.drainMs = drain.elapsed();
        r.received = (delivered - deliveredBefore) / (publishEnd / 1000.0);
        std::vector<double> lags;
        for (int k = first; k <= last; ++k) {
            if (decodedAt[k] == SteadyClock::time_point()) continue;
            lags.push_back(
                std::chrono::duration<double, std::milli>(decodedAt[k] - publishedAt[k - first])
                    .count());
        }
        if (!lags.empty()) {
            r.medianMs = percentile(lags, 0.5);
            r.p95Ms = percentile(lags, 0.95);
            r.maxMs = *std::max_element(lags.begin(), lags.end());
            r.lastMs = lags.back();
            const size_t q = std::max<size_t>(1, lags.size() / 4);
            r.firstQuarterMs = percentile({lags.begin(), lags.begin() + q}, 0.5);
            r.lastQuarterMs = percentile({lags.end() - q, lags.end()}, 0.5);
        }
        // The link reports drops once a second: wait for the report of this step's.
        QTest::qWait(1100);
        r.sent = sent;
        r.delivered = delivered - deliveredBefore;
        r.dropped = dropped - droppedBefore;
        if (watchPages) r.pageP95Ms = watch.worstDelayP95(stepStart, stepEnd, &r.worstPage);
        return r;
    };

    std::printf("%8s %10s %9s %9s %9s %9s %11s %9s %8s %9s  %s\n", "rate/s", "recv/s", "median",
                "p95", "max", "last", "1st/4th q", "drain", "dropped", "page p95", "verdict");
    double best = 0, bestPageP95 = 0;
    QString bestWorstPage;
    for (const QString& text : parser.value("rates").split(',')) {
        const double rate = text.toDouble();
        const StepResult r = step(rate, seconds);
        const bool lost = r.dropped > 0 || r.delivered < r.sent;
        const bool sustained =
            r.complete && !lost && r.maxMs < 1000 && r.lastQuarterMs < 2 * r.firstQuarterMs + 50;
        if (sustained && rate > best) {
            best = rate;
            bestPageP95 = r.pageP95Ms;
            bestWorstPage = r.worstPage;
        }
        std::printf(
            "%8.0f %10.0f %8.1fms %8.1fms %8.1fms %8.1fms %5.0f/%-5.0f %8.0fms %8lld %7.0fms  %s\n",
            r.rate, r.received, r.medianMs, r.p95Ms, r.maxMs, r.lastMs, r.firstQuarterMs,
            r.lastQuarterMs, double(r.drainMs), std::max(r.dropped, r.sent - r.delivered),
            r.pageP95Ms, sustained ? "sustained" : (lost ? "drops" : "falls behind"));
        std::fflush(stdout);
        if (!sustained && r.maxMs > 10000) break;
    }
    std::printf("highest sustained rate: %.0f messages/s\n", best);
    if (watchPages)
        std::printf("page delay p95 at that rate %.0f ms (worst page: %s)\n", bestPageP95,
                    qPrintable(bestWorstPage));

    const double normal = parser.value("normal-rate").toDouble();
    const StepResult n = step(normal, 60);
    std::printf(
        "publish-to-grid delay at %.0f messages/s over 60 s: median %.1f ms, p95 %.1f ms, "
        "max %.1f ms\n",
        normal, n.medianMs, n.p95Ms, n.maxMs);
    if (watchPages)
        std::printf("page delay p95 at %.0f messages/s %.0f ms (worst page: %s)\n", normal,
                    n.pageP95Ms, qPrintable(n.worstPage));
    if (parser.isSet("screenshot")) w.grab().save(parser.value("screenshot"));

    ui(w).disconnectButton->click();
    elevation.terminate();
    elevation.waitForFinished(3000);
    return 0;
}
