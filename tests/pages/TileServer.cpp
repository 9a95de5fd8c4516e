/*
 * Serves one PNG tile, encoded once in the constructor, in answer to every HTTP request on
 * loopback, and counts the requests. Each socket's bytes pile up in its "request" property until
 * the blank line ending the headers arrives; only then is the request counted and answered, and
 * the connection closed.
 */
#include "TileServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTcpSocket>

namespace orvane::tests {

TileServer::TileServer() {
    // A plain land-coloured tile with a border, easy to tell from the grid in a screenshot.
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(58, 74, 52));
    QPainter painter(&image);
    painter.setPen(QColor(96, 118, 86));
    painter.drawRect(0, 0, 255, 255);
    painter.end();
    QBuffer buffer(&tile_);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // Each socket deletes itself once disconnected.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool TileServer::listen() {
    // Port 0 lets the system choose a free port; read it back with port().
    return server_.listen(QHostAddress::LocalHost, 0);
}

void TileServer::serve(QTcpSocket* socket) {
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n")) return;
    ++requests_;
    QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                       QByteArray::number(tile_.size()) +
                       "\r\nAccess-Control-Allow-Origin: *\r\nConnection: close\r\n\r\n" + tile_;
    socket->write(reply);
    socket->disconnectFromHost();
}

}  // namespace orvane::tests
