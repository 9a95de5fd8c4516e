#pragma once
// The colours the grid painter, the status panels and the log draw with.

#include <QColor>

#include "TelemetryState.h"

namespace orvane {

inline QColor consoleColour(PanelColour colour) {
    switch (colour) {
        case PanelColour::Red:
            return QColor(255, 0, 0);
        case PanelColour::Green:
            return QColor(0, 128, 0);
        case PanelColour::Blue:
            return QColor(0, 0, 255);
        case PanelColour::Black:
            break;
    }
    return QColor(0, 0, 0);
}

}  // namespace orvane
