/*
 * Holds the replay helpers that need no window: the speed-bar delay table, the forward and rewind
 * record jumps, and playStoredRow. playStoredRow writes one stored row's date and time into the
 * grid and the state's clocks, runs the row's payload through the decoder, and then replays the
 * row's box link flag. replayBoxLink is the decoder member that sets the link state, the signal
 * gauge and the map icon for that flag.
 */
#include "Replay.h"

#include <algorithm>

#include "Numbers.h"
#include "TelemetryDecoder.h"
#include "UnixTime.h"

namespace orvane {

int delayForSpeed(int position) {
    int base = 500;
    if (position < 5)
        base = 500 + (5 - position) * 100;
    else if (position > 5)
        base = 500 - (position - 5) * 125;
    // Position 6 gives a base of 375 and half of that is 187.5, which rounds to the even 188.
    return roundHalfEven(base / 2.0);
}

namespace {

int movedRecord(int current, double factor, int rowCount) {
    // With no rows there is no range for std::clamp to keep, so 0 is returned instead.
    if (rowCount <= 0) return 0;
    const int target = roundHalfEven(double(current) * factor);
    // Forward from record 10 of 12 gives 13, which is clamped to 12. Forward from record 1 rounds
    // 1.3 back to 1, so it stays put.
    return std::clamp(target, 1, rowCount);
}

}  // namespace

int forwardRecord(int current, int rowCount) {
    return movedRecord(current, 1.3, rowCount);
}

int rewindRecord(int current, int rowCount) {
    return movedRecord(current, 0.7, rowCount);
}

void playStoredRow(TelemetryDecoder& decoder, TelemetryView& view, const QString& aircraft,
                   const StoredRow& row) {
    TelemetryState& state = decoder.state();
    const QDateTime& t = row.time;
    view.setCell(GridColumn::FirstValue, GridRow::Timestamp,
                 localeDateText(t.date(), decoder.locale()));
    view.setCell(GridColumn::SecondValue, GridRow::Timestamp,
                 localeTimeText(t.time(), decoder.locale()));
    state.recordTime = t;
    // The clock of landing detection, straight from the row's date and time; a
    // row without a date-time leaves it as it was.
    if (t.isValid())
        state.boxTime =
            static_cast<int32_t>(static_cast<uint32_t>(secondsFrom1970(t.date(), t.time())));
    if (row.isDecodable()) decoder.decode(row.topic(aircraft), row.replayPayload());
    decoder.replayBoxLink(row.boxLinked());
}

void TelemetryDecoder::replayBoxLink(bool linked) {
    state_.boxConnected = linked;
    // A row that was not linked sets the signal gauge to CSQ 0, which signalStrength sends as -113
    // dBm.
    if (!linked) signalStrength(u"0");
    state_.mapFlagText = linked ? QStringLiteral("1") : QStringLiteral("0");
    view_.callPage(Page::Map,
                   QStringLiteral("change_color_icon(") + state_.mapFlagText + QChar(')'));
}

}  // namespace orvane
