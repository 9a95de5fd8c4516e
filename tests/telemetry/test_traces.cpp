// Golden traces: each tests/traces/<group>/<name>.in is run through the trace
// runner and must print exactly <name>.out. A first line "#args --locale xx_YY"
// names the locale (it_IT when absent); "--elevation-host SERVICE" points the
// runner at a local orvane-elevation started for the run, which answers from
// tests/traces/elevation-service.cells.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include "TraceRunner.h"
#include "tests.h"

namespace {

QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    QString line;
    while (in.readLineInto(&line)) lines << line;
    return lines;
}

}  // namespace

// Each trace file is one data row. All rows share a single elevation service process, which is
// started by the first row that asks for it.
class GoldenTracesTest : public QObject {
    Q_OBJECT

    QProcess service_;
    // This stays empty until the service has reported its address. Once it is set, the service is
    // not started again.
    QString serviceAddress_;

    // Starts the local elevation service once; returns "127.0.0.1:PORT".
    QString serviceAddress() {
        if (!serviceAddress_.isEmpty()) return serviceAddress_;
        // Port 0 lets the service pick a free port, which it reports in its first line of output.
        service_.setProgram(QStringLiteral(ORVANE_ELEVATION_SERVICE));
        service_.setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                               QStringLiteral("--table"),
                               QStringLiteral(ORVANE_TRACE_DIR "/elevation-service.cells")});
        service_.start();
        // An empty result makes trace() fail through QVERIFY2.
        if (!service_.waitForStarted(5000)) return {};
        // The loop waits until a whole line is available, and gives up when 5 s pass with no new
        // output.
        while (!service_.canReadLine() && service_.waitForReadyRead(5000)) {
        }
        const QString line = QString::fromLatin1(service_.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("listening on "))) return {};
        serviceAddress_ = line.mid(13);
        return serviceAddress_;
    }

private slots:
    void cleanupTestCase() {
        // The service is killed only if some row started it, once after all rows have run.
        if (service_.state() != QProcess::NotRunning) {
            service_.kill();
            service_.waitForFinished(5000);
        }
    }

    void trace_data() {
        QTest::addColumn<QString>("input");
        // Row names are paths relative to the trace directory, such as "group/name.in".
        QDirIterator it(QStringLiteral(ORVANE_TRACE_DIR), {QStringLiteral("*.in")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) files << it.next();
        // Sorting makes the row order independent of the order in which the file system lists the
        // files.
        files.sort();
        for (const QString& f : files)
            QTest::newRow(qPrintable(QDir(QStringLiteral(ORVANE_TRACE_DIR)).relativeFilePath(f)))
                << f;
    }

    void trace() {
        QFETCH(QString, input);
        const QStringList lines = readLines(input);
        orvane::TraceRunner::Options options;
        options.locale = QLocale(QStringLiteral("it_IT"));
        // Only the first line is checked. Its words after "#args" are read in flag and value
        // pairs, so a last flag with no value, or any unknown flag, is ignored.
        if (!lines.isEmpty() && lines.front().startsWith(QLatin1String("#args"))) {
            const QStringList args = lines.front().split(QChar(' '), Qt::SkipEmptyParts);
            for (int i = 1; i + 1 < args.size(); i += 2) {
                if (args[i] == QLatin1String("--locale")) options.locale = QLocale(args[i + 1]);
                if (args[i] == QLatin1String("--elevation-host")) {
                    QString address = args[i + 1];
                    // "SERVICE" starts the local service, or reuses it if it is already running.
                    if (address == QLatin1String("SERVICE")) address = serviceAddress();
                    QVERIFY2(!address.isEmpty(), "the local elevation service did not start");
                    const qsizetype colon = address.lastIndexOf(QChar(':'));
                    options.elevationHost = address.left(colon);
                    options.elevationPort = address.mid(colon + 1).toInt();
                }
            }
        }
        QStringList actual;
        orvane::TraceRunner runner(options, [&actual](const QString& l) { actual << l; });
        // Every line is fed to the runner, including the "#args" line.
        for (const QString& l : lines) runner.feed(l);

        QString expectedPath = input;
        // The last three characters, ".in", are replaced: "group/name.in" becomes
        // "group/name.out".
        expectedPath.replace(expectedPath.size() - 3, 3, QStringLiteral(".out"));
        const QStringList expected = readLines(expectedPath);
        // The loop runs to the longer of the two lists, filling in "<missing>" for absent lines,
        // and QFAIL stops it at the first line that differs.
        for (int i = 0; i < qMax(actual.size(), expected.size()); ++i) {
            const QString a = i < actual.size() ? actual[i] : QStringLiteral("<missing>");
            const QString e = i < expected.size() ? expected[i] : QStringLiteral("<missing>");
            if (a != e)
                QFAIL(qPrintable(QStringLiteral("line %1:\n  expected: %2\n  actual:   %3")
                                     .arg(i + 1)
                                     .arg(e, a)));
        }
    }
};

ORVANE_REGISTER_TEST(GoldenTracesTest)
#include "test_traces.moc"
