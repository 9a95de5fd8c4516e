#include "ChartController.h"

#include "ChartPreparation.h"
#include "ConsoleView.h"
#include "Database.h"
#include "FlightArchiveWindows.h"
#include "LogCategories.h"
#include "RecordedFlightScreen.h"
#include "ReplayWindows.h"
#include "TelemetryDecoder.h"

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

ChartController::ChartController(TelemetryDecoder& decoder, ConsoleView& view,
                                 RecordedFlightScreen& screen)
    : decoder_(decoder), view_(view), screen_(screen) {}

void ChartController::attachWindows(FlightChooser* selection, FlightChart* chart) {
    selection_ = selection;
    chart_ = chart;
}

void ChartController::prepareChart() {
    TelemetryState& state = decoder_.state();
    state.runMode = Mode::Chart;
    FlightChooser* selection = selection_;
    FlightChart* chart = chart_;
    if (!selection || !chart) return;
    selection->setActionCaption(QStringLiteral("Chart"));
    const QString aircraft = screen_.aircraftText();
    if (aircraft.isEmpty()) {
        view_.messageBox(BoxKind::Error, QString(),
                         QStringLiteral("You must choose an aircraft before Replay a flight!"));
        return;
    }
    selection->chooseFlight(QStringLiteral("Orvane - Select Flight for ") + aircraft);
    state.resetGTot();
    if (!selection->flightChosen()) return;
    Query& messages = selection->selectedMessages();
    if (!messages.isOpen() || messages.recordCount() == 0) {
        view_.messageBox(BoxKind::Warning, QStringLiteral("No Telemery data found"),
                         QStringLiteral("The flight selected does not have any telemetry data "
                                        "recorded!"));
        return;
    }

    screen_.enterChartState();
    screen_.clearTelemetryValues();
    ChartProgress progress;
    progress.show = [this](int maximum) { screen_.showChartProgress(maximum); };
    progress.hide = [this] { screen_.hideChartProgress(); };
    // Closing the main window during the preparation ends it, and the program with it:
    // no chart window is shown then.
    progress.stopped = [this] { return closing_; };
    running_ = true;
    closing_ = false;
    try {
        {
            const PreparationPace pace(view_);
            prepareChartSeries(decoder_, view_, QueryRows(messages), aircraft, progress);
        }
        running_ = false;
        // Named after the aircraft whose rows were charted, read before the
        // preparation: the picker may have changed while the rows were decoded.
        if (!closing_)
            chart->showFlight(state.chart, selection->intervalStart(), selection->intervalEnd(),
                              aircraft);
    } catch (...) {
        // The window goes back to idle whatever went wrong; the error is shown after.
        qCWarning(replayLog) << "The chart preparation for" << aircraft << "ended by an error";
        running_ = false;
        screen_.hideChartProgress();
        messages.close();
        screen_.enterIdleState();
        throw;
    }
    messages.close();
    screen_.enterIdleState();
    if (closing_) return;
    // The map page's answer, and any failure of the call, are of no interest here.
    view_.callPage(Page::Map, QStringLiteral("reset_map()"));
}

void ChartController::endForClosing() {
    if (running_) closing_ = true;
}

}  // namespace orvane
