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

#include "GridCells.h"
#include "TelemetryState.h"

namespace orvane {

// A value cell whose text colour follows an alarm flag.
struct AlarmBoundCell {
    GridColumn column;
    GridRow row;
    AlarmFlag flag;
};

// The alarm-bound cells. The temperature value shows its alarm too, although no
// alarm text is written for it.
inline constexpr AlarmBoundCell kAlarmBoundCells[] = {
    {GridColumn::FirstValue, GridRow::Attitude, AlarmFlag::PitchAlarm},
    {GridColumn::SecondValue, GridRow::Attitude, AlarmFlag::RollAlarm},
    {GridColumn::FirstValue, GridRow::Acceleration, AlarmFlag::GtotAlarm},
    {GridColumn::SecondValue, GridRow::Acceleration, AlarmFlag::GtotAlarm},
    {GridColumn::ThirdValue, GridRow::Acceleration, AlarmFlag::GtotAlarm},
    {GridColumn::FirstValue, GridRow::TotalAcceleration, AlarmFlag::GtotAlarm},
    {GridColumn::FirstValue, GridRow::GroundSpeed, AlarmFlag::IasAlarm},
    {GridColumn::SecondValue, GridRow::Altitude, AlarmFlag::AltitudeAlarm},
    {GridColumn::FirstValue, GridRow::Height, AlarmFlag::HeightAlarm},
    {GridColumn::FirstValue, GridRow::VerticalSpeed, AlarmFlag::VsiAlarm},
    {GridColumn::FirstValue, GridRow::Temperature, AlarmFlag::TintAlarm},
    {GridColumn::FirstValue, GridRow::Power, AlarmFlag::VccAlarm},
    {GridColumn::SecondValue, GridRow::Power, AlarmFlag::IccAlarm},
};

class TelemetryCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TelemetryCellPainter(const TelemetryState* state, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), state_(state) {}

    void setState(const TelemetryState* state) { state_ = state; }

    // The flag that colours value cell (column, row), if any.
    static std::optional<AlarmFlag> alarmFlagForCell(GridColumn column, GridRow row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    void paintFixedCell(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const;

    const TelemetryState* state_;
};

}  // namespace orvane
