/*
 * Serves a small HTTP/1.1 endpoint over raw TCP sockets that answers elevation queries with JSON
 * shaped like Open Topo Data replies, and can also misbehave on purpose for tests. onConnection
 * wires each new socket's readyRead to onReadable. onReadable collects the request head in a
 * socket property until the blank line arrives, then parses the request line and Content-Type. It
 * calls answer either at once or after delayMs_ through a single-shot timer. answer maps each
 * location to a cell answer, taken from table_ or from the terrain under mode_, and builds the
 * reply that reply writes before closing the connection. table_, mode_, log_ and delayMs_ are set
 * beforehand by loadTable and the setters, and every connection reads them.
 */
#include "ElevationServer.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>
#include <cstdio>

#include "DemoTerrain.h"

namespace orvane {

namespace {

// Upper bound on bytes buffered while the blank line ending the head has not been seen; past it
// the request is refused with 431.
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
constexpr double kFeetPerMetre = 3.28084;

// The C locale makes "." the decimal separator whatever the system locale is, and the finiteness
// check turns away results such as infinity or NaN.
bool readNumber(const QString& text, double* out) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

}  // namespace

// Names match exactly and are case-sensitive, so "Normal" gives nullopt.
std::optional<ElevationServer::Mode> ElevationServer::modeFromName(const QString& name) {
    static const QHash<QString, Mode> modes = {
        {QStringLiteral("normal"), Mode::Normal},
        {QStringLiteral("empty"), Mode::Empty},
        {QStringLiteral("nonjson"), Mode::NonJson},
        {QStringLiteral("null"), Mode::Null},
        {QStringLiteral("noresults"), Mode::NoResults},
        {QStringLiteral("error500"), Mode::Error500},
        {QStringLiteral("hang"), Mode::Hang},
    };
    const auto it = modes.constFind(name);
    if (it == modes.constEnd()) return std::nullopt;
    return *it;
}

ElevationServer::ElevationServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &ElevationServer::onConnection);
}

bool ElevationServer::listen(const QString& address, quint16 port) {
    return server_->listen(QHostAddress(address), port);
}

quint16 ElevationServer::port() const {
    return server_->serverPort();
}
QString ElevationServer::errorString() const {
    return server_->errorString();
}

double ElevationServer::terrain(double latitude, double longitude) {
    // Feet are converted to metres and rounded to a tenth: 1000 ft / 3.28084 = 304.8 m.
    const double metres = demo::terrainFeet(latitude, longitude) / kFeetPerMetre;
    return std::round(metres * 10.0) / 10.0;
}

QPair<qint64, qint64> ElevationServer::cell(double latitude, double longitude) {
    return {std::llround(latitude * 1000.0), std::llround(longitude * 1000.0)};
}

// Lines are added to table_ as they are read; a later line for the same cell replaces the earlier
// one, and lines before a bad line stay inserted when loading fails.
bool ElevationServer::loadTable(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QTextStream in(&file);
    int lineNo = 0;
    QString line;
    while (in.readLineInto(&line)) {
        ++lineNo;
        // Everything from the first "#" is dropped, so a line holding only a comment is skipped.
        const QString text = line.section(QChar('#'), 0, 0).trimmed();
        if (text.isEmpty()) continue;
        // Fields are split on spaces only, so a tab between coordinates and value makes one part
        // and the line fails the two-part check.
        const QStringList parts = text.split(QChar(' '), Qt::SkipEmptyParts);
        const QStringList latlon = parts.value(0).split(QChar(','));
        double lat = 0, lon = 0;
        Answer a;
        bool ok = parts.size() == 2 && latlon.size() == 2 && readNumber(latlon[0], &lat) &&
                  readNumber(latlon[1], &lon);
        if (ok) {
            // A mode name is tried before a number, and a cell given a mode keeps metres at 0.
            if (const auto m = modeFromName(parts[1]))
                a.mode = *m;
            else
                ok = readNumber(parts[1], &a.metres);
        }
        if (!ok) {
            *error =
                QStringLiteral("%1:%2: expected \"LAT,LON METRES|MODE\"").arg(path).arg(lineNo);
            return false;
        }
        table_.insert(cell(lat, lon), a);
    }
    return true;
}

