#pragma once
// Everything the decoders show leaves through this interface: the console
// implements it with widgets, the tests and orvane-trace with text.

#include <QString>

#include "GridCells.h"
#include "TelemetryState.h"

namespace orvane {

enum class Page { Map, SixPack, Gauge };
const char* pageName(Page page);

enum class BoxKind { Information, Warning, Error };
const char* boxKindName(BoxKind kind);

class TelemetryView {
public:
    virtual ~TelemetryView() = default;

    // The text of grid cell (column, row).
    virtual void setCell(GridColumn column, GridRow row, const QString& text) = 0;
    // Status panel 0, 1 or 2: the colour variable has already been stored in the
    // state; `colour` is its value at this moment.
    virtual void setPanel(int panel, PanelColour colour, const QString& text) = 0;
    // One line appended to the message log in the given font colour.
    virtual void appendLog(const QString& text, PanelColour colour) = 0;
    // One call text ("name(arg,arg)") for one of the cockpit pages.
    virtual void callPage(Page page, const QString& call) = 0;
    // A chart slot was just written; the values are in the state's series.
    virtual void chartPoint(Series series, int slot) = 0;
    // An alarm flag was set or cleared.
    virtual void alarmFlagChanged(AlarmFlag flag, bool set) = 0;
    // A modal message box; `heading` may be empty.
    virtual void messageBox(BoxKind kind, const QString& heading, const QString& text) = 0;
    // Position of the main window's chart-preparation progress bar.
    virtual void setProgress(int position) = 0;
    // Let the window system process its pending messages.
    virtual void processEvents() = 0;
};

// A view that shows nothing; for benchmarks and callers that only want the state.
class NullTelemetryView : public TelemetryView {
public:
    void setCell(GridColumn, GridRow, const QString&) override {}
    void setPanel(int, PanelColour, const QString&) override {}
    void appendLog(const QString&, PanelColour) override {}
    void callPage(Page, const QString&) override {}
    void chartPoint(Series, int) override {}
    void alarmFlagChanged(AlarmFlag, bool) override {}
    void messageBox(BoxKind, const QString&, const QString&) override {}
    void setProgress(int) override {}
    void processEvents() override {}
};

}  // namespace orvane
