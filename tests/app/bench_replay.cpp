// Timed tool: how fast the console replays a recorded flight at the fastest speed
// (no wait between rows), through the real main window (grid, status bar, log and
// the three WebEngine pages) on the demo archive's long flight, recorded at the
// box's high rate, with its ground elevations in the elevation table; and what a
// paused replay costs the processor.
//
// It also watches the pages (tests/support/PageWatch.h): how long after the grid
// each page shows the same value at that speed, how long the pages go on changing
// after Stop (a first replay is stopped after --stop-after seconds) and after the
// end of the replay, and the memory of the pages' renderer.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/bench_replay [--paused-seconds 3]
//       [--stop-after 2] [--shots DIR]

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "DemoData.h"
#include "ErrorDisplay.h"
#include "Fixture.h"
#include "FlightSelectionDialog.h"
#include "MainWindow.h"
#include "PageWatch.h"
#include "ReplayControls.h"
#include "Startup.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ErrorDisplay app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"paused-seconds", "Seconds to stay paused.", "s", "3"},
                       {"stop-after", "Seconds the first replay plays before Stop.", "s", "2"},
                       {"shots",
                        "Save pictures of the main window after Stop and after the "
                        "end of the replay in this folder.",
                        "folder"},
                       {"rows-only", "Only the whole flight at speed 9, for its rows a second."}});
    parser.process(app);
    const double pausedSeconds = parser.value("paused-seconds").toDouble();
    const double stopAfter = parser.value("stop-after").toDouble();
    const QString shots = parser.value("shots");
    const bool rowsOnly = parser.isSet("rows-only");

    BoxRecorder boxes;  // no modal box may stop the run
    DataFolder data;
    const QDateTime now(QDate(2024, 7, 5), QTime(11, 0, 0), Qt::UTC);
    const demo::DemoFlight flight = demo::simulateFlight(
        QStringLiteral("I-ORVA"), QDateTime(QDate(2024, 7, 4), QTime(9, 30, 0), Qt::UTC));
    const demo::DemoArchive archive = demo::buildArchive(flight, now);
    const demo::DemoFlight* longest = &archive.recordings.front();
    for (const demo::DemoFlight& f : archive.recordings)
        if (f.messages.size() > longest->messages.size()) longest = &f;
    {
        Database& central = data.createCentral();
        demo::fillCentral(central, flight, &archive);
        central.close();
        Database& user = data.createUser(QStringLiteral("DB_USER"));
        demo::fillUser(user, flight, now, &archive);
        user.close();
    }
    Settings settings = data.settings();
    settings.elevationHost = QStringLiteral("127.0.0.1");  // every cell is in the table
    auto windows = workingWindows(settings, QStringLiteral("DB_USER"));
    MainWindow& w = *windows->mainWindow;
    ReplayControls& controls = *windows->replayControls;
    w.show();
    QTest::qWait(3000);  // the pages load

    std::printf("flight: %s, %lld messages, %s to %s\n", qPrintable(longest->registration),
                (long long)longest->messages.size(),
                qPrintable(longest->boxOn.toString(Qt::ISODate)),
                qPrintable(longest->boxOff.toString(Qt::ISODate)));

    PageWatch watch(w);
    if (!watch.install()) {
        std::fprintf(stderr, "the pages did not load\n");
        windows.reset();
        return 1;
    }
    const qint64 rendererBefore = watch.rendererKb();
    auto* playPause = controls.findChild<QPushButton*>(QStringLiteral("playPauseButton"));
    auto* speed = controls.findChild<QSlider*>(QStringLiteral("speedSlider"));
    const auto chooseFlight = [&] {
        when([] { return qobject_cast<FlightSelectionDialog*>(QApplication::activeModalWidget()); },
             [&] {
                 auto* d = qobject_cast<FlightSelectionDialog*>(QApplication::activeModalWidget());
                 d->setLimits(longest->messages.front().time, longest->messages.back().time);
                 d->onActionClicked();
             });
    };
    const auto startReplay = [&] {
        w.findChild<QComboBox*>(QStringLiteral("aircraftPicker"))
            ->setEditText(longest->registration);
        w.findChild<QPushButton*>(QStringLiteral("replayButton"))->click();
    };
    // A picture of the main window a moment after `fromMs`.
    const auto pictureAfter = [&](qint64 fromMs, const QString& name) {
        if (shots.isEmpty()) return;
        QTimer::singleShot(int(std::max<qint64>(0, fromMs + 300 - PageWatch::nowMs())), &w,
                           [&w, path = shots + '/' + name] { w.grab().save(path); });
    };

    // 1. Play at speed 9, then Stop: how long the pages go on changing.
    qint64 stopAt = 0, lastAfterStop = 0;
    if (!rowsOnly) {
        chooseFlight();
        when([&] { return controls.isVisible(); },
             [&] {
                 speed->setValue(9);
                 playPause->click();
                 QTimer::singleShot(int(stopAfter * 1000), [&] {
                     stopAt = PageWatch::nowMs();
                     controls.findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
                 });
             });
        startReplay();
        pictureAfter(stopAt, QStringLiteral("replay-after-stop-speed9.png"));
        lastAfterStop = watch.waitUntilStill(1000, 60000);
    }

    // 2. The whole flight: paused first, then at speed 9 to its end.
    int rows = 0;
    double pausedThread = 0, pausedProcess = 0, seconds = 0, playThread = 0;
    qint64 playAt = 0;
    QElapsedTimer clock;
    chooseFlight();
    when([&] { return controls.isVisible(); },
         [&] {
             rows = controls.findChild<QProgressBar*>(QStringLiteral("replayProgress"))->maximum();
             // Measured between two timer events, so that the paused loop runs
             // between them.
             const double t0 = threadCpuSeconds(), p0 = processCpuSeconds();
             QTimer::singleShot(int(pausedSeconds * 1000), [&, t0, p0] {
                 pausedThread = threadCpuSeconds() - t0;
                 pausedProcess = processCpuSeconds() - p0;
                 speed->setValue(9);
                 playThread = threadCpuSeconds();
                 playAt = PageWatch::nowMs();
                 clock.start();
                 playPause->click();
             });
         });
    startReplay();
    // The replay has ended: "Flight replay terminated." is shown and the window is idle.
    seconds = clock.elapsed() / 1000.0;
    const qint64 endAt = PageWatch::nowMs();
    playThread = threadCpuSeconds() - playThread;
    pictureAfter(endAt, QStringLiteral("replay-after-end-speed9.png"));
    const qint64 lastAfterEnd = rowsOnly ? 0 : watch.waitUntilStill(1000, 120000);
    QString worstPage, eachPage;
    int values = 0;
    const double delayP95 = watch.worstDelayP95(playAt, endAt, &worstPage, &values, &eachPage);

    std::printf("paused %.1f s: GUI thread %.3f s of processor (%.2f %%), whole process %.3f s\n",
                pausedSeconds, pausedThread, 100.0 * pausedThread / pausedSeconds, pausedProcess);
    std::printf("speed 9: %d rows in %.2f s = %.0f rows/s (GUI thread busy %.0f %%)\n", rows,
                seconds, rows / seconds, 100.0 * playThread / seconds);
    if (!rowsOnly) {
        std::printf("page delay p95 %.0f ms (worst page: %s; %s; %d values shown)\n", delayP95,
                    qPrintable(worstPage), qPrintable(eachPage), values);
        std::printf("pages still after stop %lld ms\n",
                    (long long)std::max<qint64>(0, lastAfterStop - stopAt));
        std::printf("pages still after the end %lld ms\n",
                    (long long)std::max<qint64>(0, lastAfterEnd - endAt));
        std::printf("renderer memory: %.0f MB before, %.0f MB after, %.0f MB at most\n",
                    rendererBefore / 1024.0, watch.rendererKb() / 1024.0,
                    watch.peakRendererKb() / 1024.0);
    }
    for (const BoxRecorder::Box& b : boxes.boxes)
        std::printf("box: %s\n",
                    qPrintable(b.heading.isEmpty() ? b.text : b.heading + " | " + b.text));
    windows.reset();
    return 0;
}
