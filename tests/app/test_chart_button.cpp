// The Chart button on real databases: the checks before a flight is charted, the
// window states around the preparation, the chart window shown modally with the
// flight's series, and what is left when it closes.

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DemoData.h"
#include "Fixture.h"
#include "FlightChartWindow.h"
#include "FlightSelectionDialog.h"
#include "MainWindow.h"
#include "ReplayWindows.h"
#include "Startup.h"
#include "TelemetryController.h"
#include "TelemetryGrid.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// Every message and chosen interval in ChartButtonTest belongs to this aircraft. The selection
// caption and the chart title are expected to name it.
const QString kAircraft = QStringLiteral("I-ORVA");

// The flight selection as the Chart button meets it, with the choice made by the
// test: the chosen interval's messages come from the user database by a real query
// of `columns`.
class ChosenInterval : public FlightChooser {
public:
    // Builds SELECT columns FROM the message table, filtered by registration and by an inclusive
    // DATETIME_MESSAGE range. Rows are ordered by time and then by message id, so rows stamped
    // with the same second come in a fixed order. The error test passes three columns instead of
    // "*".
    explicit ChosenInterval(Database& db, const QString& columns = QStringLiteral("*"))
        : messages_(db, {QStringLiteral("SELECT ") + columns +
                             QStringLiteral(" FROM ETL.ETL_MQTT_MESSAGE"),
                         QStringLiteral("WHERE MARCHE = :MARCHE"),
                         QStringLiteral("AND DATETIME_MESSAGE BETWEEN :DATE_START AND :DATE_END"),
                         QStringLiteral("ORDER BY DATETIME_MESSAGE, MQTT_MESSAGE_ID")}) {}

    // Records captions instead of showing a window, so tests can check what the Chart button asked
    // for.
    void setActionCaption(const QString& caption) override { actionCaption = caption; }
    // Records the caption and counts the run, then stops if choose is false. Otherwise it closes
    // the query, binds the aircraft and interval, and reopens it. afterChoice then runs with the
    // messages already open.
    void chooseFlight(const QString& windowCaption) override {
        caption = windowCaption;
        ++runs;
        if (!choose) return;
        messages_.close();
        messages_.setParam(QStringLiteral("MARCHE"), kAircraft);
        // The bounds are bound as text in the same form insertMessage stores, so BETWEEN compares
        // strings. With init's 10:00:00 and 10:00:03, all eight rows from initTestCase fall
        // inside, both ends included.
        messages_.setParam(QStringLiteral("DATE_START"), text(start));
        messages_.setParam(QStringLiteral("DATE_END"), text(end));
        messages_.open();
        if (afterChoice) afterChoice();
    }
    // With choose false the Chart button sees no flight chosen and stops, which is what the "no
    // choice" row expects.
    bool flightChosen() const override { return choose; }
    QDateTime intervalStart() const override { return start; }
    QDateTime intervalEnd() const override { return end; }
    Query& selectedMessages() override { return messages_; }

    bool choose = true;
    QDateTime start, end;
    QString actionCaption, caption;
    int runs = 0;
    std::function<void()> afterChoice;  // runs once the interval is chosen

private:
    // Formats without a zone, so a value made by utc() comes back as the text it was built from.
    static QString text(const QDateTime& t) {
        return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    Query messages_;
};

// Parses the text as local time, then rebuilds the same date and time as UTC. The result's fields
// match the text whatever the machine's time zone.
QDateTime utc(const QString& text) {
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

// Each row belongs to kAircraft with channel 'N' and FLAG_Z '1'. The time is stored as the given
// text, in the "yyyy-MM-dd hh:mm:ss" form that ChosenInterval queries with.
void insertMessage(Database& db, const QString& time, const QString& subCode,
                   const QString& payload) {
    Query q(db, {QStringLiteral("INSERT INTO ETL.ETL_MQTT_MESSAGE (DATETIME_MESSAGE, MARCHE, "
                                "MQTT_CHANNEL, MQTT_SUBTOPIC, PAYLOAD_ALFA, FLAG_Z)"),
                 QStringLiteral("VALUES (:T, :MARCHE, 'N', :SUB, :PAYLOAD, '1')")});
    q.setParam(QStringLiteral("T"), time);
    q.setParam(QStringLiteral("MARCHE"), kAircraft);
    q.setParam(QStringLiteral("SUB"), subCode);
    q.setParam(QStringLiteral("PAYLOAD"), payload);
    q.execute();
}

// The warnings logged while it lives, each as "category: message".
class WarningLog {
public:
    // A message handler is a plain function pointer, so the lambda captures nothing and reaches
    // the list through the static lines_. It keeps only QtWarningMsg messages, prefixed with their
    // category, and does not pass anything on to the previous handler while it is installed.
    WarningLog() {
        lines_ = &lines;
        previous_ = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (type == QtWarningMsg && lines_)
                    lines_->append(QString::fromLatin1(context.category) + ": " + text);
            });
    }
    // Puts back the handler saved by the constructor and clears the static pointer to this log's
    // list.
    ~WarningLog() {
        qInstallMessageHandler(previous_);
        lines_ = nullptr;
    }
    QStringList lines;

private:
    static inline QStringList* lines_ = nullptr;
    QtMessageHandler previous_;
};

