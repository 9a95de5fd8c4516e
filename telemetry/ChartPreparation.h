#pragma once
// Chart preparation: the recorded messages of a chosen interval become the seven
// chart series. The series are emptied, the speed/altitude and pitch/acceleration
// charts learn how many rows of their sub-code the interval holds, and every row of
// sub-code "6", "7" or "V" is decoded in chart mode, where the decoders append their
// points. Widget-free: the main window runs it over the selection's query, the trace
// tool over the rows of its input.

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "StoredRow.h"
#include "TelemetryDecoder.h"
#include "TelemetryView.h"

namespace orvane {

// The recorded messages of an interval, in time order, rows counted from 0.
class StoredRows {
public:
    virtual ~StoredRows() = default;
    virtual int size() const = 0;
    // MQTT_SUBTOPIC of a row as stored.
    virtual QString subtopic(int row) const = 0;
    virtual StoredRow row(int row) const = 0;
};

// Topic and payload of the message a stored row becomes in a chart, or nothing when
// the row is passed over: its payload is exactly "NOT-VALID", or its sub-code is not
// exactly "6", "7" or "V" (one stored with a blank after it is passed over too).
// Topic: aircraft, "/", the channel trimmed; payload: the sub-code and the value,
// trimmed of blanks and control characters, except that an attitude record ("6")
// keeps the blanks at its start, which are part of its first fixed-width field.
std::optional<std::pair<QString, QString>> chartMessage(const StoredRow& row,
                                                        const QString& aircraft);

// Rows whose sub-code is exactly `subtopic`, as stored (a trailing blank makes another
// sub-code).
int countSubtopic(const StoredRows& rows, const QString& subtopic);

// What the progress bar of the preparation shows; either may be empty.
struct ChartProgress {
    // Made visible at position 0, with this maximum (the altitude series' Count).
    std::function<void(int maximum)> show;
    std::function<void()> hide;
    // Asked after each decoded row: true ends the preparation there (the program is
    // closing); the series keep what was decoded so far.
    std::function<bool()> stopped;
};

// Fills the decoder's seven series from `rows`: empties them, sets the Counts of the
// speed and altitude series (rows of sub-code "7") and of the pitch and acceleration
// series (rows of "6"), shows the progress at 0, decodes every row that is not passed
// over with the row's date-time as the record time, and hides the progress. The run
// mode must already be chart mode.
void prepareChartSeries(TelemetryDecoder& decoder, TelemetryView& view, const StoredRows& rows,
                        const QString& aircraft, const ChartProgress& progress = {});

}  // namespace orvane
