#pragma once
// A real mosquitto broker for tests: started on a free loopback port with a
// configuration of its own, optionally with a password file, stopped (killed) by
// its process id and started again on the same port.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orvane::tests {

// A TCP port on 127.0.0.1 that nothing listens on at this moment.
int freeLoopbackPort();

// Waits (processing events) until `port` on 127.0.0.1 accepts a connection.
bool waitForPort(int port, int timeoutMs);

class MosquittoBroker {
public:
    // With a user, anonymous clients are refused and only user/password get in.
    explicit MosquittoBroker(const QString& user = QString(), const QString& password = QString());
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // Starts the broker and waits until it accepts connections.
    bool start();
    // Kills the broker process, as a crash or a power cut would.
    void kill();
    bool running() const { return process_.state() != QProcess::NotRunning; }
    int port() const { return port_; }
    // Why start() failed, with the broker's own log.
    QString error() const { return error_; }

private:
    bool writeConfig();

    QTemporaryDir dir_;
    QProcess process_;
    QString user_;
    QString password_;
    int port_ = 0;
    QString error_;
};

}  // namespace orvane::tests