// The click returns only when the Chart handler has finished, and that includes the modal chart
// window. Checks on that window therefore have to be scheduled beforehand with whenChartShows.
void clickChart(MainWindow& w) {
    QTest::mouseClick(ui(w).chartButton, Qt::LeftButton);
}

// Runs `check` on the chart window once it is the active modal window, then closes it.
void whenChartShows(std::function<void(FlightChartWindow&)> check) {
    // The click cannot return while the modal chart is up, so a 20 ms timer polls from inside the
    // chart's event loop. It runs check once the chart is the active modal widget, then rejects
    // the chart so the click returns. The timer has no parent, keeps polling until a chart
    // appears, and then deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        auto* chart = qobject_cast<FlightChartWindow*>(QApplication::activeModalWidget());
        if (!chart) return;
        timer->stop();
        timer->deleteLater();
        check(*chart);
        chart->reject();
    });
    timer->start();
}

}  // namespace

class ChartButtonTest : public QObject {
    Q_OBJECT

    DataFolder data_;
    std::unique_ptr<Startup> windows_;
    // The main window keeps a pointer to this selection after attachWindows, so it must outlive
    // windows_.
    std::unique_ptr<ChosenInterval> selection_;

    MainWindow& w() { return *windows_->mainWindow; }

    void click() { clickChart(w()); }

private slots:
    void initTestCase() {
        // The altitude chart's second line expects this ELEV value, 420, at both charted points.
        Database& central = data_.createCentral();
        Query elev(central, {QStringLiteral("INSERT INTO ETL.ELEV (LATIT, LONGIT, ELEV)"),
                             QStringLiteral("VALUES (45.464, 9.189, 420)")});
        elev.execute();
        central.close();
        Database& user = data_.createUser(QStringLiteral("DB_USER"));
        demo::insertAircraft(user, kAircraft, QStringLiteral("C152"));
        // Three GPS records (one not valid), two attitude records, vertical speed at
        // its own rate, and a voltage record that is no chart's.
        insertMessage(user, QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("7"),
                      QStringLiteral("45.46427,9.18951,1250,85.0,270,1"));
        insertMessage(user, QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("6"),
                      QStringLiteral("  -5  12 0.60 0.00 0.80   3"));
        insertMessage(user, QStringLiteral("2024-05-01 10:00:01"), QStringLiteral("V"),
                      QStringLiteral("5.00"));
        insertMessage(user, QStringLiteral("2024-05-01 10:00:01"), QStringLiteral("7"),
                      QStringLiteral("NOT-VALID"));
        insertMessage(user, QStringLiteral("2024-05-01 10:00:02"), QStringLiteral("0"),
                      QStringLiteral("12.5"));
        insertMessage(user, QStringLiteral("2024-05-01 10:00:02"), QStringLiteral("7"),
                      QStringLiteral("45.46430,9.18960,1300,90.0,271,1"));
        insertMessage(user, QStringLiteral("2024-05-01 10:00:02"), QStringLiteral("6"),
                      QStringLiteral(" -10 -20 0.00 0.60 0.80   3"));
        insertMessage(user, QStringLiteral("2024-05-01 10:00:03"), QStringLiteral("V"),
                      QStringLiteral("-2.50"));
        user.close();
        // The working windows are built once for the class. Their flight selection is then
        // replaced by ChosenInterval through attachWindows, so every Chart click in this class
        // uses it instead of a window.
        windows_ = workingWindows(data_.settings(), QStringLiteral("DB_USER"));
        selection_ = std::make_unique<ChosenInterval>(w().userDatabase());
        WorkingWindows links = w().attachedWindows();
        links.flightSelection = selection_.get();
        w().attachWindows(links);
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }

