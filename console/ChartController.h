#pragma once
// The Chart button's work: the operator picks an interval of the picked aircraft's
// recorded messages, its GPS, attitude and vertical-speed rows become the seven
// chart series, and the chart window shows them. The preparation runs inside the
// click; window events run only where the decoder lets them, at a slower pace than
// usual, with the progress bar over the main window.

namespace orvane {

class ConsoleView;
class FlightChart;
class FlightChooser;
class RecordedFlightScreen;
class TelemetryDecoder;

class ChartController {
public:
    ChartController(TelemetryDecoder& decoder, ConsoleView& view, RecordedFlightScreen& screen);

    // The archive windows the preparation drives; without both there is no chart.
    void attachWindows(FlightChooser* selection, FlightChart* chart);

    // The Chart button: selection, series, chart window; returns when the chart
    // window is closed. Errors leave it with the window idle again.
    void prepareChart();
    // The main window is closing: a running preparation stops at its next row and
    // shows no chart.
    void endForClosing();

    // True while the rows are decoded.
    bool running() const { return running_; }

private:
    TelemetryDecoder& decoder_;
    ConsoleView& view_;
    RecordedFlightScreen& screen_;
    FlightChooser* selection_ = nullptr;
    FlightChart* chart_ = nullptr;
    bool running_ = false;
    bool closing_ = false;
};

}  // namespace orvane
