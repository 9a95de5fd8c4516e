#pragma once
// Where each quantity sits in the telemetry grid of 6 columns by 14 rows,
// addressed (column, row) from 0. Column 0 holds the row labels and row 0 the
// column headers; columns 1 to 3 hold a row's values, column 4 the aircraft-limit
// alarm text of the row's quantity and column 5 its flight-envelope alarm text.

namespace orvane {

enum class GridColumn {
    Labels = 0,
    FirstValue = 1,
    SecondValue = 2,
    ThirdValue = 3,
    LimitAlarm = 4,     // "Aircraft Alarm"
    EnvelopeAlarm = 5,  // "Flight envelope Alarm"
};

// Each row with the values its columns 1 to 3 hold.
enum class GridRow {
    Headers = 0,
    Timestamp = 1,          // box date, box time
    Attitude = 2,           // pitch, roll, turn rate
    Acceleration = 3,       // x, y, z
    TotalAcceleration = 4,  // total, its minimum, its maximum
    GroundSpeed = 5,        // GPS ground speed
    Altitude = 6,           // barometric altitude, GPS altitude
    Height = 7,             // height above ground
    VerticalSpeed = 8,
    BaroPressure = 9,
    Temperature = 10,
    CarbonMonoxide = 11,
    Power = 12,           // supply voltage, current
    TakeoffLanding = 13,  // "TAKE-OFF" or "LANDING"
};

constexpr int kGridColumnCount = 6;
constexpr int kGridRowCount = 14;

constexpr int gridIndex(GridColumn column) {
    return static_cast<int>(column);
}
constexpr int gridIndex(GridRow row) {
    return static_cast<int>(row);
}

// The value columns and rows (all but the labels and headers), in order, for
// code that walks every value cell.
inline constexpr GridColumn kValueColumns[] = {GridColumn::FirstValue, GridColumn::SecondValue,
                                               GridColumn::ThirdValue, GridColumn::LimitAlarm,
                                               GridColumn::EnvelopeAlarm};
inline constexpr GridRow kValueRows[] = {GridRow::Timestamp,      GridRow::Attitude,
                                         GridRow::Acceleration,   GridRow::TotalAcceleration,
                                         GridRow::GroundSpeed,    GridRow::Altitude,
                                         GridRow::Height,         GridRow::VerticalSpeed,
                                         GridRow::BaroPressure,   GridRow::Temperature,
                                         GridRow::CarbonMonoxide, GridRow::Power,
                                         GridRow::TakeoffLanding};

}  // namespace orvane
