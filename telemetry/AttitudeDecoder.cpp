// The fixed-column attitude and acceleration record.
//
// Positions, counted from 1, without trimming: pitch 1-4 and roll 5-8 (whole
// numbers), acceleration y 9-13, x 14-18, z 19-23 (decimals) and turn rate 24-27.
// A short record leaves its last fields short or empty; anything after 27 is
// ignored. A field that does not read ends the record where it stands, keeping
// what was done before it; so does a total acceleration that overflows.

#include <cmath>

#include "Numbers.h"
#include "TelemetryDecoder.h"

namespace orvane {

namespace {

QString pageCall(const char* function, QStringView argument) {
    QString call = QLatin1String(function);
    call += QChar('(');
    call.append(argument);
    call += QChar(')');
    return call;
}

}  // namespace

void TelemetryDecoder::attitude(QStringView value) {
    const QStringView pitchField = value.mid(0, 4);
    const QStringView rollField = value.mid(4, 4);
    const QStringView yField = value.mid(8, 5);
    const QStringView xField = value.mid(13, 5);
    const QStringView zField = value.mid(18, 5);
    const QStringView turnField = value.mid(23, 4);
    const bool chart = charting();

    // Pitch, shown with its sign inverted everywhere.
    int32_t pitch = 0;
    if (!readWholeNumber(pitchField, &pitch)) return;
    pitch = -pitch;
    if (chart) {
        chartAppend(Series::Pitch, pitch);
    } else {
        const QString text = QString::number(pitch);
        checkAlarm(text, AlarmParameter::Pitch);
        view_.setCell(GridColumn::FirstValue, GridRow::Attitude, text);
        if (state_.isSet(AlarmFlag::PitchAlarm))
            view_.setCell(GridColumn::LimitAlarm, GridRow::Attitude,
                          text + QStringLiteral(" Pitch"));
        if (state_.isSet(AlarmFlag::EnvelopePitchAlarm))
            view_.setCell(GridColumn::EnvelopeAlarm, GridRow::Attitude,
                          text + QStringLiteral(" Pitch"));
        view_.callPage(Page::SixPack, pageCall("setPitch", text));
    }

    // Roll; its alarm texts share the pitch cells and replace them.
    int32_t roll = 0;
    if (!readWholeNumber(rollField, &roll)) return;
    if (chart) {
        chartAppend(Series::Roll, roll);
    } else {
        const QString text = QString::number(roll);
        checkAlarm(text, AlarmParameter::Roll);
        view_.setCell(GridColumn::SecondValue, GridRow::Attitude, text);
        if (state_.isSet(AlarmFlag::RollAlarm))
            view_.setCell(GridColumn::LimitAlarm, GridRow::Attitude,
                          text + QStringLiteral(" Roll"));
        if (state_.isSet(AlarmFlag::EnvelopeRollAlarm))
            view_.setCell(GridColumn::EnvelopeAlarm, GridRow::Attitude,
                          text + QStringLiteral(" Roll"));
        view_.callPage(Page::SixPack, pageCall("setRoll", text));
    }

    // Accelerations in G; the box writes "." whatever the console's locale.
    double x = 0, y = 0, z = 0;
    if (!readReceivedDecimal(xField, decimalPoint_, &x) ||
        !readReceivedDecimal(yField, decimalPoint_, &y) ||
        !readReceivedDecimal(zField, decimalPoint_, &z))
        return;
    const double total = std::sqrt((x * x + y * y) + z * z);
    // Components beyond about 1e154 G overflow the total: such a record is as
    // unreadable as a component that is no number, and must not leave an
    // infinite maximum for the rest of the run.
    if (!std::isfinite(total)) return;

    if (chart) {
        chartAppend(Series::GTot, total);
        return;
    }

    const QChar dp = decimalPoint_;

    struct Component {
        double value;
        AlarmParameter parameter;
        const char* suffix;
        GridColumn column;
    };
    const Component components[] = {
        {x, AlarmParameter::AccelerationX, " x", GridColumn::FirstValue},
        {y, AlarmParameter::AccelerationY, " y", GridColumn::SecondValue},
        {z, AlarmParameter::AccelerationZ, " z", GridColumn::ThirdValue}};
    QString texts[3];
    for (int i = 0; i < 3; ++i) {
        texts[i] = formatGeneral(components[i].value, dp);
        view_.setCell(components[i].column, GridRow::Acceleration, texts[i]);
    }
    // One alarm cell per column for the three components: the last one whose
    // check set the flag keeps its text there.
    for (int i = 0; i < 3; ++i) {
        const Component& c = components[i];
        checkAlarm(texts[i], c.parameter);
        const bool limit = state_.isSet(AlarmFlag::GtotAlarm);
        const bool envelope = state_.isSet(AlarmFlag::EnvelopeGAlarm);
        if (!limit && !envelope) continue;
        const QString alarm = formatOneDecimal(c.value, dp) + QLatin1String(c.suffix);
        if (limit) view_.setCell(GridColumn::LimitAlarm, GridRow::Acceleration, alarm);
        if (envelope) view_.setCell(GridColumn::EnvelopeAlarm, GridRow::Acceleration, alarm);
    }
    view_.callPage(Page::SixPack, pageCall("setSlip", xField));

    // Turn rate, read like the other received decimals and rounded halves to even.
    double turnRate = 0;
    int64_t turn = 0;
    if (!readReceivedDecimal(turnField, decimalPoint_, &turnRate) ||
        !roundHalfEven64(turnRate, &turn))
        return;
    view_.setCell(GridColumn::ThirdValue, GridRow::Attitude, QString::number(turn));
    view_.callPage(Page::SixPack, pageCall("setTurn", turnField));

    // Total acceleration and its extremes since the run started.
    if (total > state_.gTotMax) state_.gTotMax = total;
    if (!state_.gTotMin || total < *state_.gTotMin) state_.gTotMin = total;
    view_.setCell(GridColumn::SecondValue, GridRow::TotalAcceleration,
                  formatOneDecimal(*state_.gTotMin, dp));
    view_.setCell(GridColumn::ThirdValue, GridRow::TotalAcceleration,
                  formatOneDecimal(state_.gTotMax, dp));
    checkAlarm(formatGeneral(total, dp), AlarmParameter::GTotal);
    const QString totalText = formatOneDecimal(total, dp);
    view_.setCell(GridColumn::FirstValue, GridRow::TotalAcceleration, totalText);
    if (state_.isSet(AlarmFlag::GtotAlarm))
        view_.setCell(GridColumn::LimitAlarm, GridRow::TotalAcceleration, totalText);
    // The total has no envelope rule: this shows the z component's envelope result.
    if (state_.isSet(AlarmFlag::EnvelopeGAlarm))
        view_.setCell(GridColumn::EnvelopeAlarm, GridRow::TotalAcceleration, totalText);
}

}  // namespace orvane
