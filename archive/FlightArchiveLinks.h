#pragma once
// The chart window as the main window's Chart button runs it.

#include "FlightArchiveWindows.h"
#include "FlightChartWindow.h"

namespace orvane {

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
