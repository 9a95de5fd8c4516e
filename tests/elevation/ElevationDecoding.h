#pragma once
// The GPS decoder with an elevation table and the elevation service, its effects kept
// as trace lines, and HTTP options that give up quickly.

#include <QLocale>
#include <QStringList>
#include <memory>

#include "CurlHttpGetter.h"
#include "TelemetryDecoder.h"
#include "TelemetryState.h"
#include "TextView.h"

namespace orvane::tests {

inline CurlHttpGetter::Options quickOptions() {
    CurlHttpGetter::Options o;
    o.connectTimeoutMs = 500;
    o.totalTimeoutMs = 800;
    o.pauseAfterTimeoutMs = 0;
    return o;
}

struct Decoding {
    TelemetryState state;
    QStringList lines;
    TextView view{state, [this](const QString& l) { lines << l; }};
    std::unique_ptr<TelemetryDecoder> decoder;

    Decoding(ElevationTable* table, HttpGetter* http, int port) {
        DecoderServices services;
        services.elevationTable = table;
        services.http = http;
        decoder = std::make_unique<TelemetryDecoder>(state, view, QLocale(QStringLiteral("it_IT")),
                                                     services);
        decoder->setElevationService(QStringLiteral("127.0.0.1"), port);
        state.resetTracking();
    }
    void gpsFix(const QString& record) {
        decoder->decode(QStringLiteral("I-ABCD/N"), QStringLiteral("7") + record);
    }
};

}  // namespace orvane::tests