    // The windows are reset first because the main window holds a pointer to selection_. Resetting
    // selection_ first would leave that pointer dangling while the windows are torn down.
    void cleanupTestCase() {
        windows_.reset();
        selection_.reset();
    }

    // Whatever the previous test left, each test starts with a flight chosen, an interval covering
    // all eight rows, no runs counted, kAircraft in the picker and the main window idle.
    void init() {
        selection_->choose = true;
        selection_->runs = 0;
        selection_->start = utc(QStringLiteral("2024-05-01 10:00:00"));
        selection_->end = utc(QStringLiteral("2024-05-01 10:00:03"));
        ui(w()).aircraftPicker->setEditText(kAircraft);
        w().enterIdleState();
    }

    // Steps that end the handler before anything is charted leave the window idle.
    void endsEarly_data() {
        QTest::addColumn<QString>("aircraft");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        // The columns are the picker text, whether a flight is chosen, the interval start, the
        // expected number of selection runs, the box kind (-1 for no box), and the box heading and
        // text. With no aircraft the button stops before the selection, so runs is 0.
        QTest::newRow("no aircraft")
            << QString() << true << "2024-05-01 10:00:00" << 0 << int(BoxKind::Error) << QString()
            << "You must choose an aircraft before Replay a flight!";
        QTest::newRow("no choice")
            << kAircraft << false << "2024-05-01 10:00:00" << 1 << -1 << QString() << QString();
        // Worked: the interval is 09:00:00 to 09:00:30, and every stored row is at 10:00:00 or
        // later. The query is empty, so the warning shows.
        QTest::newRow("no rows") << kAircraft << true << "2024-05-01 09:00:00" << 1
                                 << int(BoxKind::Warning) << "No Telemery data found"
                                 << "The flight selected does not have any telemetry data "
                                    "recorded!";
    }

    void endsEarly() {
        QFETCH(QString, aircraft);
        QFETCH(bool, choose);
        QFETCH(QString, start);
        QFETCH(int, runs);
        QFETCH(int, kind);
        QFETCH(QString, heading);
        QFETCH(QString, text);
        ui(w()).aircraftPicker->setEditText(aircraft);
        selection_->choose = choose;
        selection_->start = utc(start);
        // With choose false, chooseFlight returns before reopening the query. It is closed here so
        // the handler finds no open result left over from another test.
        if (!choose) selection_->selectedMessages().close();
        selection_->end = utc(start).addSecs(30);
        // A nonzero gTotMax is planted so the reset can be seen: it must read 0 after the click in
        // every row where the selection ran.
        w().telemetry().state().gTotMax = 3.0;
        BoxRecorder boxes;

        click();

        QCOMPARE(selection_->runs, runs);
        QCOMPARE(w().telemetry().state().runMode, Mode::Chart);
        // The action caption is checked in every row, including the one where the selection never
        // ran.
        QCOMPARE(selection_->actionCaption, QStringLiteral("Chart"));
        if (runs > 0) {
            QCOMPARE(selection_->caption, QStringLiteral("Orvane - Select Flight for I-ORVA"));
            QCOMPARE(w().telemetry().state().gTotMax, 0.0);
        }
        QCOMPARE(boxes.boxes.size(), kind < 0 ? 0 : 1);
        if (kind >= 0) {
            QCOMPARE(int(boxes.boxes[0].kind), kind);
            QCOMPARE(boxes.boxes[0].heading, heading);
            QCOMPARE(boxes.boxes[0].text, text);
        }
        // After any early end the window is idle again, with both Chart and Connect enabled.
        QVERIFY(ui(w()).chartButton->isEnabled());
        QVERIFY(ui(w()).connectButton->isEnabled());
    }

