#pragma once
// The demo's flight archive: months of eTL pages with their flight-log entries and
// flight rows, some flights recorded by the box. I-ORVA, a school and pleasure-flight
// aircraft, flies most days (training rotations, passenger flights, crews of one or
// two, a hot turnaround whose engine stop is left at 1900, today's page still open);
// three of its flights are recorded, one of them a long tour recorded at the box's
// high rate. I-ORVB, multi-pilot, has a handful of flights; I-KLVN none.
// The same day and seed give the same archive.

#include <QDateTime>
#include <QString>
#include <QVector>

#include "DemoFlight.h"

namespace orvane::demo {

struct ArchivePage {
    int id = 0;
    QString registration;
    QDateTime open, close;  // close invalid while the page is open
    QString login;
};

struct ArchiveEntry {
    int pageId = 0;
    QString registration;
    QString flightType;      // BASE.TABTIPOVOLO code
    QString pilot1, pilot2;  // ANA.ANACLI codes; pilot2 empty for one pilot
    QString duty1, duty2;
    QDateTime engineStart, engineStop;  // engineStop in 1900 while the engine kept running
    QDateTime takeoff, landing;         // landing invalid while in the air
    QString departure, arrival;         // "LIMB Bresso"
    int rotOrPax = 0;                   // 0 rotations, 1 passengers
    int numRotOrPax = 0;
    int landings = 0;
    bool engineRunning = false;
    QString flightNumber, internalNumber;
    double params[6] = {};
};

struct DemoArchive {
    QVector<ArchivePage> pages;
    QVector<ArchiveEntry> entries;
    QVector<DemoFlight> recordings;
};

// The archive before `latest` (the recorded flight of the day before `now`), and
// today's open page. `latest` itself is not part of it.
DemoArchive buildArchive(const DemoFlight& latest, const QDateTime& now, quint32 seed = 1959);

// The ICAO code of a place written "LIMB Bresso".
QString airportCode(const QString& place);

// The people the archive's entries name: code and name.
QVector<QPair<QString, QString>> archiveCrew();

// A stop time that marks an engine still running.
QDateTime engineStillRunning();

}  // namespace orvane::demo
