#pragma once
// What the main window's Chart button asks of the flight archive's windows: the
// flight selection, run modally, with its result, and the chart window. The archive
// implements them over its dialogs; the application hands them to the main window.

#include <QDateTime>
#include <QString>

#include "ChartDrawing.h"
#include "Database.h"

namespace orvane {

class FlightSelection {
public:
    virtual ~FlightSelection() = default;
    // The caption of the selection's action button ("Replay" or "Chart").
    virtual void setActionCaption(const QString& caption) = 0;
    // Runs the selection modally under the window caption `caption`.
    virtual void run(const QString& caption) = 0;
    // The result of the last run.
    virtual bool flightChosen() const = 0;
    virtual QDateTime intervalStart() const = 0;
    virtual QDateTime intervalEnd() const = 0;
    // The open query of the chosen interval's recorded messages, in time order.
    virtual Query& selectedMessages() = 0;
};

class FlightChart {
public:
    virtual ~FlightChart() = default;
    // Shows the series modally; returns when the operator closes the window.
    virtual void showFlight(const SeriesSet& series, const QDateTime& start, const QDateTime& end,
                            const QString& aircraft) = 0;
};

}  // namespace orvane
