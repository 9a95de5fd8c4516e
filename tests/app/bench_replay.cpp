// Timed tool: how fast the console replays a recorded flight at the fastest speed
// (no wait between rows), through the real main window (grid, status bar, log and
// the three WebEngine pages) on the demo archive's long flight, recorded at the
// box's high rate, with its ground elevations in the elevation table; and what a
// paused replay costs the processor.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/bench_replay [--paused-seconds 3]

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "DemoData.h"
#include "ErrorDisplay.h"
#include "Fixture.h"
#include "FlightSelectionDialog.h"
#include "MainWindow.h"
#include "ReplayController.h"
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
    parser.addOptions({{"paused-seconds", "Seconds to stay paused.", "s", "3"}});
    parser.process(app);
    const double pausedSeconds = parser.value("paused-seconds").toDouble();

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

    when([] { return qobject_cast<FlightSelectionDialog*>(QApplication::activeModalWidget()); },
         [&] {
             auto* d = qobject_cast<FlightSelectionDialog*>(QApplication::activeModalWidget());
             d->setLimits(longest->messages.front().time, longest->messages.back().time);
             d->onActionClicked();
         });
    int rows = 0;
    double pausedThread = 0, pausedProcess = 0, seconds = 0, playThread = 0;
    QElapsedTimer clock;
    when([&] { return w.replay().running(); },
         [&] {
             rows = w.replay().rows()->recordCount();
             // Measured between two timer events, so that the paused loop runs
             // between them.
             const double t0 = threadCpuSeconds(), p0 = processCpuSeconds();
             QTimer::singleShot(int(pausedSeconds * 1000), [&, t0, p0] {
                 pausedThread = threadCpuSeconds() - t0;
                 pausedProcess = processCpuSeconds() - p0;
                 controls.findChild<QSlider*>(QStringLiteral("speedSlider"))->setValue(9);
                 playThread = threadCpuSeconds();
                 clock.start();
                 controls.findChild<QPushButton*>(QStringLiteral("playPauseButton"))->click();
             });
         });
    w.findChild<QComboBox*>(QStringLiteral("aircraftPicker"))->setEditText(longest->registration);
    w.findChild<QPushButton*>(QStringLiteral("replayButton"))->click();
    seconds = clock.elapsed() / 1000.0;
    playThread = threadCpuSeconds() - playThread;

    std::printf("paused %.1f s: GUI thread %.3f s of processor (%.2f %%), whole process %.3f s\n",
                pausedSeconds, pausedThread, 100.0 * pausedThread / pausedSeconds, pausedProcess);
    std::printf("speed 9: %d rows in %.2f s = %.0f rows/s (GUI thread busy %.0f %%)\n", rows,
                seconds, rows / seconds, 100.0 * playThread / seconds);
    for (const BoxRecorder::Box& b : boxes.boxes)
        std::printf("box: %s\n",
                    qPrintable(b.heading.isEmpty() ? b.text : b.heading + " | " + b.text));
    windows.reset();
    return 0;
}
