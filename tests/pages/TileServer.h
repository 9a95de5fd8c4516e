#pragma once
// A small HTTP server on loopback that answers every GET with one map tile (a PNG), for
// testing the map page's tile source setting.

#include <QByteArray>
#include <QTcpServer>

namespace orvane::tests {

class TileServer : public QObject {
    Q_OBJECT
public:
    TileServer();
    bool listen();
    quint16 port() const { return server_.serverPort(); }
    int requests() const { return requests_; }

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    QByteArray tile_;
    int requests_ = 0;
};

}  // namespace orvane::tests
