#pragma once
// The archive's windows as the main window's Chart button asks for them.

#include "FlightArchiveWindows.h"
#include "FlightChartWindow.h"
#include "FlightSelectionDialog.h"

namespace orvane {

class FlightSelectionLink : public FlightSelection {
public:
    explicit FlightSelectionLink(FlightSelectionDialog& dialog) : dialog_(dialog) {}
    void setActionCaption(const QString& caption) override { dialog_.setActionCaption(caption); }
    void run(const QString& caption) override {
        dialog_.setWindowTitle(caption);
        dialog_.exec();
    }
    bool flightChosen() const override { return dialog_.flightChosen(); }
    QDateTime intervalStart() const override { return dialog_.intervalStart(); }
    QDateTime intervalEnd() const override { return dialog_.intervalEnd(); }
    Query& selectedMessages() override { return dialog_.selectedMessages(); }

private:
    FlightSelectionDialog& dialog_;
};

class FlightChartLink : public FlightChart {
public:
    explicit FlightChartLink(FlightChartWindow& window) : window_(window) {}
    void showFlight(const SeriesSet& series, const QDateTime& start, const QDateTime& end,
                    const QString& aircraft) override {
        window_.showFlight(series, start, end, aircraft);
    }

private:
    FlightChartWindow& window_;
};

}  // namespace orvane
