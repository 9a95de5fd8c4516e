#pragma once
// The demo's contents: operators in the central database with the ground
// elevations along the demo track, and a user database with aircraft, alarm
// limits, crew, flight types, flight history and one recorded flight.

#include <QDateTime>
#include <QString>

#include "Database.h"
#include "DemoArchive.h"
#include "DemoFlight.h"

namespace orvane::demo {

// The demo login, written in the README.
inline constexpr const char* kDemoUser = "demo";
inline constexpr const char* kDemoPassword = "orvane-demo";
inline constexpr const char* kDemoDatabase = "DB_DEMO";
inline constexpr const char* kDemoAircraft = "I-ORVA";

// Operators (passwords stored as libsodium hashes) and ETL.ELEV rows for the flight
// and the archive's recorded flights.
void fillCentral(Database& central, const DemoFlight& flight, const DemoArchive* archive = nullptr);

// Aircraft, limits, crew, flight types, pages, flight log, flights and the
// recorded messages of `flight`; broadcast messages of the day of `now`. With an
// archive, its pages, entries, flights and recorded messages; without one, a few
// earlier flights without pages.
void fillUser(Database& user, const DemoFlight& flight, const QDateTime& now,
              const DemoArchive* archive = nullptr);

// Recorded box messages of `registration`, written as the recorder writes them.
void insertMessages(Database& user, const QString& registration,
                    const QVector<RecordedMessage>& messages);

// Statement helpers for tests and tools that write their own rows.
void insertLogin(Database& central, const QString& email, const QVariant& storedPassword,
                 const QVariant& flagMaster, const QString& codcf, const QString& host,
                 const QString& port, const QString& databaseName);
void insertAircraft(Database& user, const QString& registration, const QString& type,
                    const QString& simulator = QStringLiteral("N"),
                    const QVariant& glider = QVariant());

}  // namespace orvane::demo
