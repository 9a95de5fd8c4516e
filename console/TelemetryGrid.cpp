/*
 * The grid is a QTableWidget of fixed size, with one item made up front for every cell, so
 * setCellText and cellText find an item for every GridColumn/GridRow pair. Painting goes to
 * TelemetryCellPainter, which setState repoints. Both headers are hidden, so the mouse handlers
 * run their own column-resize drag in row 0. The press records the column in resizingColumn_, each
 * move sets that column's width, and the release ends the drag. focusInEvent and clearSelection
 * keep the grid without a current cell until the user picks one.
 */
#include "TelemetryGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "TelemetryCellPainter.h"

namespace orvane {

namespace {
// Column widths in pixels, by column index. applyFirstShowLayout applies them in place of the
// 66-pixel width set at construction.
constexpr int kFirstShowWidths[kGridColumnCount] = {130, 60, 60, 60, 100, 130};
// How close to a column edge the mouse must be to grab it, and the narrowest column.
constexpr int kEdgeGrip = 3;
// kMinColumnWidth is also the minimum section size of both headers, and a drag never makes a
// column narrower than it.
constexpr int kMinColumnWidth = 8;
}  // namespace

namespace {

QString rowLabel(GridRow row) {
    switch (row) {
        case GridRow::Headers:
            return QString();
        case GridRow::Timestamp:
            return QStringLiteral("UTC Timestamp");
        case GridRow::Attitude:
            return QStringLiteral("Pitch/Roll/Turn rate[Deg]");
        case GridRow::Acceleration:
            return QStringLiteral("G acc. x,y,z [G]");
        case GridRow::TotalAcceleration:
            return QStringLiteral("G acc. tot,min,max [G]");
        case GridRow::GroundSpeed:
            return QStringLiteral("GPS Ground Speed [Kts]");
        case GridRow::Altitude:
            return QStringLiteral("Baro / GPS Altitude [ft]");
        case GridRow::Height:
            return QStringLiteral("Height [ft]");
        case GridRow::VerticalSpeed:
            return QStringLiteral("VSI [ft/min]");
        case GridRow::BaroPressure:
            return QStringLiteral("Baro Pressure [mBar]");
        case GridRow::Temperature:
            return QStringLiteral("Temperature [\u00b0C]");
        case GridRow::CarbonMonoxide:
            return QStringLiteral("Carbon Monoxide [ppm]");
        case GridRow::Power:
            return QStringLiteral("Vcc [V] / I [mA]");
        case GridRow::TakeoffLanding:
            return QStringLiteral("Take-off / Landing");
    }
    return QString();
}

QString columnHeader(GridColumn column) {
    switch (column) {
        case GridColumn::LimitAlarm:
            return QStringLiteral("Aircraft Alarm");
        case GridColumn::EnvelopeAlarm:
            return QStringLiteral("Flight envelope Alarm");
        default:
            return QString();
    }
}

}  // namespace

// The label column is tested first, so the corner cell (Labels, Headers) gets rowLabel(Headers),
// which is empty.
QString TelemetryGrid::fixedText(GridColumn column, GridRow row) {
    if (column == GridColumn::Labels) return rowLabel(row);
    if (row == GridRow::Headers) return columnHeader(column);
    return QString();
}

TelemetryGrid::TelemetryGrid(const TelemetryState* state, QWidget* parent)
    : QTableWidget(kGridRowCount, kGridColumnCount, parent),
      painter_(new TelemetryCellPainter(state, this)) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(kMinColumnWidth);
    horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    verticalHeader()->setMinimumSectionSize(kMinColumnWidth);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < kGridColumnCount; ++c) setColumnWidth(c, kDefaultColumnWidth);
    for (int r = 0; r < kGridRowCount; ++r) setRowHeight(r, kDefaultRowHeight);

    setItemDelegate(painter_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Mouse tracking lets mouseMoveEvent see moves with no button held down. That is how the split
    // cursor appears over a column edge.
    viewport()->setMouseTracking(true);

    for (int r = 0; r < kGridRowCount; ++r) {
        for (int c = 0; c < kGridColumnCount; ++c) {
            auto* item = new QTableWidgetItem;
            const bool fixed =
                c == gridIndex(GridColumn::Labels) || r == gridIndex(GridRow::Headers);
            // Fixed cells are enabled but not selectable, so the single selection can only land on
            // a value cell.
            item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, item);
        }
    }
}

