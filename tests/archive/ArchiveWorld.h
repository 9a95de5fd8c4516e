#pragma once
// The demo databases with their archive, built once per program in a temporary
// folder, a picked aircraft the windows read, and a recorder of message boxes.

#include <QDateTime>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

#include "BoxRecorder.h"
#include "Database.h"
#include "DemoData.h"
#include "TelemetryView.h"

namespace orvane::tests {

struct ArchiveWorld {
    QTemporaryDir dir;
    QDateTime now;
    demo::DemoFlight flight;  // yesterday's recorded flight
    demo::DemoArchive archive;
    std::unique_ptr<Database> user;
    QString aircraft = QStringLiteral("I-ORVA");  // the main window's picked aircraft

    // Rows of a registration that is not a demo aircraft: I-TIME.
    // Flights of 95 minutes over midnight and of 600 minutes.
    static const QDateTime kOverMidnightTakeoff, kOverMidnightLanding;
    static const QDateTime kLongTakeoff, kLongLanding;
    // One message a second from kLateMessages to 20 seconds later.
    static const QDateTime kLateMessages;

    // Number of I-TIME / any aircraft's messages between two limits, counted in SQL.
    int messageCount(const QString& registration, const QDateTime& from, const QDateTime& to);
    // The archive's page and entries of I-ORVA by a property.
    const demo::ArchivePage& pageWithHotTurnaround() const;
    const demo::ArchivePage& pageOfRecording(int recording) const;
    const demo::ArchivePage& openPage() const;
};

// Built on first use.
ArchiveWorld& archiveWorld();

}  // namespace orvane::tests
