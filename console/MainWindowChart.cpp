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
#include "TelemetryGrid.h"

namespace orvane {

namespace {

// The selection's query read as recorded rows; the columns are looked up once.
class QueryRows : public RecordedRows {
public:
    explicit QueryRows(Query& query)
        : query_(query),
          time_(query.fieldIndex(QStringLiteral("DATETIME_MESSAGE"))),
          channel_(query.fieldIndex(QStringLiteral("MQTT_CHANNEL"))),
          subCode_(query.fieldIndex(QStringLiteral("MQTT_SUBTOPIC"))),
          payload_(query.fieldIndex(QStringLiteral("PAYLOAD_ALFA"))) {
        if (time_ < 0 || channel_ < 0 || subCode_ < 0 || payload_ < 0)
            throw DatabaseError(
                QStringLiteral("The recorded messages lack a column chart "
                               "preparation reads."));
    }
    int size() const override { return query_.recordCount(); }
    QString subCode(int row) const override { return query_.value(row, subCode_).toString(); }
    RecordedMessage message(int row) const override {
        RecordedMessage m;
        m.time = Query::toDateTime(query_.value(row, time_));
        m.channel = query_.value(row, channel_).toString();
        m.subCode = query_.value(row, subCode_).toString();
        m.payload = query_.value(row, payload_).toString();
        return m;
    }

private:
    Query& query_;
    int time_, channel_, subCode_, payload_;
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

void MainWindow::attachFlightWindows(FlightSelection* selection, FlightChart* chart) {
    flightSelection_ = selection;
    flightChart_ = chart;
}

void MainWindow::onChartClicked() {
    guarded([this] { prepareChart(); });
}

void MainWindow::prepareChart() {
    state_.runMode = Mode::Chart;
    if (!flightSelection_ || !flightChart_) return;
    flightSelection_->setActionCaption(QStringLiteral("Chart"));
    const QString aircraft = aircraftText();
    if (aircraft.isEmpty()) {
        MessageBox::show(BoxKind::Error, QString(),
                         QStringLiteral("You must choose an aircraft before Replay a flight!"),
                         this);
        return;
    }
    flightSelection_->run(QStringLiteral("Orvane - Select Flight for ") + aircraft);
    state_.resetGTot();
    if (!flightSelection_->flightChosen()) return;
    Query& messages = flightSelection_->selectedMessages();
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
    try {
        {
            const PreparationPace pace(*view_);
            prepareChartSeries(*decoder_, *view_, QueryRows(messages), aircraft, progress);
        }
        flightChart_->showFlight(state_.chart, flightSelection_->intervalStart(),
                                 flightSelection_->intervalEnd(), aircraftText());
    } catch (...) {
        // The window goes back to idle whatever went wrong; the error is shown after.
        setChartProgressVisible(false);
        messages.close();
        enterIdleState();
        throw;
    }
    messages.close();
    enterIdleState();
    // The map page's answer, and any failure of the call, are of no interest here.
    view_->callPage(Page::Map, QStringLiteral("reset_map()"));
}

}  // namespace orvane
