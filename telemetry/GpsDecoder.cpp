// The GPS record and the ground elevation under each accepted fix.
//
// Record: latitude,longitude,altitude,ground speed,heading,fix. The ground
// elevation comes from ETL.ELEV first and from the HTTP elevation service when
// the table has no row for the fix's 0.001-degree cell.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>
#include <array>
#include <cmath>
#include <exception>

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

namespace {

const QString kValidGps = QStringLiteral(" Valid GPS Data");
const QString kInvalidGps = QStringLiteral(" Invalid GPS Data");

constexpr int kGpsFields = 6;

// Splits at every ","; false unless exactly six fields result. Fields are not
// trimmed and an empty field counts.
bool splitRecord(QStringView record, std::array<QStringView, kGpsFields>* fields) {
    qsizetype start = 0;
    int n = 0;
    for (qsizetype i = 0; i <= record.size(); ++i) {
        if (i < record.size() && record[i] != QChar(',')) continue;
        if (n == kGpsFields) return false;
        (*fields)[n++] = record.mid(start, i - start);
        start = i + 1;
    }
    return n == kGpsFields;
}

// The elevation key: the text up to and including the third character behind
// its first "."; later decimals are cut, not rounded.
QStringView elevationKey(QStringView field) {
    const qsizetype dot = field.indexOf(QChar('.'));
    if (dot < 0) return field;
    return field.left(dot + 4);
}

// Latitude within -90..90 and longitude within -180..180 (false for NaN).
bool onTheGlobe(double latitude, double longitude) {
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

}  // namespace

void TelemetryDecoder::gpsFix(QStringView record) {
    std::array<QStringView, kGpsFields> f;
    if (!splitRecord(record, &f)) return;

    int32_t fix = 0;
    if (!readWholeNumber(f[5], &fix)) return;
    double latitude = 0, longitude = 0;
    const bool readable = fix == 1 && readReceivedDecimal(f[0], decimalPoint_, &latitude) &&
                          readReceivedDecimal(f[1], decimalPoint_, &longitude);
    // A position off the globe is no fix, whatever the box says: it must never
    // become the reference of the jump filter, which would then drop every real
    // fix after it.
    if (fix != 1 || (readable && !onTheGlobe(latitude, longitude))) {
        setPanel(2, PanelColour::Red, kInvalidGps);
        return;
    }
    setPanel(2, PanelColour::Green, kValidGps);
    if (!readable) return;

    // Drop fixes that jump by more than a degree from the last accepted one; a
    // difference that is exactly 1.0 in single precision passes.
    if (state_.lastFix) {
        const auto jump =
            positionJump(latitude, longitude, state_.lastFix->latitude, state_.lastFix->longitude);
        if (jump.first > 1.0f || jump.second > 1.0f) return;
    }
    state_.lastFix = GeoPoint{latitude, longitude};

    const QStringView latitudeKey = elevationKey(f[0]);
    const QStringView longitudeKey = elevationKey(f[1]);
    double latitudeCell = 0, longitudeCell = 0;
    if (!readDotDecimal(latitudeKey, &latitudeCell) ||
        !readDotDecimal(longitudeKey, &longitudeCell))
        return;

    std::optional<int32_t> elevation;
    try {
        elevation = elevationOfCell(latitudeKey, longitudeKey, latitudeCell, longitudeCell);
    } catch (const ElevationReplyError&) {
        // A reply object without a usable elevation: the rest of this record is
        // skipped and the last ground elevation stays.
        return;
    }
    // Messages handled while the elevation was looked up may have found their
    // own; this record goes on with the one found for it.
    state_.groundElevation = elevation;

    gpsAltitude(f[2]);

    if (charting()) {
        ChartSeries& series = state_.series(Series::Elevation);
        const qint64 x = state_.recordTime.isValid() ? state_.recordTime.toMSecsSinceEpoch() : 0;
        // An unknown elevation leaves the slot's value at 0; the slot still counts.
        const int slot = elevation ? series.append(x, *elevation) : series.appendX(x);
        if (slot >= 0) view_.chartPoint(Series::Elevation, slot);
        view_.setProgress(series.index);
        view_.processEvents();
    } else {
        if (state_.runMode == Mode::Connect) {
            if (state_.firstFixPending) {
                state_.firstFixPending = false;
                state_.mapFlagText = QStringLiteral("0");
            } else {
                state_.mapFlagText = QStringLiteral("1");
            }
        }
        QString call = QStringLiteral("latlong(");
        call.append(f[0]).append(QChar(',')).append(f[1]).append(QChar(','));
        call.append(QString::number(state_.heightAgl))
            .append(QChar(','))
            .append(state_.mapFlagText);
        call.append(QChar(')'));
        view_.callPage(Page::Map, call);
    }

    groundSpeed(f[3]);
    heading(f[4]);
}

std::optional<int32_t> TelemetryDecoder::elevationOfCell(QStringView latitudeKey,
                                                         QStringView longitudeKey,
                                                         double latitudeCell,
                                                         double longitudeCell) {
    view_.processEvents();

    // Below sea level counts as unknown.
    const auto known = [](std::optional<int32_t> feet) {
        return feet && *feet >= 0 ? feet : std::nullopt;
    };
    int32_t feet = 0;
    bool found = false;
    if (services_.elevationTable) {
        try {
            found = services_.elevationTable->find(latitudeCell, longitudeCell, &feet);
        } catch (const std::exception&) {
            // The central database did not answer: ask the service as for a
            // cell without a row, so the height above ground stays current.
            found = false;
        }
    }
    if (found) return known(feet);
    if (!groundElevation(latitudeKey.toString(), longitudeKey.toString())) return std::nullopt;
    const std::optional<double> metres = parseElevation(state_.elevationReply);
    const std::optional<int32_t> fromService =
        metres ? known(roundHalfEven(*metres * 3.28084)) : std::nullopt;
    state_.groundElevation = fromService;
    view_.processEvents();
    return fromService;
}

std::pair<float, float> TelemetryDecoder::positionJump(double latitude, double longitude,
                                                       double lastLatitude, double lastLongitude) {
    return {static_cast<float>(std::abs(lastLatitude - latitude)),
            static_cast<float>(std::abs(lastLongitude - longitude))};
}

bool TelemetryDecoder::groundElevation(const QString& latitudeKey, const QString& longitudeKey) {
    if (!services_.http || elevationHost_.isEmpty()) return false;
    // The keys have been read as numbers, but they are the box's text: encode
    // them so that nothing in them can change the request.
    QString url = QStringLiteral("http://");
    if (elevationHost_.contains(QChar(':')) && !elevationHost_.startsWith(QChar('[')))
        url.append(QChar('[')).append(elevationHost_).append(QChar(']'));  // an IPv6 address
    else
        url.append(elevationHost_);
    url.append(QChar(':')).append(QString::number(elevationPort_));
    url.append(QLatin1String("/v1/srtm30m?locations="));
    url.append(QString::fromLatin1(QUrl::toPercentEncoding(latitudeKey)));
    url.append(QChar(','));
    url.append(QString::fromLatin1(QUrl::toPercentEncoding(longitudeKey)));
    QByteArray body;
    if (!services_.http->get(url, QByteArrayLiteral("application/json"), &body)) return false;
    state_.elevationReply = QString::fromUtf8(body);
    return true;
}

std::optional<double> TelemetryDecoder::parseElevation(const QString& reply) {
    const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8());
    if (!doc.isObject()) return std::nullopt;
    const QJsonValue results = doc.object().value(QLatin1String("results"));
    if (!results.isArray()) throw ElevationReplyError("elevation reply without a results array");
    const QJsonArray list = results.toArray();
    if (list.isEmpty() || !list.first().isObject()) return std::nullopt;
    const QJsonValue elevation = list.first().toObject().value(QLatin1String("elevation"));
    if (elevation.isDouble()) return elevation.toDouble();
    double fromText = 0;
    if (elevation.isString() && readDotDecimal(elevation.toString(), &fromText)) return fromText;
    throw ElevationReplyError("elevation reply without a numeric elevation");
}

}  // namespace orvane
