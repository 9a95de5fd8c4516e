// Messages per second through the decoding core with a view that shows nothing.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "TelemetryDecoder.h"

namespace {

// One box message as the decoder receives it: the full topic and its payload text.
struct Message {
    QString topic;
    QString payload;
};

// Messages of the box "I-ABCD": each a topic under it and a payload.
std::vector<Message> fromBox(std::initializer_list<std::pair<const char*, const char*>> messages) {
    // Every topic gets this box name as its prefix, so "/N" becomes "I-ABCD/N".
    const QString box = QStringLiteral("I-ABCD");
    std::vector<Message> m;
    for (const auto& [topic, payload] : messages) m.push_back({box + topic, payload});
    return m;
}

// Twelve messages across the /N, /S, /T, /Z and /SATELLITE topics, so one pass exercises every
// topic kind used in these benchmarks.
std::vector<Message> mixedStream() {
    return fromBox({
        {"/N", "6 -05  12 0.02-0.01 0.98  2.5"},
        {"/N", "745.46427,9.18951,1250,85.0,270,1"},
        {"/N", "V1.025"},
        {"/N", "012.5"},
        {"/N", "1250"},
        {"/N", "91013.25,350.5"},
        {"/N", "221.5"},
        {"/N", "812"},
        {"/S", "17"},
        {"/T", "24/12/2023 17:05:09"},
        {"/Z", "1"},
        {"/SATELLITE", R"({"latitude": 45.5, "longitude": 9.25})"},
    });
}

// Only the power and attitude decoders, with limits loaded so every check runs.
std::vector<Message> powerAttitudeStream() {
    return fromBox({
        {"/N", "6 -05  12 0.02-0.01 0.98 2.5"},
        {"/N", "6  12 -45-1.20 0.30 1.10  -3"},
        {"/N", "012.5"},
        {"/N", "1250"},
        {"/N", "91013.25,350.5"},
        {"/N", "221.5"},
        {"/N", "812"},
        {"/S", "17"},
    });
}

// Decodes the stream round and round, one message an iteration.
void decodeRepeatedly(benchmark::State& st, orvane::TelemetryDecoder& decoder,
                      const std::vector<Message>& stream) {
    // The index wraps with a modulo, so the stream must not be empty; with twelve messages,
    // iteration 13 decodes the first one again.
    size_t i = 0;
    for (auto _ : st) {
        const Message& msg = stream[i++ % stream.size()];
        decoder.decode(msg.topic, msg.payload);
    }
    // Reporting one item per iteration makes the benchmark's items-per-second figure a count of
    // decoded messages.
    st.SetItemsProcessed(st.iterations());
}

// Every lookup succeeds with 400 feet, whatever the coordinates.
class Elevations : public orvane::ElevationTable {
public:
    bool find(double, double, int32_t* feet) override {
        *feet = 400;
        return true;
    }
};

void decodeMixedTraffic(benchmark::State& st) {
    orvane::TelemetryState state;
    orvane::NullTelemetryView view;
    Elevations elevations;
    orvane::TelemetryDecoder::Services services;
    // The table is handed over by address, so it must outlive the decoder; both are locals of this
    // function.
    services.elevationTable = &elevations;
    orvane::TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("it_IT")), services);
    // Set after the decoder is built; with data marked present and every limit at 1000, the alarm
    // checks run on each message.
    state.alarmDataPresent = true;
    state.limits.value.fill(1000.0);
    decodeRepeatedly(st, decoder, mixedStream());
}
BENCHMARK(decodeMixedTraffic);

void decodePowerAndAttitude(benchmark::State& st) {
    orvane::TelemetryState state;
    orvane::NullTelemetryView view;
    orvane::TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("it_IT")));
    state.alarmDataPresent = true;
    // The same fourteen limits as the alarm tests' sample: VCC 11..14, ICC 100..1500 and so on, up
    // to AltitudeMax 9000.
    state.limits.value = {11, 14, 100, 1500, -10, 60, -1, 2, 120, 1500, 20, 30, 300, 9000};
    decodeRepeatedly(st, decoder, powerAttitudeStream());
}
BENCHMARK(decodePowerAndAttitude);

}  // namespace

int main(int argc, char** argv) {
    // The application object exists for the whole run; benchmark::Initialize then removes the
    // library's own flags from argc and argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Returns 0 whatever the timings are.
    return 0;
}