    void chartsTheFlight() {
        // 700 is planted in the vertical-speed cell so the check inside the chart window can see
        // the grid cleared once charting is under way.
        ui(w()).telemetryGrid->setCellText(GridColumn::FirstValue, GridRow::VerticalSpeed,
                                           QStringLiteral("700"));
        bool shown = false;
        whenChartShows([&](FlightChartWindow& chart) {
            shown = true;
            // In the chart state while the window is up, the progress bar hidden.
            QVERIFY(!ui(w()).chartButton->isEnabled());
            QVERIFY(!ui(w()).connectButton->isEnabled());
            QVERIFY(!ui(w()).chartProgress->isVisible());
            QCOMPARE(
                ui(w()).telemetryGrid->cellText(GridColumn::FirstValue, GridRow::VerticalSpeed),
                QString());
            QCOMPARE(chart.windowTitle(), QStringLiteral("Charting for: I-ORVA"));
            // Collects the y values of one chart line in order.
            const auto ys = [&](Chart c, int line) {
                QList<double> out;
                for (const QPointF& p : chart.linePoints(c, line)) out << p.y();
                return out;
            };
            // Each line has two points, from the two GPS records that read; the "NOT-VALID" record
            // at 10:00:01 adds none.
            QCOMPARE(ys(Chart::Speed, 0), (QList<double>{85, 90}));
            // 300 and -150 are 60 times the two V payloads, 5.00 and -2.50.
            QCOMPARE(ys(Chart::Speed, 1), (QList<double>{300, -150}));
            QCOMPARE(ys(Chart::Altitude, 0), (QList<double>{1250, 1300}));
            // The elevation line repeats the ELEV value 420 inserted in initTestCase.
            QCOMPARE(ys(Chart::Altitude, 1), (QList<double>{420, 420}));
            // The first field of each attitude payload, -5 and -10, appears with its sign flipped
            // as 5 and 10. The second line keeps the second field, 12 and -20, as stored.
            QCOMPARE(ys(Chart::Pitch, 0), (QList<double>{5, 10}));
            QCOMPARE(ys(Chart::Pitch, 1), (QList<double>{12, -20}));
            // Both attitude records give 1, matching the length of (0.60, 0.00, 0.80) and of
            // (0.00, 0.60, 0.80): sqrt(0.36 + 0.64).
            QCOMPARE(ys(Chart::G, 0), (QList<double>{1, 1}));
        });

        click();

        QVERIFY(shown);
        const TelemetryState& s = w().telemetry().state();
        QCOMPARE(s.series(Series::Speed).count, 3);  // the "NOT-VALID" row counts
        QCOMPARE(s.series(Series::Pitch).count, 2);
        // Once the chart closes, the messages query is closed, Chart is enabled and the progress
        // bar hidden, while runMode stays Chart.
        QVERIFY(!selection_->selectedMessages().isOpen());
        QVERIFY(ui(w()).chartButton->isEnabled());
        QVERIFY(!ui(w()).chartProgress->isVisible());
        QCOMPARE(s.runMode, Mode::Chart);
    }

    // The caption names the aircraft whose rows were charted, even when the picker
    // shows another one by the time the chart window opens.
    void captionNamesTheChartedAircraft() {
        // The picker change is queued rather than made here, so it can only happen once the
        // preparation processes events.
        selection_->afterChoice = [this] {
            // Runs at the preparation's first round of window events, which waits
            // for its pace.
            QTimer::singleShot(
                0, &w(), [this] { ui(w()).aircraftPicker->setEditText(QStringLiteral("D-EXYZ")); });
            QTest::qSleep(300);
        };
        QString caption, picker;
        // -1 marks "not set", so the check below fails if the chart never showed.
        qsizetype speedPoints = -1;
        whenChartShows([&](FlightChartWindow& chart) {
            caption = chart.windowTitle();
            picker = w().aircraftText();
            speedPoints = chart.linePoints(Chart::Speed, 0).size();
        });

        click();

        // afterChoice lives on the shared selection, so it is cleared to keep later tests'
        // chooseFlight from running it.
        selection_->afterChoice = {};
        QCOMPARE(picker, QStringLiteral("D-EXYZ"));
        QCOMPARE(caption, QStringLiteral("Charting for: I-ORVA"));
        QVERIFY(speedPoints > 0);
    }

