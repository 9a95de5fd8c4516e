#pragma once
// The console's decoding core: the telemetry state the grid and the status bar
// draw, the decoder, and what decoding asks of the databases (alarm limits,
// ground-elevation cells) and of the elevation service. The live link, the replay
// and the chart preparation all decode through it.
//
// The state exists from construction, so that the widgets drawing it can be made
// first; the decoder exists from startDecoding(), once the view over those widgets
// does.

#include <QLocale>
#include <memory>

#include "CurlHttpGetter.h"
#include "TelemetryState.h"

namespace orvane {

class AlarmLimitSource;
class Database;
class ElevationTable;
class HttpGetter;
class TelemetryDecoder;
class TelemetryView;
struct Settings;

class TelemetryController {
public:
    // The alarm limits are read over `userDatabase`, the elevation cells over
    // `centralDatabase`, opened at the first lookup that needs it; both outlive
    // the controller.
    TelemetryController(const Settings& settings, const QLocale& locale, Database& userDatabase,
                        Database& centralDatabase);
    ~TelemetryController();

    TelemetryState& state() { return state_; }
    const TelemetryState& state() const { return state_; }

    // Creates the decoder and what it asks of the databases (whose parameters are
    // set by then) and the elevation service; its effects, and the notes about a
    // slow elevation service, reach the screen through `view`, which must outlive
    // the decoding.
    void startDecoding(TelemetryView& view);
    // Lets the decoder go before the view it writes to.
    void stopDecoding();
    // Valid between startDecoding() and stopDecoding().
    TelemetryDecoder& decoder() { return *decoder_; }

private:
    void onElevationLookupsPaused(const CurlHttpGetter::Pause& pause);

    const Settings& settings_;
    QLocale locale_;
    Database& userDatabase_;
    Database& centralDatabase_;
    TelemetryState state_;
    std::unique_ptr<AlarmLimitSource> alarmLimits_;
    std::unique_ptr<ElevationTable> elevationTable_;
    std::unique_ptr<HttpGetter> elevationHttp_;
    std::unique_ptr<HttpGetter> elevationReplies_;
    TelemetryView* view_ = nullptr;
    std::unique_ptr<TelemetryDecoder> decoder_;
};

}  // namespace orvane