void ElevationServer::onConnection() {
    // One newConnection signal may stand for several waiting connections, so all of them are
    // taken.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // The socket is freed after it disconnects, and a pending delay timer whose context is the
        // socket goes with it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void ElevationServer::onReadable(QTcpSocket* socket) {
    // Bytes left by earlier reads are kept in the socket's "request" property; readAll runs before
    // the answered check so that data arriving after the head is drained and dropped.
    QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    if (socket->property("answered").toBool()) return;
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // The size cap applies only while the end of the head is still missing, so a complete head
        // of any size is parsed.
        if (buffer.size() > kMaxRequestBytes) {
            reply(socket, 431, "Request Header Fields Too Large", "text/plain",
                  "request too large\n");
            return;
        }
        socket->setProperty("request", buffer);
        return;
    }
    socket->setProperty("answered", true);
    // Head lines are split on "\n", and each one is trimmed below to remove the trailing "\r".
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    QByteArray contentType;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray l = lines[i].trimmed();
        // The header name is matched case-insensitively, and 13 is the length of "content-type:";
        // the value is only printed when logging is on.
        if (l.toLower().startsWith("content-type:")) contentType = l.mid(13).trimmed();
    }
    // The request line must have exactly method, target and version, and only GET is served.
    if (request.size() != 3 || request[0] != "GET") {
        reply(socket, 405, "Method Not Allowed", "application/json",
              R"({"error":"Only GET is served.","status":"INVALID_REQUEST"})");
        return;
    }
    if (delayMs_ > 0) {
        // The socket may go away before the delay is over; the timer dies with it.
        const QByteArray target = request[1];
        // target and contentType are captured by value because buffer and request end with this
        // call.
        QTimer::singleShot(delayMs_, socket, [this, socket, target, contentType] {
            answer(socket, target, contentType);
        });
        return;
    }
    answer(socket, request[1], contentType);
}

void ElevationServer::answer(QTcpSocket* socket, const QByteArray& target,
                             const QByteArray& contentType) {
    if (log_) {
        std::printf("GET %s content-type=%s\n", target.constData(),
                    contentType.isEmpty() ? "-" : contentType.constData());
        std::fflush(stdout);
    }
    // The target is parsed as a relative URL, so the path check ignores the query string.
    const QUrl url(QString::fromLatin1(target));
    if (url.path() != QLatin1String("/v1/srtm30m")) {
        reply(socket, 404, "Not Found", "application/json",
              R"({"error":"Dataset not in config.","status":"INVALID_REQUEST"})");
        return;
    }
    const QString locations =
        QUrlQuery(url).queryItemValue(QStringLiteral("locations"), QUrl::FullyDecoded);
    QJsonArray results;
    Mode mode = Mode::Normal;
    // "|" separates locations, and the first bad or out-of-range one fails the whole request with
    // 400.
    for (const QString& location : locations.split(QChar('|'), Qt::SkipEmptyParts)) {
        const QStringList p = location.split(QChar(','));
        double lat = 0, lon = 0;
        if (p.size() != 2 || !readNumber(p[0], &lat) || !readNumber(p[1], &lon) ||
            std::fabs(lat) > 90 || std::fabs(lon) > 180) {
            reply(socket, 400, "Bad Request", "application/json",
                  R"({"error":"Invalid locations.","status":"INVALID_REQUEST"})");
            return;
        }
        // Cells missing from the table answer with mode_ and the terrain height; a table entry
        // replaces both.
        Answer a{mode_, terrain(lat, lon)};
        const auto it = table_.constFind(cell(lat, lon));
        if (it != table_.constEnd()) a = *it;
        // The reply follows the last non-Normal mode among the locations, so "A|B" where B's cell
        // is hang gets no answer even if A is normal.
        if (a.mode != Mode::Normal) mode = a.mode;
        QJsonObject r;
        r.insert(QStringLiteral("dataset"), QStringLiteral("srtm30m"));
        r.insert(QStringLiteral("elevation"),
                 a.mode == Mode::Null ? QJsonValue() : QJsonValue(a.metres));
        r.insert(QStringLiteral("location"),
                 QJsonObject{{QStringLiteral("lat"), lat}, {QStringLiteral("lng"), lon}});
        results.append(r);
    }
    // Reached when the locations parameter is missing, empty or made only of "|".
    if (results.isEmpty()) {
        reply(socket, 400, "Bad Request", "application/json",
              R"({"error":"No locations given.","status":"INVALID_REQUEST"})");
        return;
    }
    switch (mode) {
        case Mode::Hang:
            return;  // keep the connection open and never answer
        case Mode::Error500:
            reply(socket, 500, "Internal Server Error", "application/json",
                  R"({"error":"Server error.","status":"SERVER_ERROR"})");
            return;
        case Mode::NonJson:
            reply(socket, 200, "OK", "text/html", "<html><body>Service starting</body></html>");
            return;
        case Mode::Empty:
            // Empty keeps status OK but sends an empty results array.
            results = QJsonArray();
            break;
        case Mode::NoResults:
            reply(socket, 200, "OK", "application/json", R"({"status":"OK"})");
            return;
        case Mode::Normal:
        case Mode::Null:
            break;
    }
    const QJsonObject body{{QStringLiteral("results"), results},
                           {QStringLiteral("status"), QStringLiteral("OK")}};
    reply(socket, 200, "OK", "application/json",
          QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void ElevationServer::reply(QTcpSocket* socket, int status, const QByteArray& reason,
                            const QByteArray& type, const QByteArray& body) {
    // Content-Length counts body bytes; with "Connection: close" the client reads exactly one
    // reply, and disconnectFromHost waits for pending data to be written before closing.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    head += "Content-Type: " + type + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}

}  // namespace orvane