    // Last: the window closes while the rows are being decoded, and with it the
    // program: the preparation stops, no chart window shows, the event loop returns.
    // Recorded messages the preparation cannot read end it with the error box, the
    // window idle again, the messages closed and a line in the replay log.
    void anErrorEndsThePreparationIdle() {
        // Only three columns are selected, so the preparation meets rows without the payload it
        // decodes and stops with an error about a missing column.
        ChosenInterval partial(w().userDatabase(),
                               QStringLiteral("DATETIME_MESSAGE, MQTT_CHANNEL, MQTT_SUBTOPIC"));
        partial.start = selection_->start;
        partial.end = selection_->end;
        WorkingWindows links = w().attachedWindows();
        links.flightSelection = &partial;
        w().attachWindows(links);
        BoxRecorder boxes;
        WarningLog log;

        click();

        // The partial selection served this one click. selection_ is put back so later tests get
        // the full query again.
        links.flightSelection = selection_.get();
        w().attachWindows(links);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("lack a column")));
        QVERIFY(ui(w()).chartButton->isEnabled());
        QVERIFY(ui(w()).connectButton->isEnabled());
        QVERIFY(!ui(w()).chartProgress->isVisible());
        QVERIFY(!partial.selectedMessages().isOpen());
        // Exactly one warning in the orvane.replay category is logged for the failure.
        QCOMPARE(log.lines.filter(QStringLiteral("orvane.replay: ")).size(), 1);
    }

    void closingTheWindowEndsThePreparationAndTheProgram() {
        BoxRecorder boxes;
        bool chartShown = false;
        // Owned by the test, so that nothing of it outlives the test.
        QTimer chartWatch;
        chartWatch.setInterval(20);
        // Watches for a chart window for the whole test. If one ever becomes the active modal
        // widget it is recorded and rejected, so a failure shows up as chartShown rather than as a
        // blocked loop.
        connect(&chartWatch, &QTimer::timeout, [&] {
            if (auto* c = qobject_cast<FlightChartWindow*>(QApplication::activeModalWidget())) {
                chartShown = true;
                c->reject();
            }
        });
        chartWatch.start();
        selection_->afterChoice = [this] {
            // The close waits for the preparation's first round of window events.
            QMetaObject::invokeMethod(&w(), &QWidget::close, Qt::QueuedConnection);
            QTest::qSleep(300);
        };
        // The click is posted into the loop that QCoreApplication::exec starts below, so the
        // preparation and the close both run under that loop.
        QTimer::singleShot(0, this, [this] { click(); });
        QTimer tooLong;
        tooLong.setSingleShot(true);
        // If nothing else ends the loop within 20 s, exit(1) makes exec return 1 and the
        // comparison fails instead of the test hanging.
        connect(&tooLong, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        tooLong.start(20000);
        // Returning 0 means something other than the 20 s limit ended the loop.
        QCOMPARE(QCoreApplication::exec(), 0);
        selection_->afterChoice = {};
        QVERIFY(!chartShown);
        QVERIFY(!w().isVisible());
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(!ui(w()).chartProgress->isVisible());
        QVERIFY(!selection_->selectedMessages().isOpen());
        // Stopped after the row during which the window closed.
        QVERIFY(w().telemetry().state().series(Series::Speed).index <= 2);
    }
};

ORVANE_REGISTER_TEST(ChartButtonTest)

// The Chart button as the operator uses it on the demo databases: the flight selection
// window, the demo flight, the chart window.
class ChartButtonDemoTest : public QObject {
    Q_OBJECT

    DataFolder data_;
    // The simulated flight supplies the registration for the picker, the message times for the
    // selection limits and the aircraft for the SQL counts.
    demo::DemoFlight flight_;
    std::unique_ptr<Startup> windows_;

    MainWindow& w() { return *windows_->mainWindow; }

    // Stored rows of the flight's interval with sub-code `subCode`, counted in SQL.
    int rows(const QString& subCode, bool validOnly) {
        // Counts the aircraft's rows with this sub-code whose payload differs from NOT_VALID;
        // there is no time filter, only registration and sub-code. With validOnly the "NOT-VALID"
        // rows are left out. Otherwise the parameter is "-", which drops only payloads that are
        // exactly "-".
        Query q(w().userDatabase(),
                {QStringLiteral("SELECT COUNT(*) N FROM ETL.ETL_MQTT_MESSAGE"),
                 QStringLiteral("WHERE MARCHE = :MARCHE AND MQTT_SUBTOPIC = :SUB"),
                 QStringLiteral("AND PAYLOAD_ALFA <> :NOT_VALID")});
        q.setParam(QStringLiteral("MARCHE"), flight_.registration);
        q.setParam(QStringLiteral("SUB"), subCode);
        q.setParam(QStringLiteral("NOT_VALID"),
                   validOnly ? QStringLiteral("NOT-VALID") : QStringLiteral("-"));
        q.open();
        return q.field(QStringLiteral("N")).toInt();
    }

private slots:
    void initTestCase() {
        // Fixed UTC times keep the demo data independent of the clock.
        const QDateTime now(QDate(2024, 7, 5), QTime(11, 0, 0), Qt::UTC);
        flight_ = demo::simulateFlight(QString::fromLatin1(demo::kDemoAircraft),
                                       QDateTime(QDate(2024, 7, 4), QTime(9, 30, 0), Qt::UTC));
        demo::fillCentral(data_.createCentral(), flight_);
        demo::fillUser(data_.createUser(QStringLiteral("DB_DEMO")), flight_, now);
        windows_ = workingWindows(data_.settings(), QStringLiteral("DB_DEMO"));
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        // The aircraft is typed once; this class has no init to reset it between tests.
        ui(w()).aircraftPicker->setEditText(flight_.registration);
    }

