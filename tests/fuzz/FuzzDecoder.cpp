// Fuzz target of the decoding core: one input is a run of trace-like lines,
// "TOPIC<TAB>PAYLOAD" messages ("\t", "\n", "\r" and "\\" escaped in the payload)
// and a few "#" directives that set what a message meets (run mode, clock, alarm
// limits, rows of the elevation table, the elevation service's reply). The whole
// input is decoded three times, starting once in each run mode, with a view that
// shows nothing. Lines the target does not know are skipped, so the golden-trace
// inputs serve as seeds as they are.
//
// Directives: #mode CONNECT|REPLAY|CHART, #echo on|off, #clock SECONDS,
// #time yyyy-MM-dd hh:mm:ss, #boxtime SECONDS, #limits (14 numbers or null),
// #nolimits, #elev LAT LON FEET, #reply TEXT (the service answers TEXT from now on),
// #noreply, #reset_tracking, #reset_chart, #reset_alarms, #gtot_reset.

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "MemoryElevationTable.h"
#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace {

using namespace orvane;

// The elevation service: fails, or answers the text of the last "#reply".
class CannedService : public HttpGetter {
public:
    std::optional<QByteArray> reply;
    bool get(const QString&, const QByteArray&, QByteArray* body) override {
        if (!reply) return false;
        *body = *reply;
        return true;
    }
};

class FixedClock : public Clock {
public:
    int64_t seconds = 0;
    int64_t nowLocalSeconds() override { return seconds; }
};

AlarmLimits defaultLimits() {
    AlarmLimits l;
    l.value = {10, 30, 0, 1500, -20, 60, -2, 4, 150, 2000, 30, 60, 300, 12000};
    return l;
}

// A fresh state whose chart series hold no slots at all, cheap to copy.
const TelemetryState& pristine() {
    static const TelemetryState s = [] {
        TelemetryState t;
        for (ChartSeries& c : t.chart) {
            c.x = {};
            c.y = {};
        }
        return t;
    }();
    return s;
}

// Everything one run starts from. The chart series are large, so only the slots
// a run wrote are cleared again instead of building a new state.
struct Fixture {
    TelemetryState state;
    NullTelemetryView view;
    MemoryElevationTable elevation;
    CannedService service;
    FixedClock clock;

    void reset(Mode mode) {
        auto chart = std::move(state.chart);
        for (ChartSeries& s : chart) {
            // Only the slots written since the last reset need emptying.
            const auto used = std::min(static_cast<size_t>(std::max(s.index, 1)),
                                       std::min(s.x.size(), s.y.size()) - 1);
            std::fill(s.x.begin(), s.x.begin() + used + 1, 0);
            std::fill(s.y.begin(), s.y.begin() + used + 1, 0.0);
            s.count = 0;
            s.index = 1;
        }
        state = pristine();
        state.chart = std::move(chart);
        state.runMode = mode;
        state.limits = defaultLimits();
        state.alarmDataPresent = true;
        state.recordTime = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
        elevation.clear();
        service.reply.reset();
        clock.seconds = 1704110400;  // the record time, in local seconds
    }
};

QString unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar('\\') && i + 1 < text.size()) {
            const char16_t n = text[i + 1].unicode();
            const char16_t c = n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            if (n == 't' || n == 'n' || n == 'r' || n == '\\') {
                out += QChar(c);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void directive(const QString& line, Fixture& f, TelemetryDecoder& decoder) {
    const QStringList w = line.split(QChar(' '), Qt::SkipEmptyParts);
    if (w.isEmpty()) return;
    const QString& d = w.front();
    int32_t whole = 0;
    double a = 0, b = 0, c = 0;
    if (d == QLatin1String("#mode") && w.size() == 2) {
        if (const auto m = modeFromName(w[1])) f.state.runMode = *m;
    } else if (d == QLatin1String("#echo") && w.size() == 2) {
        decoder.setDebugEcho(w[1] == QLatin1String("on"));
    } else if (d == QLatin1String("#clock") && w.size() == 2) {
        bool ok = false;
        const qint64 v = w[1].toLongLong(&ok);
        if (ok) f.clock.seconds = v;
    } else if (d == QLatin1String("#time") && w.size() == 3) {
        const QDateTime t =
            QDateTime::fromString(w[1] + QChar(' ') + w[2], QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (t.isValid()) f.state.recordTime = QDateTime(t.date(), t.time(), Qt::UTC);
    } else if (d == QLatin1String("#boxtime") && w.size() == 2) {
        if (readWholeNumber(w[1], &whole)) f.state.boxTime = whole;
    } else if (d == QLatin1String("#limits") && w.size() == 1 + kAlarmLimitCount) {
        AlarmLimits limits;
        for (int i = 0; i < kAlarmLimitCount; ++i) {
            if (w[i + 1] == QLatin1String("null"))
                limits.present[i] = false;
            else if (!readDotDecimal(w[i + 1], &limits.value[i]))
                return;
        }
        f.state.limits = limits;
        f.state.alarmDataPresent = true;
    } else if (d == QLatin1String("#nolimits")) {
        f.state.alarmDataPresent = false;
    } else if (d == QLatin1String("#elev") && w.size() == 4) {
        if (readDotDecimal(w[1], &a) && readDotDecimal(w[2], &b) && readDotDecimal(w[3], &c) &&
            std::abs(c) < 2e9)
            f.elevation.add(a, b, static_cast<int32_t>(c));
    } else if (d == QLatin1String("#reply")) {
        f.service.reply = line.mid(7).toUtf8();
    } else if (d == QLatin1String("#noreply")) {
        f.service.reply.reset();
    } else if (d == QLatin1String("#reset_tracking")) {
        f.state.resetTracking();
    } else if (d == QLatin1String("#reset_chart")) {
        f.state.resetChart();
    } else if (d == QLatin1String("#reset_alarms")) {
        decoder.resetAlarms();
    } else if (d == QLatin1String("#gtot_reset")) {
        f.state.resetGTot();
    }
}

void run(const QStringList& lines, Mode mode, const QLocale& locale, Fixture& f) {
    f.reset(mode);
    DecoderServices services;
    services.elevationTable = &f.elevation;
    services.http = &f.service;
    services.clock = &f.clock;
    TelemetryDecoder decoder(f.state, f.view, locale, services);
    decoder.setElevationService(QStringLiteral("127.0.0.1"));
    for (const QString& line : lines) {
        if (line.startsWith(QChar('#'))) {
            directive(line, f, decoder);
            continue;
        }
        const qsizetype tab = line.indexOf(QChar('\t'));
        const QString topic = tab < 0 ? line : line.left(tab);
        const QString payload = tab < 0 ? QString() : unescape(QStringView(line).mid(tab + 1));
        decoder.decode(topic, payload);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    static const QLocale italian(QStringLiteral("it_IT"));
    static const QLocale english(QStringLiteral("en_US"));
    // Bytes that are no UTF-8 become replacement characters, as with a received payload.
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = text.split(QChar('\n'));
    run(lines, Mode::Connect, italian, fixture);
    run(lines, Mode::Replay, english, fixture);
    run(lines, Mode::Chart, italian, fixture);
    return 0;
}
