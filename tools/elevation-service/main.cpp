// orvane-elevation: a local elevation service for the demo and the tests.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "ElevationServer.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-elevation"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Answers GET /v1/srtm30m?locations=LAT,LON in the Open Topo Data form from a local table "
        "of cells or a synthetic terrain."));
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"),
                               QStringLiteral("Port to listen on; 0 picks a free one."),
                               QStringLiteral("n"), QStringLiteral("5000"));
    QCommandLineOption bindOpt(QStringLiteral("bind"), QStringLiteral("Address to listen on."),
                               QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    QCommandLineOption modeOpt(
        QStringLiteral("mode"),
        QStringLiteral("Answer for cells not in the table: normal, empty, nonjson, null, "
                       "noresults, error500 or hang."),
        QStringLiteral("mode"), QStringLiteral("normal"));
    QCommandLineOption tableOpt(
        QStringLiteral("table"),
        QStringLiteral("Cells file: lines \"LAT,LON METRES\" or \"LAT,LON MODE\"."),
        QStringLiteral("file"));
    QCommandLineOption logOpt(QStringLiteral("log"),
                              QStringLiteral("Print each request on standard output."));
    QCommandLineOption delayOpt(
        QStringLiteral("delay"),
        QStringLiteral("Answer every request after this many milliseconds."), QStringLiteral("ms"),
        QStringLiteral("0"));
    parser.addOptions({portOpt, bindOpt, modeOpt, tableOpt, logOpt, delayOpt});
    parser.process(app);

    orvane::ElevationServer server;
    // The mode is checked before anything else, and an unknown name exits with code 2, the code
    // every bad argument gets.
    const auto mode = orvane::ElevationServer::modeFromName(parser.value(modeOpt));
    if (!mode) {
        std::fprintf(stderr, "orvane-elevation: unknown mode %s\n",
                     qPrintable(parser.value(modeOpt)));
        return 2;
    }
    server.setMode(*mode);
    server.setLogging(parser.isSet(logOpt));
    bool delayOk = false;
    // The delay must be a non-negative whole number of milliseconds; 0 answers each request as
    // soon as its head is complete.
    const int delayMs = parser.value(delayOpt).toInt(&delayOk);
    if (!delayOk || delayMs < 0) {
        std::fprintf(stderr, "orvane-elevation: --delay takes milliseconds\n");
        return 2;
    }
    server.setDelayMs(delayMs);
    // The table is optional, and a bad line stops startup with the loader's "path:line" message.
    if (parser.isSet(tableOpt)) {
        QString error;
        if (!server.loadTable(parser.value(tableOpt), &error)) {
            std::fprintf(stderr, "orvane-elevation: %s\n", qPrintable(error));
            return 2;
        }
    }
    bool ok = false;
    // The value is parsed unsigned and checked against 65535 before narrowing to quint16, which
    // would otherwise wrap 65536 to 0 and listen on a free port instead. A listen failure exits
    // with 1, unlike the 2 of bad arguments.
    const uint port = parser.value(portOpt).toUInt(&ok);
    if (!ok || port > 65535 || !server.listen(parser.value(bindOpt), quint16(port))) {
        std::fprintf(stderr, "orvane-elevation: cannot listen on %s:%s: %s\n",
                     qPrintable(parser.value(bindOpt)), qPrintable(parser.value(portOpt)),
                     qPrintable(server.errorString()));
        return 1;
    }
    // The first line tells a caller that asked for port 0 where to connect.
    std::printf("listening on %s:%u\n", qPrintable(parser.value(bindOpt)), unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
