#pragma once
// A one-trick broker on loopback: it reads a client's CONNECT and answers with a
// CONNACK carrying the return code it was given, then closes the connection.
// It serves the refusal codes that mosquitto itself never sends.

#include <QTcpServer>

namespace orvane::tests {

class ScriptedBroker : public QObject {
    Q_OBJECT
public:
    explicit ScriptedBroker(int returnCode, QObject* parent = nullptr);
    bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    int port() const { return server_.serverPort(); }
    // Number of CONNECT packets answered so far.
    int connects() const { return connects_; }

private:
    QTcpServer server_;
    int returnCode_;
    int connects_ = 0;
};

}  // namespace orvane::tests
