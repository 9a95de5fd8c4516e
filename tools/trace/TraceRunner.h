#pragma once
// Runs the decoding core over trace input lines: "TOPIC<TAB>PAYLOAD" messages and
// "#" directives. Shared by orvane-trace and the golden-trace tests.

#include <QLocale>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "MemoryElevationTable.h"
#include "StoredRow.h"
#include "TelemetryDecoder.h"
#include "TelemetryServices.h"
#include "TelemetryState.h"
#include "TelemetryView.h"

namespace orvane {

class TraceRunner {
public:
    struct Options {
        QLocale locale = QLocale::system();
        QString elevationHost;  // empty: every service request fails at once
        int elevationPort = 5000;
        int elevationConnectTimeoutMs = 2000;
        int elevationTotalTimeoutMs = 3000;
        bool quiet = false;  // count effects instead of printing them
    };

    TraceRunner(const Options& options, std::function<void(const QString&)> sink);
    ~TraceRunner();

    // One input line; returns false for a malformed directive (reported on the sink
    // as "error ...").
    bool feed(const QString& line);

    long long inputs() const { return inputs_; }
    long long effects() const;
    TelemetryState& state() { return state_; }
    // Stored rows given by "#row" in CHART mode, kept for the next chart.
    std::vector<StoredRow>& chartRows() { return chartRows_; }

    // Decodes "\t", "\n", "\r" and "\\" in a payload.
    static QString unescape(QStringView text);

private:
    bool directive(const QString& line);
    void dump(const QString& what);
    // "#aircraft", "#row" and "#vcr": stored rows and the replay controls.
    static bool isReplayDirective(const QString& word);
    bool replayDirective(const QString& line, const QStringList& words);
    // "#chart": chart preparation over the kept rows, then the charts' points.
    bool chartDirective();

    class FixedClock;
    class CountingView;

    Options options_;
    std::function<void(const QString&)> sink_;
    TelemetryState state_;
    std::unique_ptr<TelemetryView> view_;
    std::unique_ptr<MemoryElevationTable> elevation_;
    std::unique_ptr<FixedClock> clock_;
    std::unique_ptr<HttpGetter> curl_;
    std::unique_ptr<HttpGetter> http_;
    std::unique_ptr<TelemetryDecoder> decoder_;
    long long inputs_ = 0;
    QString aircraft_ = QStringLiteral("I-TRACE");
    std::vector<StoredRow> chartRows_;
};

}  // namespace orvane
