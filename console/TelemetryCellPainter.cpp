#include "TelemetryCellPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include "ConsoleColours.h"

namespace orvane {

namespace {
constexpr int kTextInset = 2;
}

std::optional<AlarmFlag> TelemetryCellPainter::alarmFlagForCell(int column, int row) {
    struct Bound {
        int column;
        int row;
        AlarmFlag flag;
    };
    static constexpr Bound kBound[] = {
        {1, 2, AlarmFlag::PitchAlarm},  {2, 2, AlarmFlag::RollAlarm},
        {1, 3, AlarmFlag::GtotAlarm},   {2, 3, AlarmFlag::GtotAlarm},
        {3, 3, AlarmFlag::GtotAlarm},   {1, 4, AlarmFlag::GtotAlarm},
        {1, 5, AlarmFlag::IasAlarm},    {2, 6, AlarmFlag::AltitudeAlarm},
        {1, 7, AlarmFlag::HeightAlarm}, {1, 8, AlarmFlag::VsiAlarm},
        {1, 10, AlarmFlag::TintAlarm},  {1, 12, AlarmFlag::VccAlarm},
        {2, 12, AlarmFlag::IccAlarm},
    };
    for (const Bound& b : kBound)
        if (b.column == column && b.row == row) return b.flag;
    return std::nullopt;
}

QColor TelemetryCellPainter::textColour(int column, int row, const TelemetryState* state) {
    if (const auto flag = alarmFlagForCell(column, row)) {
        const bool set = state && state->isSet(*flag);
        return consoleColour(set ? PanelColour::Red : PanelColour::Blue);
    }
    return consoleColour(column >= 4 ? PanelColour::Red : PanelColour::Black);
}

void TelemetryCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const int column = index.column();
    const int row = index.row();
    if (column == 0 || row == 0) {
        paintFixedCell(painter, option, index);
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    const QRect textRect = option.rect.adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset);
    if (!text.isEmpty() && textRect.isValid()) {
        painter->setClipRect(textRect, Qt::IntersectClip);
        painter->setFont(option.font);
        painter->setPen(textColour(column, row, state_));
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    painter->restore();
}

void TelemetryCellPainter::paintFixedCell(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionHeader header;
    if (widget) header.initFrom(widget);
    header.rect = option.rect;
    header.state = QStyle::State_Enabled | QStyle::State_Raised;
    header.orientation = index.row() == 0 ? Qt::Horizontal : Qt::Vertical;
    header.position = QStyleOptionHeader::Middle;
    header.section = index.row() == 0 ? index.column() : index.row();
    painter->save();
    style->drawControl(QStyle::CE_HeaderSection, &header, painter, widget);
    const QRect textRect = option.rect.adjusted(4, 0, -2, 0);
    painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::ButtonText));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

}  // namespace orvane