void TelemetryGrid::setState(const TelemetryState* state) {
    painter_->setState(state);
    viewport()->update();
}

void TelemetryGrid::setCellText(GridColumn column, GridRow row, const QString& text) {
    if (QTableWidgetItem* it = item(gridIndex(row), gridIndex(column))) it->setText(text);
}

QString TelemetryGrid::cellText(GridColumn column, GridRow row) const {
    const QTableWidgetItem* it = item(gridIndex(row), gridIndex(column));
    return it ? it->text() : QString();
}

void TelemetryGrid::applyFirstShowLayout() {
    for (int c = 0; c < kGridColumnCount; ++c) setColumnWidth(c, kFirstShowWidths[c]);
    for (GridRow r : kValueRows) setCellText(GridColumn::Labels, r, rowLabel(r));
    for (GridColumn c : {GridColumn::LimitAlarm, GridColumn::EnvelopeAlarm})
        setCellText(c, GridRow::Headers, columnHeader(c));
    clearSelection();
}

void TelemetryGrid::clearValues() {
    for (GridColumn c : kValueColumns)
        for (GridRow r : kValueRows) setCellText(c, r, QString());
}

void TelemetryGrid::clearSelection() {
    QTableWidget::clearSelection();
    // QTableWidget::clearSelection leaves the current index in place. Clearing it as well leaves
    // nothing current, matching what focusInEvent keeps.
    selectionModel()->clearCurrentIndex();
}

void TelemetryGrid::focusInEvent(QFocusEvent* event) {
    // Qt makes the first cell current when a view without one gains focus; the
    // grid keeps "no current cell" until the user picks one.
    const bool hadCurrent = currentIndex().isValid();
    QTableWidget::focusInEvent(event);
    if (!hadCurrent) selectionModel()->clearCurrentIndex();
}

int TelemetryGrid::columnEdgeAt(const QPoint& pos) const {
    // Only points inside row 0, at its present place in the viewport, can hit an edge. Once the
    // grid is scrolled so that row 0 is fully out of view, no point matches.
    const int top = rowViewportPosition(0);
    if (pos.y() < top || pos.y() >= top + rowHeight(0)) return -1;
    for (int c = 0; c < kGridColumnCount; ++c) {
        const int right = columnViewportPosition(c) + columnWidth(c);
        // Columns are tried left to right, and the first edge within 3 pixels wins. With column 0
        // spanning 0 to 130, x from 127 to 133 returns 0.
        if (qAbs(pos.x() - right) <= kEdgeGrip) return c;
    }
    return -1;
}

void TelemetryGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press on an edge starts the drag and is not passed on, so it neither selects a cell
        // nor moves the current one.
        const int column = columnEdgeAt(event->position().toPoint());
        if (column >= 0) {
            resizingColumn_ = column;
            event->accept();
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
}

void TelemetryGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (resizingColumn_ >= 0) {
        // The new width runs from the column's left edge to the pointer. A column starting at
        // x=130 with the pointer at x=180 becomes 50 pixels wide, and any pointer left of x=138
        // clamps the width to 8.
        const int width = pos.x() - columnViewportPosition(resizingColumn_);
        setColumnWidth(resizingColumn_, qMax(kMinColumnWidth, width));
        event->accept();
        return;
    }
    if (columnEdgeAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    QTableWidget::mouseMoveEvent(event);
}

void TelemetryGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release ends the drag. Releases of other buttons pass to the table while
    // the drag goes on.
    if (resizingColumn_ >= 0 && event->button() == Qt::LeftButton) {
        resizingColumn_ = -1;
        event->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

}  // namespace orvane
