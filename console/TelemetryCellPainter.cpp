/*
 * Cells are painted in one of two ways, chosen by position. Fixed cells go through the widget's
 * style as header sections carrying their label text. Value cells are filled and written by hand,
 * in the colour textColour picks. For an alarm-bound cell that colour is looked up in
 * kAlarmBoundCells and read from the state pointer on every paint, so a new flag or a new state
 * only shows after a repaint.
 */
#include "TelemetryCellPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include "ConsoleColours.h"

namespace orvane {

namespace {

// The inset applies on all four sides. A 60-pixel-wide cell leaves 56 pixels for text. A cell 4
// pixels wide or narrower leaves an invalid rectangle, so paint draws no text in it.
constexpr int kTextInset = 2;

// The text colour of value cell (column, row) under the given state (flags taken
// as clear when `state` is null).
QColor textColour(GridColumn column, GridRow row, const TelemetryState* state) {
    if (const auto flag = TelemetryCellPainter::alarmFlagForCell(column, row)) {
        const bool set = state && state->isSet(*flag);
        return consoleColour(set ? PanelColour::Red : PanelColour::Blue);
    }
    const bool alarmColumn =
        column == GridColumn::LimitAlarm || column == GridColumn::EnvelopeAlarm;
    return consoleColour(alarmColumn ? PanelColour::Red : PanelColour::Black);
}

}  // namespace

std::optional<AlarmFlag> TelemetryCellPainter::alarmFlagForCell(GridColumn column, GridRow row) {
    // This is a linear search over the thirteen entries, and the first match wins. GtotAlarm
    // appears for four different cells, so one flag can colour several cells at once.
    for (const AlarmBoundCell& cell : kAlarmBoundCells)
        if (cell.column == column && cell.row == row) return cell.flag;
    return std::nullopt;
}

void TelemetryCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto column = static_cast<GridColumn>(index.column());
    const auto row = static_cast<GridRow>(index.row());
    if (column == GridColumn::Labels || row == GridRow::Headers) {
        paintFixedCell(painter, option, index);
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    // The white fill covers the whole cell and nothing marks selection or focus, so a selected
    // value cell looks like any other. An empty text still gets the fill, which wipes what was
    // drawn there before.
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
    const bool headerRow = index.row() == gridIndex(GridRow::Headers);
    header.orientation = headerRow ? Qt::Horizontal : Qt::Vertical;
    header.position = QStyleOptionHeader::Middle;
    // A header-row cell is described as a horizontal section numbered by its column, and a label
    // cell as a vertical section numbered by its row.
    header.section = headerRow ? index.column() : index.row();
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
