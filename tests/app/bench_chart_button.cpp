// bench_chart_button: how long the operator waits for the chart of the demo archive's
// longest recorded flight, from the OK of the flight selection to the painted chart
// window, with the flight's ground elevations in the central database.
//   bench_chart_button [--runs N] [--shot FILE]
//   --runs N     charts the flight N times (3) and prints each time, the best and the median
//   --shot FILE  saves a picture of the chart window of the last run
// Runs the real start-up's windows on SQLite demo databases in a temporary folder.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "DemoData.h"
#include "Fixture.h"
#include "FlightChartWindow.h"
#include "FlightSelectionDialog.h"
#include "MainWindow.h"
#include "Startup.h"
#include "TestMain.h"
#include "ZoomableChartView.h"

using namespace orvane;

namespace {

// Notes the time at which each chart view of the chart window is first painted.
class PaintWatch : public QObject {
public:
    QElapsedTimer* clock = nullptr;
    QList<QWidget*> views;
    qint64 paintedNs = -1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && paintedNs < 0) {
            views.removeAll(watched);
            if (views.isEmpty()) paintedNs = -2;  // the paint runs after this filter
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    tests::prepareEnvironment(tests::kWidgetsWithPages);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int runs = 3;
    QString shot;
    if (const int at = args.indexOf(QStringLiteral("--runs")); at > 0 && at + 1 < args.size())
        runs = std::max(1, args.at(at + 1).toInt());
    if (const int at = args.indexOf(QStringLiteral("--shot")); at > 0 && at + 1 < args.size())
        shot = args.at(at + 1);

    QElapsedTimer build;
    build.start();
    tests::DataFolder data;
    const QDateTime now(QDate(2024, 7, 5), QTime(11, 0, 0), Qt::UTC);
    const demo::DemoFlight flight = demo::simulateFlight(
        QStringLiteral("I-ORVA"), QDateTime(QDate(2024, 7, 4), QTime(9, 30, 0), Qt::UTC));
    const demo::DemoArchive archive = demo::buildArchive(flight, now);
    demo::fillCentral(data.createCentral(), flight, &archive);
    demo::fillUser(data.createUser(QStringLiteral("DB_DEMO")), flight, now, &archive);
    const demo::DemoFlight* longest = &flight;
    for (const demo::DemoFlight& f : archive.recordings)
        if (f.messages.size() > longest->messages.size()) longest = &f;
    const QDateTime from = longest->messages.first().time;
    const QDateTime to = longest->messages.last().time;
    std::printf(
        "demo databases built in %.1f s; longest recorded flight: %s, %lld messages "
        "from %s to %s\n",
        build.nsecsElapsed() / 1e9, qPrintable(longest->registration),
        qlonglong(longest->messages.size()), qPrintable(from.toString(Qt::ISODate)),
        qPrintable(to.toString(Qt::ISODate)));

    std::unique_ptr<Startup> windows = tests::workingWindows(data.settings(), "DB_DEMO");
    MainWindow& main = *windows->mainWindow;
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) return 1;
    tests::ui(main).aircraftPicker->setEditText(longest->registration);

    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        PaintWatch watch;
        watch.clock = &clock;
        int rows = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* selection = qobject_cast<FlightSelectionDialog*>(modal)) {
                if (!selection->isVisible() || clock.isValid()) return;
                selection->setLimits(from, to);
                clock.start();
                selection->onActionClicked();  // OK
                rows = selection->selectedMessages().recordCount();
                return;
            }
            auto* chart = qobject_cast<FlightChartWindow*>(modal);
            if (!chart) return;
            if (watch.views.isEmpty() && watch.paintedNs == -1) {
                for (Chart c : {Chart::Speed, Chart::Altitude, Chart::Pitch, Chart::G}) {
                    QWidget* viewport = chart->chartView(c)->viewport();
                    watch.views << viewport;
                    viewport->installEventFilter(&watch);
                }
                return;
            }
            if (watch.paintedNs == -2) watch.paintedNs = clock.nsecsElapsed();
            if (watch.paintedNs < 0) return;
            poll.stop();
            if (run == runs - 1 && !shot.isEmpty()) chart->grab().save(shot);
            chart->reject();
        });
        poll.start();
        QTest::mouseClick(tests::ui(main).chartButton, Qt::LeftButton);
        const double t = watch.paintedNs / 1e6;
        ms.push_back(t);
        std::printf("run %d: %d rows, OK to painted chart window %.0f ms\n", run + 1, rows, t);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("best %.0f ms, median %.0f ms\n", ms.front(), ms[ms.size() / 2]);
    windows.reset();
    return 0;
}
