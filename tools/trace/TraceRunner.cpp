/*
 * Drives the telemetry decoder from a line-based trace and writes everything that happens as text
 * lines. feed hands a plain line "TOPIC<TAB>PAYLOAD" to the decoder and a "#" line to directive,
 * which changes state, the clock, limits or elevation cells, or dumps state. The constructor
 * builds the view, the fixed clock, the in-memory elevation table and an optional HTTP getter,
 * then the decoder over them, and last sets up the main window's starting state. A non-quiet text
 * view writes to the same sink as the directives, so its output keeps input order. A failed
 * directive prints "error" followed by the line and returns false.
 */
#include "TraceRunner.h"

#include <QDateTime>
#include <QStringList>

#include "CachingHttpGetter.h"
#include "CurlHttpGetter.h"
#include "Numbers.h"
#include "TextView.h"

namespace orvane {

namespace {

// How the trace writes a value the state does not have.
constexpr int32_t kUnknown = -999;

}  // namespace

// The clock reports only what "#clock" last set, starting at 0, and never advances on its own.
class TraceRunner::FixedClock : public Clock {
public:
    int64_t seconds = 0;
    int64_t nowLocalSeconds() override { return seconds; }
};

// Counts effects for --quiet runs without formatting anything.
class TraceRunner::CountingView : public TelemetryView {
public:
    // Every effect call except processEvents adds one.
    long long count = 0;
    void setCell(GridColumn, GridRow, const QString&) override { ++count; }
    void setPanel(int, PanelColour, const QString&) override { ++count; }
    void appendLog(const QString&, PanelColour) override { ++count; }
    void callPage(Page, const QString&) override { ++count; }
    void chartPoint(Series, int) override { ++count; }
    void alarmFlagChanged(AlarmFlag, bool) override { ++count; }
    void messageBox(BoxKind, const QString&, const QString&) override { ++count; }
    void setProgress(int) override { ++count; }
    void processEvents() override {}
};

TraceRunner::TraceRunner(const Options& options, std::function<void(const QString&)> sink)
    : options_(options), sink_(std::move(sink)) {
    // With quiet, effects() returns this count; with the text view it returns 0.
    if (options_.quiet)
        view_ = std::make_unique<CountingView>();
    else
        view_ = std::make_unique<TextView>(state_, sink_);
    elevation_ = std::make_unique<MemoryElevationTable>();
    clock_ = std::make_unique<FixedClock>();
    if (!options_.elevationHost.isEmpty()) {
        // The service over HTTP as the console asks it, answers kept for the run.
        CurlHttpGetter::Options http;
        http.connectTimeoutMs = options_.elevationConnectTimeoutMs;
        http.totalTimeoutMs = options_.elevationTotalTimeoutMs;
        // The caching getter wraps the curl getter; both use the connect and total timeouts from
        // the options.
        curl_ = std::make_unique<CurlHttpGetter>(http);
        http_ = std::make_unique<CachingHttpGetter>(*curl_);
    }

    TelemetryDecoder::Services services;
    services.elevationTable = elevation_.get();
    services.clock = clock_.get();
    // Null when no elevation host is given.
    services.http = http_.get();
    decoder_ = std::make_unique<TelemetryDecoder>(state_, *view_, options_.locale, services);
    if (!options_.elevationHost.isEmpty())
        decoder_->setElevationService(options_.elevationHost, options_.elevationPort);

    // The main window after its first show: idle, tracking reset, panels blue.
    state_.runMode = Mode::Connect;
    state_.resetTracking();
    state_.groundElevation.reset();
    state_.heightAgl = 0;
    state_.linkPanelColour = state_.boxPanelColour = state_.gpsPanelColour = PanelColour::Blue;
}

TraceRunner::~TraceRunner() = default;

long long TraceRunner::effects() const {
    if (auto* counting = dynamic_cast<CountingView*>(view_.get())) return counting->count;
    return 0;
}

QString TraceRunner::unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar('\\') && i + 1 < text.size()) {
            const QChar n = text[i + 1];
            if (n == QChar('t')) {
                out += QChar('\t');
                ++i;
                continue;
            }
            if (n == QChar('n')) {
                out += QChar('\n');
                ++i;
                continue;
            }
            if (n == QChar('r')) {
                out += QChar('\r');
                ++i;
                continue;
            }
            if (n == QChar('\\')) {
                out += QChar('\\');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool TraceRunner::feed(const QString& line) {
    // The "#" test comes before the empty test; an empty line is accepted and not counted as an
    // input.
    if (line.startsWith(QChar('#'))) return directive(line);
    if (line.isEmpty()) return true;
    // The first tab splits topic from payload; without a tab the whole line is the topic and the
    // payload is empty, and later tabs stay in the payload.
    const qsizetype tab = line.indexOf(QChar('\t'));
    const QString topic = tab < 0 ? line : line.left(tab);
    const QString payload = tab < 0 ? QString() : unescape(QStringView(line).mid(tab + 1));
    // Counts messages handed to the decoder, not directives.
    ++inputs_;
    decoder_->decode(topic, payload);
    return true;
}

bool TraceRunner::directive(const QString& line) {
    // The list is never empty because the line starts with "#", which is not a space.
    const QStringList w = line.split(QChar(' '), Qt::SkipEmptyParts);
    const QString& d = w.front();
    auto fail = [&] {
        sink_(QStringLiteral("error ") + line);
        return false;
    };
    auto number = [](const QString& s, double* out) { return readDotDecimal(s, out); };
    // Replay directives get the whole line, since "#aircraft" keeps its blanks.
    if (isReplayDirective(d)) return replayDirective(line, w);

    if (d == QLatin1String("#chart") && w.size() == 1) return chartDirective() ? true : fail();

    if (d == QLatin1String("#mode") && w.size() == 2) {
        const auto m = modeFromName(w[1]);
        if (!m) return fail();
        state_.runMode = *m;
    } else if (d == QLatin1String("#time") && w.size() == 3) {
        // Date and time arrive as two words, and the fields read are then taken as UTC without any
        // shift.
        QDateTime t =
            QDateTime::fromString(w[1] + QChar(' ') + w[2], QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!t.isValid()) return fail();
        t = QDateTime(t.date(), t.time(), Qt::UTC);
        state_.recordTime = t;
    } else if (d == QLatin1String("#boxtime") && w.size() == 2) {
        int32_t v = 0;
        if (!readWholeNumber(w[1], &v)) return fail();
        state_.boxTime = v;
    } else if (d == QLatin1String("#clock") && w.size() == 2) {
        bool ok = false;
        // Any 64-bit whole number is accepted, negatives included.
        const qint64 v = w[1].toLongLong(&ok);
        if (!ok) return fail();
        clock_->seconds = v;
    } else if (d == QLatin1String("#echo") && w.size() == 2) {
        // Any word other than "on" turns the echo off.
        decoder_->setDebugEcho(w[1] == QLatin1String("on"));
    } else if (d == QLatin1String("#limits") && w.size() == 1 + kAlarmLimitCount) {
        AlarmLimits limits;
        for (int i = 0; i < kAlarmLimitCount; ++i) {
            if (w[i + 1] == QLatin1String("null")) {
                limits.present[i] = false;
                continue;
            }
            if (!number(w[i + 1], &limits.value[i])) return fail();
        }
        state_.limits = limits;
        state_.alarmDataPresent = true;
    } else if (d == QLatin1String("#nolimits")) {
        state_.alarmDataPresent = false;
    } else if (d == QLatin1String("#reset_alarms")) {
        decoder_->resetAlarms();
    } else if (d == QLatin1String("#reset_tracking")) {
        state_.resetTracking();
    } else if (d == QLatin1String("#reset_chart")) {
        state_.resetChart();
    } else if (d == QLatin1String("#gtot_reset")) {
        state_.resetGTot();
    } else if ((d == QLatin1String("#height") || d == QLatin1String("#speed")) && w.size() == 2) {
        // What the envelope rules read, without a GPS record to set it.
        int32_t v = 0;
        if (!readWholeNumber(w[1], &v)) return fail();
        (d == QLatin1String("#height") ? state_.heightAgl : state_.groundSpeed) = v;
    } else if (d == QLatin1String("#elev") && w.size() == 4) {
        double lat = 0, lon = 0, feet = 0;
        if (!number(w[1], &lat) || !number(w[2], &lon) || !number(w[3], &feet)) return fail();
        // Feet are truncated toward zero, so 123.9 is stored as 123.
        elevation_->add(lat, lon, static_cast<int32_t>(feet));
    } else if (d == QLatin1String("#dump") && w.size() <= 2) {
        // With no argument the general state line is printed; "tracking" and "elevation" are the
        // only arguments accepted.
        if (w.size() == 2 && w[1] != QLatin1String("tracking") &&
            w[1] != QLatin1String("elevation"))
            return fail();
        dump(w.size() == 2 ? w[1] : QString());
    } else if (d.startsWith(QLatin1String("##")) || d == QLatin1String("#") ||
               d == QLatin1String("#args")) {
        // a comment, or the command-line options a golden trace is run with
    } else {
        // Reached by unknown words and by known directives with the wrong word count.
        return fail();
    }
    return true;
}

// Writes one line in one of three forms: tracking, elevation, or general state.
void TraceRunner::dump(const QString& what) {
    const TrackingState& t = state_.tracking;
    if (what == QLatin1String("tracking")) {
        sink_(QStringLiteral("tracking Airborne=%1 Landed=%2 TakeoffDetected=%3 LandingDetected=%4 "
                             "LowSpeedTiming=%5 LowSpeedSince=%6 LowSpeedSeconds=%7 GroundSpeed=%8 "
                             "BoxTime=%9")
                  .arg(traceBoolean(t.airborne))
                  .arg(traceBoolean(t.landed))
                  .arg(traceBoolean(t.takeoffDetected))
                  .arg(traceBoolean(t.landingDetected))
                  .arg(traceBoolean(t.lowSpeedTiming))
                  .arg(t.lowSpeedSince)
                  .arg(t.lowSpeedSeconds)
                  .arg(state_.groundSpeed)
                  .arg(state_.boxTime));
        return;
    }
    // An unknown ground elevation and a missing last fix print kUnknown (-999), and the
    // coordinates pass through traceNumber.
    if (what == QLatin1String("elevation")) {
        // The reply goes last so that nothing in it is taken for a place marker.
        sink_(QStringLiteral("elevation GroundElevation=%1 HeightAGL=%2 LastLatitude=%3 "
                             "LastLongitude=%4 FirstFixPending=%5 MapFlagText=%6 ElevationIndex=%7 "
                             "ElevationReply=%8")
                  .arg(state_.groundElevation.value_or(kUnknown))
                  .arg(state_.heightAgl)
                  .arg(traceNumber(state_.lastFix ? state_.lastFix->latitude : kUnknown),
                       traceNumber(state_.lastFix ? state_.lastFix->longitude : kUnknown))
                  .arg(state_.firstFixPending ? 1 : 0)
                  .arg(state_.mapFlagText)
                  .arg(state_.series(Series::Elevation).index)
                  .arg(state_.elevationReply));
        return;
    }
    // A missing gTotMin prints "none" while gTotMax is always a number; the second string is
    // filled by its own arg calls, so its %1 and %2 are separate from the first string's.
    sink_(QStringLiteral("state BoxTime=%1 GroundElevation=%2 HeightAGL=%3 GroundSpeed=%4 "
                         "Airborne=%5 Landed=%6 GTotMin=%7 GTotMax=%8")
              .arg(state_.boxTime)
              .arg(state_.groundElevation.value_or(kUnknown))
              .arg(state_.heightAgl)
              .arg(state_.groundSpeed)
              .arg(traceBoolean(t.airborne))
              .arg(traceBoolean(t.landed))
              .arg(state_.gTotMin ? traceNumber(*state_.gTotMin) : QStringLiteral("none"),
                   traceNumber(state_.gTotMax)) +
          QStringLiteral(" BoxConnected=%1 MapFlagText=%2")
              .arg(state_.boxConnected ? 1 : 0)
              .arg(state_.mapFlagText));
}

}  // namespace orvane
