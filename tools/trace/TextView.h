#pragma once
// A telemetry view that writes every effect as one text line, in order.

#include <QString>
#include <QStringList>
#include <functional>

#include "TelemetryState.h"
#include "TelemetryView.h"

namespace orvane {

class TextView : public TelemetryView {
public:
    // `sink` receives each line; `state` is read for chart slots.
    TextView(const TelemetryState& state, std::function<void(const QString&)> sink);

    void setCell(GridColumn column, GridRow row, const QString& text) override;
    void setPanel(int panel, PanelColour colour, const QString& text) override;
    void appendLog(const QString& text, PanelColour colour) override;
    void callPage(Page page, const QString& call) override;
    void chartPoint(Series series, int slot) override;
    void alarmFlagChanged(AlarmFlag flag, bool set) override;
    void messageBox(BoxKind kind, const QString& heading, const QString& text) override;
    void setProgress(int position) override;
    void processEvents() override {}

private:
    const TelemetryState& state_;
    std::function<void(const QString&)> sink_;
};

// "Y" of a chart point and other numbers of the trace: "." and the shortest
// form that reads back.
QString traceNumber(double value);

// How the trace writes a yes/no value of the state: -1 for yes, 0 for no.
constexpr int traceBoolean(bool value) {
    return value ? -1 : 0;
}

}  // namespace orvane
