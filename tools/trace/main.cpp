// orvane-trace: runs the decoding core over trace lines read from standard input
// and prints every effect as one line.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "TraceRunner.h"

// Reads trace lines from standard input as UTF-8, feeds each to a TraceRunner built from the
// options, and writes the sink's lines to standard output; the sink captures out by reference, so
// out is created before the runner. The elevation host splits at its last colon: "elev:8080" gives
// host "elev" and port 8080, a value without a colon keeps port 5000, and a non-numeric port
// becomes 0 through toInt. The result of feed is ignored, so the exit code stays 0. With --quiet a
// closing line gives the input and effect counts.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-trace"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Decodes box messages read from standard input."));
    parser.addHelpOption();
    QCommandLineOption localeOpt(QStringLiteral("locale"),
                                 QStringLiteral("User locale, e.g. it_IT."),
                                 QStringLiteral("name"));
    QCommandLineOption elevOpt(QStringLiteral("elevation-host"),
                               QStringLiteral("Elevation service as HOST:PORT."),
                               QStringLiteral("host:port"));
    QCommandLineOption quietOpt(QStringLiteral("quiet"),
                                QStringLiteral("Print only the closing counts."));
    parser.addOptions({localeOpt, elevOpt, quietOpt});
    parser.process(app);

    orvane::TraceRunner::Options options;
    if (parser.isSet(localeOpt)) options.locale = QLocale(parser.value(localeOpt));
    if (parser.isSet(elevOpt)) {
        const QString v = parser.value(elevOpt);
        const qsizetype colon = v.lastIndexOf(QChar(':'));
        options.elevationHost = colon < 0 ? v : v.left(colon);
        if (colon >= 0) options.elevationPort = v.mid(colon + 1).toInt();
    }
    options.quiet = parser.isSet(quietOpt);

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    orvane::TraceRunner runner(options, [&out](const QString& line) { out << line << '\n'; });

    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line)) runner.feed(line);
    if (options.quiet)
        out << "inputs " << runner.inputs() << " effects " << runner.effects() << '\n';
    out.flush();
    return 0;
}
