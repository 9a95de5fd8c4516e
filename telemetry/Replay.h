#pragma once
// The replay of a recorded flight, the parts that need no window: the pace table
// of the speed bar, where forward and rewind move the rows, and what one played
// row does. The main window's replay loop and the trace tool share them.

#include <QString>

#include "StoredRow.h"

namespace orvane {

class TelemetryDecoder;
class TelemetryView;

enum class ReplayState { Pause, Play, Stop };

// Positions of the speed bar: 1 slowest, 9 fastest; 5 when a replay starts.
constexpr int kSlowestSpeed = 1;
constexpr int kFastestSpeed = 9;
constexpr int kStartSpeed = 5;

// The wait after each row, in milliseconds, for a position of the speed bar:
// half of 500 + (5 - p) x 100 below 5, of 500 at 5 and of 500 - (p - 5) x 125
// above, rounded half to even (1: 450 ... 5: 250, 6: 188, 8: 62, 9: 0).
int delayForSpeed(int position);

// The record (from 1) that forward and rewind move to from record `current` of
// `rowCount` rows: current x 1.3 or x 0.7, rounded half to even, kept within the
// first and the last row.
int forwardRecord(int current, int rowCount);
int rewindRecord(int current, int rowCount);

// Plays one stored row: the grid's date and time cells, the record time and the
// box clock from the row's date-time, the row's message through the decoder
// unless it is "NOT-VALID", then the box link flag (with the signal gauge at 0
// when the box was not linked) and the map's box icon.
void playStoredRow(TelemetryDecoder& decoder, TelemetryView& view, const QString& aircraft,
                   const StoredRow& row);

}  // namespace orvane
