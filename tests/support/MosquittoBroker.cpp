/*
 * Runs a real mosquitto process out of its own temporary folder. The constructor sends the
 * broker's merged output to broker.log there; start() locates the programs, creates the password
 * file when a user is given, takes a free loopback port on the first start, writes mosquitto.conf
 * and waits for the port to accept connections, making up to three attempts. port_ survives
 * kill(), so a later start() writes the same port into the configuration. On failure error_
 * carries the log and the process is killed; the destructor kills it too.
 */
#include "MosquittoBroker.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace orvane::tests {

int freeLoopbackPort() {
    QTcpServer probe;
    // 0 when listening fails; the probe closes on return, so the port is free only at this moment.
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

bool waitForPort(int port, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        // Each attempt waits up to 200 ms, so the total can run past timeoutMs by about one
        // attempt.
        if (socket.waitForConnected(200)) {
            socket.disconnectFromHost();
            return true;
        }
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return false;
}

namespace {
QString findProgram(const QString& name) {
    QString path = QStandardPaths::findExecutable(name);
    // Falls back to the sbin folders, which may not be on PATH.
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin"});
    return path;
}
}  // namespace

MosquittoBroker::MosquittoBroker(const QString& user, const QString& password)
    : user_(user), password_(password) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Appended, so the log keeps the output of every start; start() reads it whole on failure.
    process_.setStandardOutputFile(dir_.filePath("broker.log"), QIODevice::Append);
}

MosquittoBroker::~MosquittoBroker() {
    kill();
}

bool MosquittoBroker::writeConfig() {
    QFile config(dir_.filePath("mosquitto.conf"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray text;
    text += "listener " + QByteArray::number(port_) + " 127.0.0.1\n";
    text += "persistence false\n";
    if (user_.isEmpty()) {
        text += "allow_anonymous true\n";
    } else {
        text += "allow_anonymous false\n";
        text += "password_file " + dir_.filePath("passwords").toUtf8() + "\n";
    }
    // Run as root, mosquitto would switch to its own user, which cannot read our
    // temporary folder.
    if (geteuid() == 0) text += "user root\n";
    return config.write(text) == text.size();
}

bool MosquittoBroker::start() {
    // A running broker counts as started; nothing is restarted.
    if (running()) return true;
    error_.clear();
    const QString mosquitto = findProgram("mosquitto");
    if (mosquitto.isEmpty()) {
        error_ = "mosquitto is not installed";
        return false;
    }
    // The password file is made once, on the first start, and reused by later starts.
    if (!user_.isEmpty() && !QFile::exists(dir_.filePath("passwords"))) {
        QProcess passwd;
        passwd.start(findProgram("mosquitto_passwd"),
                     {"-b", "-c", dir_.filePath("passwords"), user_, password_});
        if (!passwd.waitForFinished(10000) || passwd.exitCode() != 0) {
            error_ = "mosquitto_passwd failed: " + QString::fromLocal8Bit(passwd.readAll());
            return false;
        }
    }
    // The first start takes a free port; a restart keeps it. A port taken by
    // someone else between probing and binding gets one more try elsewhere.
    for (int tries = 0; tries < 3; ++tries) {
        if (port_ == 0) port_ = freeLoopbackPort();
        if (!writeConfig()) {
            error_ = "cannot write the broker configuration";
            return false;
        }
        process_.start(mosquitto, {"-c", dir_.filePath("mosquitto.conf")});
        if (!process_.waitForStarted(5000)) break;
        QDeadlineTimer deadline(10000);
        // Ends when the port accepts, the process exits, or 10 s pass.
        while (!deadline.hasExpired() && running()) {
            if (waitForPort(port_, 200)) return true;
        }
        // Alive but not listening after 10 s: give up rather than start the same QProcess again.
        if (running()) break;
        process_.waitForFinished(1000);
    }
    QFile log(dir_.filePath("broker.log"));
    log.open(QIODevice::ReadOnly);
    error_ = "mosquitto did not start: " + QString::fromUtf8(log.readAll());
    kill();
    return false;
}

void MosquittoBroker::kill() {
    if (!running()) return;
    process_.kill();
    process_.waitForFinished(5000);
}

}  // namespace orvane::tests
