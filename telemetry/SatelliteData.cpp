// "/SATELLITE": the satellite position as JSON, shown as a marker on the map page.

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

namespace {

// Accepts a coordinate either as a JSON number or as a string read with "." as separator in every
// locale. Any other type, including null or a missing key, gives false.
bool jsonNumber(const QJsonValue& v, double* out) {
    if (v.isDouble()) {
        *out = v.toDouble();
        return true;
    }
    if (v.isString()) return readDotDecimal(v.toString(), out);
    return false;
}

}  // namespace

void TelemetryDecoder::decodeSatelliteData(QStringView payload) {
    // These defaults are sent when a coordinate does not read. The longitude is read only after
    // the latitude reads, so a bad latitude sends both as 0.0.
    QString latitude = QStringLiteral("0.0");
    QString longitude = QStringLiteral("0.0");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &error);
    // Malformed JSON or a top-level value that is not an object makes no map call at all.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return;
    const QJsonObject obj = doc.object();
    double lat = 0;
    if (jsonNumber(obj.value(QLatin1String("latitude")), &lat)) {
        latitude = QString::number(lat, 'f', 6);
        double lon = 0;
        if (jsonNumber(obj.value(QLatin1String("longitude")), &lon))
            longitude = QString::number(lon, 'f', 6);
    }
    view_.callPage(Page::Map, QStringLiteral("setSatelliteMarker(") + latitude + QChar(',') +
                                  longitude + QChar(')'));
}

}  // namespace orvane
