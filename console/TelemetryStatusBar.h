#pragma once
// The main window's status bar: three panels of 200 pixels, each drawn by the program.
// Panel 0 shows the broker link, panel 1 the box link and panel 2 the GPS fix.
// A panel's text is drawn in the colour its colour variable holds at drawing
// time (linkPanelColour, boxPanelColour, gpsPanelColour of the state), 5 pixels in
// from the panel's left edge and with its top 2 pixels above the panel's top, in
// the status bar's font, over the status bar's own face (no fill of its own).
//
// Writers store the colour in the state first, then set the text with
// `setPanelText`, which redraws the panel.

#include <QStatusBar>
#include <array>

#include "TelemetryState.h"

namespace orvane {

class TelemetryStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPanels = 3;
    static constexpr int kPanelWidth = 200;

    explicit TelemetryStatusBar(const TelemetryState* state = nullptr, QWidget* parent = nullptr);

    // The state holding the three colour variables (may be null: black).
    void setState(const TelemetryState* state);
    const TelemetryState* state() const { return state_; }

    // Text of panel 0, 1 or 2; other numbers are ignored / read empty.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

    // The colour panel `panel` draws with now.
    PanelColour panelColour(int panel) const;

    // The widget that draws panel `panel` (for layout and tests).
    QWidget* panelWidget(int panel) const;

private:
    const TelemetryState* state_;
    std::array<QWidget*, kPanels> panels_{};
};

}  // namespace orvane