    void cleanupTestCase() { windows_.reset(); }

    void chartsTheDemoFlight() {
        QString selectionCaption, actionCaption;
        // The real modal selection dialog is driven by a 20 ms poll parented to the test object.
        // It chooses the history option, reads the action button's caption, sets the interval to
        // the first and last message times, and clicks the action button so charting can go on.
        auto* poll = new QTimer(this);
        poll->setInterval(20);
        connect(poll, &QTimer::timeout, this, [&] {
            auto* selection =
                qobject_cast<FlightSelectionDialog*>(QApplication::activeModalWidget());
            // Only a visible selection dialog is driven; until then the poll keeps waiting.
            if (!selection || !selection->isVisible()) return;
            poll->stop();
            selectionCaption = selection->windowTitle();
            QTest::mouseClick(
                selection->findChild<QRadioButton*>(QStringLiteral("fromHistoryRadio")),
                Qt::LeftButton);
            auto* action = selection->findChild<QPushButton*>(QStringLiteral("actionButton"));
            actionCaption = action->text();
            selection->setLimits(flight_.messages.first().time, flight_.messages.last().time);
            QTest::mouseClick(action, Qt::LeftButton);
        });
        poll->start();
        BoxRecorder boxes;
        QList<qsizetype> lineSizes;
        QString chartCaption;
        whenChartShows([&](FlightChartWindow& chart) {
            chartCaption = chart.windowTitle();
            QVERIFY(!ui(w()).chartButton->isEnabled());
            for (Chart c : {Chart::Speed, Chart::Altitude, Chart::Pitch, Chart::G})
                for (int line = 0; line < 2; ++line) lineSizes << chart.linePoints(c, line).size();
        });

        clickChart(w());

        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(selectionCaption, QStringLiteral("Orvane - Select Flight for I-ORVA"));
        QCOMPARE(actionCaption, QStringLiteral("Chart"));
        QCOMPARE(chartCaption, QStringLiteral("Charting for: I-ORVA"));
        const TelemetryState& s = w().telemetry().state();
        // The Counts are the stored rows of the sub-code, "NOT-VALID" ones among them.
        QVERIFY(rows(QStringLiteral("7"), true) < rows(QStringLiteral("7"), false));
        QCOMPARE(s.series(Series::Speed).count, rows(QStringLiteral("7"), false));
        QCOMPARE(s.series(Series::Altitude).count, rows(QStringLiteral("7"), false));
        QCOMPARE(s.series(Series::Pitch).count, rows(QStringLiteral("6"), false));
        QCOMPARE(s.series(Series::GTot).count, rows(QStringLiteral("6"), false));
        // Every attitude record of the demo reads, its fixed columns kept.
        QCOMPARE(s.series(Series::Pitch).index - 1, rows(QStringLiteral("6"), true));
        QCOMPARE(s.series(Series::Roll).index - 1, rows(QStringLiteral("6"), true));
        // Each chart line holds the points of its series.
        QCOMPARE(lineSizes,
                 (QList<qsizetype>{
                     s.series(Series::Speed).index - 1, s.series(Series::Vsi).index - 1,
                     s.series(Series::Altitude).index - 1, s.series(Series::Elevation).index - 1,
                     s.series(Series::Pitch).index - 1, s.series(Series::Roll).index - 1,
                     s.series(Series::GTot).index - 1, 0}));
        // Requiring points in both series keeps the equalities above from passing on empty lines.
        QVERIFY(s.series(Series::Speed).index > 1);
        QVERIFY(s.series(Series::Vsi).index > 1);
        QVERIFY(ui(w()).chartButton->isEnabled());
    }
};

ORVANE_REGISTER_TEST(ChartButtonDemoTest)
#include "test_chart_button.moc"
