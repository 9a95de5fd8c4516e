// The replay of a recorded flight on the demo data, through the real windows: the
// Replay button with the flight selection window, the row loop and the replay
// controls.

#include <time.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "DemoData.h"
#include "Fixture.h"
#include "FlightSelectionDialog.h"
#include "MainWindow.h"
#include "MessageLog.h"
#include "ReplayController.h"
#include "ReplayControls.h"
#include "Startup.h"
#include "TelemetryController.h"
#include "TelemetryDecoder.h"
#include "TelemetryGrid.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

const QDateTime kStart(QDate(2024, 7, 4), QTime(9, 30, 0), Qt::UTC);
const QDateTime kNow(QDate(2024, 7, 5), QTime(11, 0, 0), Qt::UTC);

FlightSelectionDialog* selectionDialog() {
    return qobject_cast<FlightSelectionDialog*>(QApplication::activeModalWidget());
}

// Time the GUI thread has spent on the processor.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

class ReplayTest : public QObject {
    Q_OBJECT

    DataFolder data_;
    demo::DemoFlight flight_;
    std::unique_ptr<Startup> windows_;

    MainWindow& w() { return *windows_->mainWindow; }
    ReplayControls& controls() { return *windows_->replayControls; }
    template <typename T>
    T* control(const char* name) {
        T* found = controls().findChild<T*>(QLatin1String(name));
        if (!found) qFatal("no %s", name);
        return found;
    }
    QString cell(GridColumn column, GridRow row) {
        return ui(w()).telemetryGrid->cellText(column, row);
    }

    // Presses Replay; the selection window, once shown, chooses the interval (or
    // is closed without a choice when `start` is invalid), and `duringReplay` runs
    // once the row loop has started. Returns when the Replay click has returned.
    void replay(const QDateTime& start, const QDateTime& end,
                std::function<void()> duringReplay = {}) {
        when([] { return selectionDialog() != nullptr; },
             [start, end] {
                 FlightSelectionDialog* d = selectionDialog();
                 if (!start.isValid()) {
                     d->close();
                     return;
                 }
                 d->setLimits(start, end);
                 d->onActionClicked();
             });
        bool started = false;
        if (duringReplay)
            when([this] { return w().replay().running(); },
                 [&started, duringReplay] {
                     started = true;
                     duringReplay();
                 });
        ui(w()).aircraftPicker->setEditText(QStringLiteral("I-ORVA"));
        ui(w()).replayButton->click();
        if (duringReplay) QVERIFY(started);
    }

    void clickPlayPause() { control<QPushButton>("playPauseButton")->click(); }
    void clickStop() { control<QPushButton>("stopButton")->click(); }

    bool idle() {
        return ui(w()).replayButton->isEnabled() && ui(w()).connectButton->isEnabled() &&
               ui(w()).aircraftPicker->isEnabled() && !controls().isVisible() &&
               !ui(w()).replayControlsButton->isVisible();
    }

    // The first recorded messages of the demo flight: its first `seconds` seconds.
    QDateTime firstMessage() const { return flight_.messages.front().time; }

private slots:
    void initTestCase() {
        flight_ = demo::simulateFlight(QStringLiteral("I-ORVA"), kStart);
        Database& central = data_.createCentral();
        demo::fillCentral(central, flight_);
        central.close();
        Database& user = data_.createUser(QStringLiteral("DB_USER"));
        demo::fillUser(user, flight_, kNow);
        user.close();
        windows_ = workingWindows(data_.settings(), QStringLiteral("DB_USER"));
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }

    void cleanupTestCase() { windows_.reset(); }

