// The Chart button: the operator picks an interval of the picked aircraft's recorded
// messages, its GPS, attitude and vertical-speed rows become the seven chart series,
// and the chart window shows them.

#include <QProgressBar>
#include <algorithm>

#include "ChartPreparation.h"
#include "ErrorDisplay.h"
#include "FlightArchiveWindows.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "ReplayWindows.h"
#include "TelemetryGrid.h"

namespace orvane {

namespace {

// The selection's query read as stored rows; the columns are looked up once.
class QueryRows : public StoredRows {
public:
    explicit QueryRows(Query& query)
        : query_(query),
          time_(query.fieldIndex(QStringLiteral("DATETIME_MESSAGE"))),
          channel_(query.fieldIndex(QStringLiteral("MQTT_CHANNEL"))),
          subtopic_(query.fieldIndex(QStringLiteral("MQTT_SUBTOPIC"))),
          payload_(query.fieldIndex(QStringLiteral("PAYLOAD_ALFA"))) {
        if (time_ < 0 || channel_ < 0 || subtopic_ < 0 || payload_ < 0)
            throw DatabaseError(
                QStringLiteral("The recorded messages lack a column chart "
                               "preparation reads."));
    }
    int size() const override { return query_.recordCount(); }
    QString subtopic(int row) const override { return query_.value(row, subtopic_).toString(); }
    StoredRow row(int row) const override {
        StoredRow r;
        r.time = Query::toDateTime(query_.value(row, time_));
        r.channel = query_.value(row, channel_).toString();
        r.subtopic = query_.value(row, subtopic_).toString();
        r.payload = query_.value(row, payload_).toString();
        return r;
    }

private:
    Query& query_;
    int time_, channel_, subtopic_, payload_;
};

// While the rows are decoded nothing but the progress bar changes, and a round of
// window events repaints the whole window with its pages (tens of milliseconds
// without a graphics card): a few rounds a second keep the window alive.
constexpr qint64 kPreparationEventIntervalMs = 100;

// The view's pace of window events for the preparation, the usual one again after it.
class PreparationPace {
public:
    explicit PreparationPace(ConsoleView& view) : view_(view) {
        view_.setEventIntervalMs(kPreparationEventIntervalMs);
    }
    ~PreparationPace() { view_.setEventIntervalMs(ConsoleView::kFrameMs); }

private:
    ConsoleView& view_;
};

}  // namespace

void MainWindow::onChartClicked() {
    guarded([this] { prepareChart(); });
}

void MainWindow::prepareChart() {
    state_.runMode = Mode::Chart;
    FlightChooser* selection = windows_.flightSelection;
    FlightChart* chart = windows_.flightChart;
    if (!selection || !chart) return;
    selection->setActionCaption(QStringLiteral("Chart"));
    const QString aircraft = aircraftText();
    if (aircraft.isEmpty()) {
        MessageBox::show(BoxKind::Error, QString(),
                         QStringLiteral("You must choose an aircraft before Replay a flight!"),
                         this);
        return;
    }
    selection->chooseFlight(QStringLiteral("Orvane - Select Flight for ") + aircraft);
    state_.resetGTot();
    if (!selection->flightChosen()) return;
    Query& messages = selection->selectedMessages();
    if (!messages.isOpen() || messages.recordCount() == 0) {
        MessageBox::show(BoxKind::Warning, QStringLiteral("No Telemery data found"),
                         QStringLiteral("The flight selected does not have any telemetry data "
                                        "recorded!"),
                         this);
        return;
    }

    enterChartState();
    telemetryGrid_->clearValues();
    ChartProgress progress;
    progress.show = [this](int maximum) {
        // A bar whose maximum is 0 would show Qt's busy animation instead of an empty bar.
        chartProgress_->setRange(0, std::max(1, maximum));
        chartProgress_->setValue(0);
        setChartProgressVisible(true);
    };
    progress.hide = [this] { setChartProgressVisible(false); };
    // Closing the main window during the preparation ends it, and the program with it:
    // no chart window is shown then.
    progress.stopped = [this] { return closingDuringChart_; };
    chartRunning_ = true;
    closingDuringChart_ = false;
    try {
        {
            const PreparationPace pace(*view_);
            prepareChartSeries(*decoder_, *view_, QueryRows(messages), aircraft, progress);
        }
        chartRunning_ = false;
        // Named after the aircraft whose rows were charted, read before the
        // preparation: the picker may have changed while the rows were decoded.
        if (!closingDuringChart_)
            chart->showFlight(state_.chart, selection->intervalStart(), selection->intervalEnd(),
                              aircraft);
    } catch (...) {
        // The window goes back to idle whatever went wrong; the error is shown after.
        chartRunning_ = false;
        setChartProgressVisible(false);
        messages.close();
        enterIdleState();
        throw;
    }
    messages.close();
    enterIdleState();
    if (closingDuringChart_) return;
    // The map page's answer, and any failure of the call, are of no interest here.
    view_->callPage(Page::Map, QStringLiteral("reset_map()"));
}

}  // namespace orvane
