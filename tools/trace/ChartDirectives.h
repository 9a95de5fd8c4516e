#pragma once
// The trace directives of chart preparation:
//   #aircraft TEXT   the aircraft picker's text that rows build their topics from
//                    (I-TRACE until set)
//   #row DATETIME<TAB>CHANNEL<TAB>SUBTOPIC<TAB>PAYLOAD<TAB>FLAG_Z
//                    one stored row, every field as it stands (payload escapes
//                    decoded, missing trailing fields empty); in CHART mode kept for
//                    the next #chart
//   #chart           chart preparation over the rows kept since the last #chart, then
//                    the chart window's drawing: "series NAME Count=N Index=N" for
//                    the seven series and "drawn CHART N yyyy-MM-dd hh:mm:ss Y" for
//                    every point each chart line receives

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ChartPreparation.h"

namespace orvane {

class ChartDirectives {
public:
    ChartDirectives(TelemetryDecoder& decoder, TelemetryView& view,
                    std::function<void(const QString&)> sink);

    // Nothing when `line` is none of the three directives; otherwise whether it was
    // well formed and could run.
    std::optional<bool> feed(const QString& line);

private:
    class Rows;
    bool row(const QString& fields);
    bool chart();

    TelemetryDecoder& decoder_;
    TelemetryView& view_;
    std::function<void(const QString&)> sink_;
    QString aircraft_ = QStringLiteral("I-TRACE");
    std::vector<RecordedMessage> rows_;
};

}  // namespace orvane
