#pragma once
// The box's messages: topic suffix and payload text, in the exact forms the
// console's decoders read (every decimal with ".", whatever the locale).

#include <QDateTime>
#include <QString>
#include <QVector>

#include "FlightModel.h"

namespace orvane::boxsim {

struct BoxMessage {
    QString suffix;  // "/N", "/T", ...
    QString payload;
};

// "/N" sub-code 6: pitch (4, the box's sign: nose up negative), roll (4),
// acceleration y (5), x (5), z (5), turn rate (4), cut by column.
QString attitudeRecord(const Sample& s);
// "/N" sub-code 7: latitude,longitude,altitude ft,ground speed kt,heading,fix.
QString gpsRecord(const Sample& s);
// "/N" sub-code 9: pressure hPa,barometric altitude ft.
QString pressureRecord(const Sample& s);
// "/T": the box clock, dd/mm/yyyy hh:nn:ss.
QString boxClock(const QDateTime& utc);
// "/SATELLITE": {"latitude": ..., "longitude": ...}.
QString satelliteRecord(const Sample& s);

// The kinds the box sends, in the order of its reporting cycle: attitude, GPS and
// vertical speed most often, the slower quantities in between.
enum class Kind {
    Attitude,
    Gps,
    Vsi,
    Clock,
    Pressure,
    Volts,
    Current,
    Temperature,
    CarbonMonoxide,
    Signal,
    Satellite
};
const QVector<Kind>& reportingCycle();

BoxMessage message(Kind kind, const Sample& s, const QDateTime& utc);

}  // namespace orvane::boxsim
