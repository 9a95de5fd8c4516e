#pragma once
// What decoding asks of the outside world: the aircraft's alarm limits, the
// ground-elevation table, the HTTP elevation service and the computer clock.
// The platform layer implements these over Qt SQL, the HTTP client and the
// system clock; tests and orvane-trace use small in-memory versions.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

#include "TelemetryState.h"

namespace orvane {

// BASE.BOX_ALARM rows for one registration (already trimmed by the caller).
// Database failures are thrown and reach the application's error display.
class AlarmLimitSource {
public:
    virtual ~AlarmLimitSource() = default;
    virtual QVector<AlarmLimits> rowsFor(const QString& registration) = 0;
};

// ETL.ELEV of the central database: ground elevation in feet of the cell whose
// keys equal the given latitude and longitude.
class ElevationTable {
public:
    virtual ~ElevationTable() = default;
    // True when a row was found; *feet then holds ELEV of the first row. A failing
    // query throws (std::exception); the GPS decoder then asks the elevation
    // service as if the table had no row.
    virtual bool find(double latitude, double longitude, int32_t* feet) = 0;
};

// Plain HTTP GET for the elevation service.
class HttpGetter {
public:
    virtual ~HttpGetter() = default;
    // True with the reply body on success; false on any failure (no connection,
    // time-out, error status).
    virtual bool get(const QString& url, const QByteArray& contentType, QByteArray* body) = 0;
};

// The computer clock: local wall-clock time in whole seconds since 1970-01-01
// 00:00, with no time-zone conversion.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowLocalSeconds() = 0;
};

class SystemClock : public Clock {
public:
    int64_t nowLocalSeconds() override;
};

// The outside services one decoder uses; each may be null.
struct DecoderServices {
    AlarmLimitSource* alarms = nullptr;  // null: loadAlarmLimits finds no row
    ElevationTable* elevationTable = nullptr;
    HttpGetter* http = nullptr;  // null: every service request fails
    Clock* clock = nullptr;      // null: the system clock
};

}  // namespace orvane
