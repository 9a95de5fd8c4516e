#pragma once
// The telemetry grid: 6 columns by 14 rows of text cells, addressed by
// (GridColumn, GridRow). The label column and the header row are the fixed cells;
// every other cell is a value cell. Cells are not
// editable and at most one value cell is selected at a time. Column widths can
// be changed by dragging a column's right edge in the header row.
//
// Cells start empty; `applyFirstShowLayout()` writes the labels and headers and
// sets the column widths the main window uses. Value cells are painted by
// TelemetryCellPainter, which colours the alarm-bound cells by the state's alarm
// flags at drawing time: after a flag changes, call `viewport()->update()`.

#include <QTableWidget>

#include "GridCells.h"
#include "TelemetryState.h"

namespace orvane {

class TelemetryCellPainter;

class TelemetryGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultColumnWidth = 66;
    static constexpr int kDefaultRowHeight = 32;

    explicit TelemetryGrid(const TelemetryState* state = nullptr, QWidget* parent = nullptr);

    // The state whose alarm flags colour the value cells (may be null: flags clear).
    void setState(const TelemetryState* state);

    // Text of cell (column, row).
    void setCellText(GridColumn column, GridRow row, const QString& text);
    QString cellText(GridColumn column, GridRow row) const;

    // Column widths 130, 60, 60, 60, 100, 130, the row labels and column headers,
    // then no selected cell.
    void applyFirstShowLayout();
    // Empties every value cell; labels and headers stay.
    void clearValues();
    // Leaves the grid with no selected and no current cell.
    void clearSelection();

    // The label or header text of a fixed cell, empty for the others.
    static QString fixedText(GridColumn column, GridRow row);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The column whose right edge lies under `pos` in the header row, or -1.
    int columnEdgeAt(const QPoint& pos) const;

    TelemetryCellPainter* painter_;
    int resizingColumn_ = -1;
};

}  // namespace orvane
