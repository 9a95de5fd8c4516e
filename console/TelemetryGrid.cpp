#include "TelemetryGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "TelemetryCellPainter.h"

namespace orvane {

namespace {
constexpr int kFirstShowWidths[TelemetryGrid::kColumns] = {130, 60, 60, 60, 100, 130};
// How close to a column edge the mouse must be to grab it, and the narrowest column.
constexpr int kEdgeGrip = 3;
constexpr int kMinColumnWidth = 8;
}  // namespace

QString TelemetryGrid::fixedText(int column, int row) {
    if (column == 0) {
        static const char* const kLabels[kRows] = {
            "",
            "UTC Timestamp",
            "Pitch/Roll/Turn rate[Deg]",
            "G acc. x,y,z [G]",
            "G acc. tot,min,max [G]",
            "GPS Ground Speed [Kts]",
            "Baro / GPS Altitude [ft]",
            "Height [ft]",
            "VSI [ft/min]",
            "Baro Pressure [mBar]",
            "Temperature [\u00b0C]",
            "Carbon Monoxide [ppm]",
            "Vcc [V] / I [mA]",
            "Take-off / Landing",
        };
        return row >= 0 && row < kRows ? QString::fromUtf8(kLabels[row]) : QString();
    }
    if (row == 0) {
        if (column == 4) return QStringLiteral("Aircraft Alarm");
        if (column == 5) return QStringLiteral("Flight envelope Alarm");
    }
    return QString();
}

TelemetryGrid::TelemetryGrid(const TelemetryState* state, QWidget* parent)
    : QTableWidget(kRows, kColumns, parent), painter_(new TelemetryCellPainter(state, this)) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(kMinColumnWidth);
    horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    verticalHeader()->setMinimumSectionSize(kMinColumnWidth);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < kColumns; ++c) setColumnWidth(c, kDefaultColumnWidth);
    for (int r = 0; r < kRows; ++r) setRowHeight(r, kDefaultRowHeight);

    setItemDelegate(painter_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);

    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem;
            const bool fixed = c == 0 || r == 0;
            item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, item);
        }
    }
}

void TelemetryGrid::setState(const TelemetryState* state) {
    painter_->setState(state);
    viewport()->update();
}

void TelemetryGrid::setCellText(int column, int row, const QString& text) {
    if (QTableWidgetItem* it = item(row, column)) it->setText(text);
}

QString TelemetryGrid::cellText(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void TelemetryGrid::applyFirstShowLayout() {
    for (int c = 0; c < kColumns; ++c) setColumnWidth(c, kFirstShowWidths[c]);
    for (int r = 1; r < kRows; ++r) setCellText(0, r, fixedText(0, r));
    setCellText(4, 0, fixedText(4, 0));
    setCellText(5, 0, fixedText(5, 0));
    clearSelection();
}

void TelemetryGrid::clearValues() {
    for (int c = 1; c < kColumns; ++c)
        for (int r = 1; r < kRows; ++r) setCellText(c, r, QString());
}

void TelemetryGrid::clearSelection() {
    QTableWidget::clearSelection();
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
    const int top = rowViewportPosition(0);
    if (pos.y() < top || pos.y() >= top + rowHeight(0)) return -1;
    for (int c = 0; c < kColumns; ++c) {
        const int right = columnViewportPosition(c) + columnWidth(c);
        if (qAbs(pos.x() - right) <= kEdgeGrip) return c;
    }
    return -1;
}

void TelemetryGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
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
    if (resizingColumn_ >= 0 && event->button() == Qt::LeftButton) {
        resizingColumn_ = -1;
        event->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

}  // namespace orvane
