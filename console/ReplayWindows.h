#pragma once
// What the main window's replay asks of the two archive windows it drives: the
// flight selection window, which leaves the chosen flight's recorded messages in an
// open query, and the replay-control window with its speed bar and progress bar.

#include <QDateTime>
#include <QString>

namespace orvane {

class Query;

class FlightChooser {
public:
    virtual ~FlightChooser() = default;
    // The caption of the selection window's action button ("Replay" or "Chart").
    virtual void setActionCaption(const QString& caption) = 0;
    // Runs the selection window modally under `windowTitle`.
    virtual void chooseFlight(const QString& windowTitle) = 0;
    // False unless the last run ended with a choice.
    virtual bool flightChosen() const = 0;
    virtual QDateTime intervalStart() const = 0;
    virtual QDateTime intervalEnd() const = 0;
    // The chosen messages, in time order; open after a choice, closed by the caller.
    virtual Query& selectedMessages() = 0;
};

class ReplayPanel {
public:
    virtual ~ReplayPanel() = default;
    // Shows the window, not modally, or hides it.
    virtual void showPanel() = 0;
    virtual void closePanel() = 0;
    // True while the window is on screen (shown and not minimised).
    virtual bool panelShown() const = 0;
    // The speed bar back to its starting position, with its wait applied.
    virtual void resetSpeed() = 0;
    // The progress bar: the number of rows, and the record last played (0: none).
    virtual void setProgressMaximum(int rows) = 0;
    virtual void setProgress(int record) = 0;
};

}  // namespace orvane
