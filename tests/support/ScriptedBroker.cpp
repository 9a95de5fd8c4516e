/*
 * Answers each loopback connection whose data starts with a CONNECT by counting it, sending a
 * CONNACK carrying returnCode_, and closing; data of any other packet type gets no answer.
 */
#include "ScriptedBroker.h"

#include <QTcpSocket>

namespace orvane::tests {

ScriptedBroker::ScriptedBroker(int returnCode, QObject* parent)
    : QObject(parent), returnCode_(returnCode) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Each socket deletes itself once the close that follows the answer disconnects it.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray data = socket->readAll();
                // Packet type 1 (CONNECT) in the high nibble of the first byte.
                if (data.isEmpty() || (quint8(data[0]) >> 4) != 1) return;
                ++connects_;
                const char connack[] = {0x20, 0x02, 0x00, char(returnCode_)};
                socket->write(connack, sizeof connack);
                socket->flush();
                socket->disconnectFromHost();
            });
        }
    });
}

}  // namespace orvane::tests
