#pragma once
// A small HTTP server answering the elevation request of the console:
//   GET /v1/srtm30m?locations=LAT,LON
// with the reply form of the Open Topo Data API. Elevations come from a local
// table of cells or, for cells not in it, from the demo's terrain. Test
// modes make it answer badly on purpose (empty results, not JSON, a null
// elevation, no results member, HTTP 500, or no answer at all).

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace orvane {

class ElevationServer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Normal, Empty, NonJson, Null, NoResults, Error500, Hang };
    static std::optional<Mode> modeFromName(const QString& name);

    // What one cell answers: a mode, and the elevation in metres for Normal.
    struct Answer {
        Mode mode = Mode::Normal;
        double metres = 0;
    };

    explicit ElevationServer(QObject* parent = nullptr);

    // The mode of every cell that the table does not name.
    void setMode(Mode mode) { mode_ = mode; }
    // Lines "LAT,LON VALUE" where VALUE is metres or a mode name; "#" starts a
    // comment. False with a message on the first bad line.
    bool loadTable(const QString& path, QString* error);
    void setLogging(bool on) { log_ = on; }
    // Every answer leaves this many milliseconds after its request (a slow service).
    void setDelayMs(int ms) { delayMs_ = ms; }

    bool listen(const QString& address, quint16 port);
    quint16 port() const;
    QString errorString() const;

    // The demo's terrain in metres, to a tenth: the ground the demo archive stores
    // and the box simulator rolls on.
    static double terrain(double latitude, double longitude);

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& target, const QByteArray& contentType);
    static void reply(QTcpSocket* socket, int status, const QByteArray& reason,
                      const QByteArray& type, const QByteArray& body);
    static QPair<qint64, qint64> cell(double latitude, double longitude);

    QTcpServer* server_;
    Mode mode_ = Mode::Normal;
    QHash<QPair<qint64, qint64>, Answer> table_;
    bool log_ = false;
    int delayMs_ = 0;
};

}  // namespace orvane
