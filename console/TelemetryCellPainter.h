#pragma once
// Paints the cells of the telemetry grid.
//
// Fixed cells (column 0 and row 0) get the look of a header section. Value cells
// are filled white and their text drawn 2 pixels inside the cell, at its left and
// top, on one line, clipped: red in the alarm columns 4 and 5, black in columns 1
// to 3, except the alarm-bound cells, drawn red while their alarm flag is set and
// blue while it is clear. The flags are read from the state at drawing time.
// Selection and focus are never shown on value cells.

#include <QStyledItemDelegate>
#include <optional>

#include "TelemetryState.h"

namespace orvane {

class TelemetryCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TelemetryCellPainter(const TelemetryState* state, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), state_(state) {}

    void setState(const TelemetryState* state) { state_ = state; }

    // The flag that colours value cell (column, row), if any.
    static std::optional<AlarmFlag> alarmFlagForCell(int column, int row);
    // The text colour of value cell (column, row) under the given state (flags
    // taken as clear when `state` is null).
    static QColor textColour(int column, int row, const TelemetryState* state);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    void paintFixedCell(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const;

    const TelemetryState* state_;
};

}  // namespace orvane
