#pragma once
// What the main window's Chart button asks of the chart window (the flight selection
// it shares with the replay: ReplayWindows.h). The archive implements it over its
// window; the application hands it to the main window.

#include <QDateTime>
#include <QString>

#include "ChartDrawing.h"

namespace orvane {

class FlightChart {
public:
    virtual ~FlightChart() = default;
    // Shows the series modally; returns when the operator closes the window.
    virtual void showFlight(const SeriesSet& series, const QDateTime& start, const QDateTime& end,
                            const QString& aircraft) = 0;
};

}  // namespace orvane
