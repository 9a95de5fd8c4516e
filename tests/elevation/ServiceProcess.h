#pragma once
// Runs orvane-elevation on a free loopback port for one test or benchmark and
// stops it (by its own process) when destroyed.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvane::tests {

class ServiceProcess {
public:
    explicit ServiceProcess(const QStringList& extraArgs = {}) {
        process_.setProgram(QStringLiteral(ORVANE_ELEVATION_SERVICE));
        process_.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} +
                              extraArgs);
        process_.start();
        if (!process_.waitForStarted(5000)) return;
        const QString line = readLine();
        if (line.startsWith(QLatin1String("listening on "))) {
            const QString address = line.mid(13);
            port_ = address.mid(address.lastIndexOf(QChar(':')) + 1).toInt();
        }
    }
    ~ServiceProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString url(const QString& locations) const {
        return QStringLiteral("http://127.0.0.1:%1/v1/srtm30m?locations=%2")
            .arg(port_)
            .arg(locations);
    }

    // One line of the service's standard output (its request log with --log).
    QString readLine(int timeoutMs = 5000) {
        while (!process_.canReadLine() && process_.waitForReadyRead(timeoutMs)) {
        }
        return QString::fromLatin1(process_.readLine()).trimmed();
    }
    // Every log line printed so far.
    QStringList readAvailableLines() {
        process_.waitForReadyRead(200);
        QStringList lines;
        while (process_.canReadLine()) lines << QString::fromLatin1(process_.readLine()).trimmed();
        return lines;
    }

private:
    QProcess process_;
    int port_ = 0;
};

}  // namespace orvane::tests