    void startsPausedAndStopsWithItsBoxOnly() {
        BoxRecorder boxes;
        // A quicker speed from the last replay does not carry over.
        control<QSlider>("speedSlider")->setValue(8);
        ReplayState state = ReplayState::Play;
        int delay = -1, speed = -1, progress = -1, maximum = -1;
        bool shown = false;
        QString dateCell = QStringLiteral("unset");
        replay(firstMessage(), firstMessage().addSecs(30), [&] {
            // Nothing is played while paused, however long it stays so: the loop
            // runs on until the next timer event.
            QTimer::singleShot(400, [&] {
                state = w().replay().replayState();
                delay = w().replay().replayDelayMs();
                speed = control<QSlider>("speedSlider")->value();
                progress = control<QProgressBar>("replayProgress")->value();
                maximum = control<QProgressBar>("replayProgress")->maximum();
                shown = controls().isVisible() && ui(w()).replayControlsButton->isVisible();
                dateCell = cell(GridColumn::FirstValue, GridRow::Timestamp);
                clickStop();
            });
        });
        QCOMPARE(state, ReplayState::Pause);
        QCOMPARE(speed, 5);
        QCOMPARE(delay, 250);
        QCOMPARE(progress, 0);
        QVERIFY(maximum > 0);
        QVERIFY(shown);
        QCOMPARE(dateCell, QString());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Warning);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Flight replay stopped."));
        QVERIFY(idle());
        QCOMPARE(control<QProgressBar>("replayProgress")->value(), 0);
    }

    void pausedReplayLeavesTheProcessorAlone() {
        BoxRecorder boxes;
        double used = -1;
        double before = 0;
        // Measured between two timer events, so that the paused loop runs between them.
        replay(firstMessage(), firstMessage().addSecs(30), [&] {
            before = threadCpuSeconds();
            QTimer::singleShot(1500, [&] {
                used = threadCpuSeconds() - before;
                clickStop();
            });
        });
        // A loop that checked without pause uses a third of it and more.
        QVERIFY2(used < 0.15, qPrintable(QString::number(used)));
    }

    void runsOutWithItsBox() {
        BoxRecorder boxes;
        int rows = 0;
        replay(firstMessage(), firstMessage().addSecs(20), [&] {
            rows = w().replay().rows()->recordCount();
            control<QSlider>("speedSlider")->setValue(9);
            clickPlayPause();
        });
        QVERIFY(rows > 5);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Information);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Flight replay terminated."));
        QVERIFY(idle());
        // The rows reached the grid and the log keeps what they wrote.
        QVERIFY(!cell(GridColumn::FirstValue, GridRow::Timestamp).isEmpty());
        QCOMPARE(w().telemetry().state().runMode, Mode::Replay);
    }

    void forwardNearTheEndPlaysTheLastRow() {
        BoxRecorder boxes;
        int last = 0, record = 0;
        QDateTime lastTime;
        replay(firstMessage(), firstMessage().addSecs(20), [&] {
            Query& rows = *w().replay().rows();
            last = rows.recordCount();
            rows.last();
            lastTime = rows.dateTimeField(QStringLiteral("DATETIME_MESSAGE"));
            rows.setRecNo(last - 1);
            control<QPushButton>("forwardButton")->click();
            record = rows.recNo();
            control<QSlider>("speedSlider")->setValue(9);
            clickPlayPause();
        });
        QCOMPARE(record, last);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("Flight replay terminated."));
        QCOMPARE(w().telemetry().state().recordTime, lastTime);
    }

    // The controls have no way to close; "Show/Hide Replay Ctrl" follows what is on
    // screen, across replays too.
    void controlsHideOnlyByTheirButton() {
        BoxRecorder boxes;
        QPushButton* toggle = ui(w()).replayControlsButton;
        const auto onScreen = [this] {
            return controls().isVisible() && !controls().isMinimized();
        };
        struct Step {
            const char* what;
            std::function<void()> act;
            bool shown;
        };
        const QList<QList<Step>> replays = {
            {{"Escape", [this] { QTest::keyClick(&controls(), Qt::Key_Escape); }, true},
             {"Escape on a button",
              [this] { QTest::keyClick(control<QPushButton>("stopButton"), Qt::Key_Escape); },
              true},
             {"window system's close",
              [this] {
                  // What the window system's close box or Alt+F4 hands the window.
                  QCloseEvent close;
                  QCoreApplication::sendEvent(controls().windowHandle(), &close);
              },
              true},
             {"toggle", [toggle] { toggle->click(); }, false}},
            // Hidden when the last replay ended: the next one shows the controls, and
            // the first click hides them.
            {{"shown by the replay", [] {}, true},
             {"toggle", [toggle] { toggle->click(); }, false},
             {"toggle", [toggle] { toggle->click(); }, true},
             {"minimised", [this] { controls().showMinimized(); }, false},
             {"toggle", [toggle] { toggle->click(); }, true}},
        };
        QStringList wrong;
        for (const QList<Step>& steps : replays) {
            replay(firstMessage(), firstMessage().addSecs(30), [&] {
                for (const Step& step : steps) {
                    step.act();
                    QCoreApplication::processEvents();
                    if (onScreen() != step.shown || !toggle->isVisible())
                        wrong << QString::fromLatin1(step.what);
                }
                clickStop();
            });
            QVERIFY(idle());
        }
        QCOMPARE(wrong.join(QLatin1Char(',')), QString());
        QCOMPARE(boxes.boxes.size(), 2);
    }

    void emptyIntervalWarns() {
        BoxRecorder boxes;
        const QDateTime before = firstMessage().addDays(-3);
        replay(before, before.addSecs(60));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Warning);
        QCOMPARE(boxes.boxes[0].heading, QStringLiteral("No Telemery data found"));
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("The flight selected does not have any telemetry data recorded!"));
        QVERIFY(idle());
    }

    void leavingTheSelectionDoesNothingMore() {
        BoxRecorder boxes;
        w().telemetry().state().runMode = Mode::Connect;
        w().telemetry().decoder().setFlag(AlarmFlag::RollAlarm, true);
        replay(QDateTime(), QDateTime());
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(w().telemetry().state().runMode, Mode::Replay);
        QVERIFY(!w().telemetry().state().isSet(AlarmFlag::RollAlarm));
        QCOMPARE(w().replay().replayState(), ReplayState::Pause);
        QVERIFY(idle());
    }

    void noAircraftNoReplay() {
        BoxRecorder boxes;
        ui(w()).aircraftPicker->setEditText(QString());
        ui(w()).replayButton->click();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("You must choose an aircraft before Replay a flight!"));
    }

    // Last: the window closes, and with it the program: its event loop returns.
    void closingTheWindowEndsTheReplayAndTheProgram() {
        BoxRecorder boxes;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            replay(firstMessage(), firstMessage().addSecs(30), [&] {
                // Paused: a loop that ignored the closing would wait for ever.
                QTimer::singleShot(300, [&] { closed = w().close(); });
            });
        });
        QTimer tooLong;
        tooLong.setSingleShot(true);
        connect(&tooLong, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        tooLong.start(20000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(closed);
        QVERIFY(!w().isVisible());
        QVERIFY(!w().replay().running());
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(!controls().isVisible());
    }
};

ORVANE_REGISTER_TEST(ReplayTest)
#include "test_replay.moc"
