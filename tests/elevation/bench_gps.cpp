// GPS records per second through the decoder's GPS decoding, each fix in a new
// 0.001-degree cell: with every elevation found in ETL.ELEV (SQLite, indexed,
// and for comparison without the index), and with every elevation asked of the
// local elevation service over HTTP (and answered from the run's cache).
// Real (wall-clock) time: the service runs in its own process.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cmath>
#include <memory>
#include <vector>

#include "CachingHttpGetter.h"
#include "CurlHttpGetter.h"
#include "ServiceProcess.h"
#include "SqlElevationTable.h"
#include "TelemetryDecoder.h"

namespace {

constexpr int kTrack = 4000;     // fixes along the track, each in its own cell
constexpr int kFiller = 200000;  // further ETL.ELEV rows around it

struct Fix {
    QString payload;
    double latKey;
    double lonKey;
};

const std::vector<Fix>& track() {
    static const std::vector<Fix> fixes = [] {
        std::vector<Fix> v;
        v.reserve(kTrack);
        for (int i = 0; i < kTrack; ++i) {
            const double lat = 45.0 + i * 0.00113 + 0.000004;
            const double lon = 9.0 + i * 0.00101 + 0.000004;
            const QString latText = QString::number(lat, 'f', 5);
            const QString lonText = QString::number(lon, 'f', 5);
            v.push_back({QStringLiteral("7%1,%2,%3,%4,%5,1")
                             .arg(latText, lonText)
                             .arg(1500 + i % 300)
                             .arg(QStringLiteral("95.5"))
                             .arg(i % 360),
                         std::trunc(lat * 1000) / 1000, std::trunc(lon * 1000) / 1000});
        }
        return v;
    }();
    return fixes;
}

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

// An SQLite central database with ETL attached; ETL.ELEV holds the track's cells
// and kFiller others, with or without the index on LATIT, LONGIT.
QSqlDatabase centralDatabase(bool indexed) {
    const QString name = indexed ? QStringLiteral("indexed") : QStringLiteral("plain");
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(workDir().filePath(name + QStringLiteral("-main.db")));
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("ATTACH DATABASE '%1' AS ETL")
               .arg(workDir().filePath(name + QStringLiteral("-etl.db"))));
    q.exec(QStringLiteral(
        "CREATE TABLE ETL.ELEV (LATIT DOUBLE NOT NULL, LONGIT DOUBLE NOT NULL, ELEV INTEGER)"));
    db.transaction();
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO ETL.ELEV VALUES (?, ?, ?)"));
    // The track's cells last, so that a scan without the index meets them late.
    for (int i = 0; i < kFiller; ++i) {
        ins.addBindValue(44.0 + (i / 1000) * 0.001);
        ins.addBindValue(8.0 + (i % 1000) * 0.001);
        ins.addBindValue(300);
        ins.exec();
    }
    for (const Fix& f : track()) {
        ins.addBindValue(f.latKey);
        ins.addBindValue(f.lonKey);
        ins.addBindValue(400);
        ins.exec();
    }
    db.commit();
    if (indexed)
        q.exec(QStringLiteral("CREATE INDEX ETL.ELEV_LATIT_LONGIT ON ELEV (LATIT, LONGIT)"));
    return db;
}

class EmptyTable : public orvane::ElevationTable {
public:
    bool find(double, double, int32_t*) override { return false; }
};

void runTrack(benchmark::State& st, orvane::ElevationTable* table, orvane::HttpGetter* http,
              int port) {
    orvane::TelemetryState state;
    orvane::NullTelemetryView view;
    orvane::DecoderServices services;
    services.elevationTable = table;
    services.http = http;
    orvane::TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("it_IT")), services);
    decoder.setElevationService(QStringLiteral("127.0.0.1"), port);
    const QString topic = QStringLiteral("I-ABCD/N");
    const auto& fixes = track();
    size_t i = 0;
    long long unknown = 0;
    for (auto _ : st) {
        if (i % fixes.size() == 0) state.resetTracking();  // back to the start of the track
        decoder.decode(topic, fixes[i++ % fixes.size()].payload);
        unknown += !state.groundElevation;
    }
    st.SetItemsProcessed(st.iterations());
    st.counters["unknown"] = double(unknown);
}

void gpsFromIndexedTable(benchmark::State& st) {
    orvane::SqlElevationTable table(centralDatabase(true));
    runTrack(st, &table, nullptr, 0);
}
BENCHMARK(gpsFromIndexedTable)->UseRealTime();

void gpsFromUnindexedTable(benchmark::State& st) {
    orvane::SqlElevationTable table(centralDatabase(false));
    runTrack(st, &table, nullptr, 0);
}
BENCHMARK(gpsFromUnindexedTable)->Iterations(200)->UseRealTime();

orvane::tests::ServiceProcess& service() {
    static orvane::tests::ServiceProcess s;
    return s;
}

void gpsFromService(benchmark::State& st) {
    EmptyTable table;
    orvane::CurlHttpGetter http;
    runTrack(st, &table, &http, service().port());
}
BENCHMARK(gpsFromService)->Iterations(kTrack)->UseRealTime();

void gpsFromCachedService(benchmark::State& st) {
    EmptyTable table;
    orvane::CurlHttpGetter curl;
    orvane::CachingHttpGetter http(curl);
    // Warm the cache with one pass over the track, then measure the next passes.
    orvane::TelemetryState state;
    orvane::NullTelemetryView view;
    orvane::DecoderServices services;
    services.elevationTable = &table;
    services.http = &http;
    orvane::TelemetryDecoder warm(state, view, QLocale(QStringLiteral("it_IT")), services);
    warm.setElevationService(QStringLiteral("127.0.0.1"), service().port());
    for (const Fix& f : track()) warm.decode(QStringLiteral("I-ABCD/N"), f.payload);
    runTrack(st, &table, &http, service().port());
}
BENCHMARK(gpsFromCachedService)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!workDir().isValid() || !service().running()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
