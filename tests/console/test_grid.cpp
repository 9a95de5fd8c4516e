/*
 * Checks how TelemetryGrid lays out and paints its cells by grabbing the viewport and counting
 * pixel colours with inkIn; the crisp font makes every text pixel exactly the pen colour, so any
 * other colour counts as a fault. init shows a 900 by 600 grid over a fresh TelemetryState with
 * the first-show layout applied, and the tests change text, state_.alarmFlags, focus and
 * selection, then grab again. Cells bound to an alarm flag must turn from blue to red as the flag
 * changes, while the other cells keep their fixed colour. Further tests cover text insets and
 * clipping, clearing, selection and resizing columns by dragging.
 */
#include <QHeaderView>
#include <QTest>

#include "TelemetryCellPainter.h"
#include "TelemetryGrid.h"
#include "ink.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

class GridTest : public QObject {
    Q_OBJECT

    TelemetryState state_;
    // Created in init and deleted in cleanup, once per test function.
    TelemetryGrid* grid_ = nullptr;

    QRect cellRect(GridColumn column, GridRow row) const {
        // Qt's item() takes the row first; gridIndex turns both enums into table indices.
        return grid_->visualItemRect(grid_->item(gridIndex(row), gridIndex(column)));
    }

    // Picture of value cell (column, row) as the grid paints it now.
    Ink cellInk(GridColumn column, GridRow row) {
        // grab repaints the viewport, so a flag changed just before is already in the picture.
        const QImage image = grid_->viewport()->grab().toImage();
        return inkIn(image, cellRect(column, row));
    }

    // Every value cell gets text, so each one has ink whose colour can be checked.
    void fillEveryValueCell() {
        for (GridColumn c : kValueColumns)
            for (GridRow r : kValueRows) grid_->setCellText(c, r, "8888");
    }

    // Calls `visit` for every cell of the grid, fixed cells included.
    template <typename Visit>
    static void forEveryCell(Visit visit) {
        // The casts rely on the enum values covering 0 to count - 1, fixed cells included.
        for (int c = 0; c < kGridColumnCount; ++c)
            for (int r = 0; r < kGridRowCount; ++r)
                visit(static_cast<GridColumn>(c), static_cast<GridRow>(r));
    }

private slots:
    void init() {
        state_ = TelemetryState();
        grid_ = new TelemetryGrid(&state_);
        // The font is set before the layout; antialiased edges would add blended colours that
        // otherThan would count.
        useCrispFont(grid_);
        grid_->resize(900, 600);
        // Without this call a grid keeps the defaults checked in createdWithDefaultsAndEmptyCells
        // (every column 66 wide).
        grid_->applyFirstShowLayout();
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_));
    }
    void cleanup() {
        delete grid_;
        grid_ = nullptr;
    }

    void createdWithDefaultsAndEmptyCells() {
        TelemetryGrid fresh;
        QCOMPARE(fresh.columnCount(), 6);
        QCOMPARE(fresh.rowCount(), 14);
        for (int c = 0; c < 6; ++c) QCOMPARE(fresh.columnWidth(c), 66);
        for (int r = 0; r < 14; ++r) QCOMPARE(fresh.rowHeight(r), 32);
        forEveryCell([&](GridColumn c, GridRow r) { QVERIFY(fresh.cellText(c, r).isEmpty()); });
        QCOMPARE(fresh.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(fresh.selectionMode(), QAbstractItemView::SingleSelection);
    }

    void firstShowLayout() {
        // The widths set by applyFirstShowLayout; row heights stay 32.
        const int widths[] = {130, 60, 60, 60, 100, 130};
        for (int c = 0; c < 6; ++c) QCOMPARE(grid_->columnWidth(c), widths[c]);
        for (int r = 0; r < 14; ++r) QCOMPARE(grid_->rowHeight(r), 32);
        QCOMPARE(grid_->cellText(GridColumn::Labels, GridRow::Timestamp), QString("UTC Timestamp"));
        QCOMPARE(grid_->cellText(GridColumn::Labels, GridRow::Temperature),
                 QString::fromUtf8("Temperature [\u00b0C]"));
        QCOMPARE(grid_->cellText(GridColumn::Labels, GridRow::TakeoffLanding),
                 QString("Take-off / Landing"));
        QCOMPARE(grid_->cellText(GridColumn::LimitAlarm, GridRow::Headers),
                 QString("Aircraft Alarm"));
        QCOMPARE(grid_->cellText(GridColumn::EnvelopeAlarm, GridRow::Headers),
                 QString("Flight envelope Alarm"));
        for (GridColumn c : {GridColumn::Labels, GridColumn::FirstValue, GridColumn::SecondValue,
                             GridColumn::ThirdValue})
            QVERIFY(grid_->cellText(c, GridRow::Headers).isEmpty());
        QVERIFY(grid_->selectedItems().isEmpty());
        QCOMPARE(grid_->currentRow(), -1);
    }

    void alarmBoundCellsFollowTheirFlag_data() {
        // One data row per entry of kAlarmBoundCells, named by its column, row and flag, so a
        // failure names the cell.
        QTest::addColumn<int>("bound");  // index into kAlarmBoundCells
        int i = 0;
        for (const AlarmBoundCell& cell : kAlarmBoundCells)
            QTest::addRow("(%d,%d) %s", gridIndex(cell.column), gridIndex(cell.row),
                          alarmFlagName(cell.flag))
                << i++;
    }
    void alarmBoundCellsFollowTheirFlag() {
        QFETCH(int, bound);
        const GridColumn column = kAlarmBoundCells[bound].column;
        const GridRow row = kAlarmBoundCells[bound].row;
        const int flag = static_cast<int>(kAlarmBoundCells[bound].flag);
        // Empty: nothing but white.
        QCOMPARE(cellInk(column, row).otherThan({kWhite}), 0);

        grid_->setCellText(column, row, "8888");
        Ink clear = cellInk(column, row);
        QVERIFY(clear.of(kBlue) > 0);
        QCOMPARE(clear.otherThan({kWhite, kBlue}), 0);

        // The painter reads the flag when it draws: no new text needed.
        state_.alarmFlags[flag] = true;
        grid_->viewport()->update();
        Ink set = cellInk(column, row);
        QVERIFY(set.of(kRed) > 0);
        QCOMPARE(set.otherThan({kWhite, kRed}), 0);

        state_.alarmFlags[flag] = false;
        QVERIFY(cellInk(column, row).of(kBlue) > 0);
    }

    void otherCellsIgnoreTheFlags() {
        fillEveryValueCell();
        // With every flag set, cells not bound to a flag keep their own colour: red in the two
        // alarm columns, black elsewhere.
        state_.alarmFlags.fill(true);
        const QImage image = grid_->viewport()->grab().toImage();
        for (GridColumn c : kValueColumns) {
            for (GridRow r : kValueRows) {
                // Bound cells are covered by alarmBoundCellsFollowTheirFlag.
                if (TelemetryCellPainter::alarmFlagForCell(c, r)) continue;
                const bool alarmColumn =
                    c == GridColumn::LimitAlarm || c == GridColumn::EnvelopeAlarm;
                const QRgb want = alarmColumn ? kRed : kBlack;
                const Ink ink = inkIn(image, cellRect(c, r));
                const QString where = QString("cell %1,%2").arg(gridIndex(c)).arg(gridIndex(r));
                QVERIFY2(ink.of(want) > 0, qPrintable(where));
                QVERIFY2(ink.otherThan({kWhite, want}) == 0, qPrintable(where));
            }
        }
    }

    void textIsInsetLeftTopAndClipped() {
        grid_->setCellText(GridColumn::FirstValue, GridRow::BaroPressure, "W");
        const QRect rect = cellRect(GridColumn::FirstValue, GridRow::BaroPressure);
        const QImage image = grid_->viewport()->grab().toImage();
        // Nothing drawn in the 2-pixel border, the glyph in the upper half.
        QCOMPARE(inkIn(image, QRect(rect.left(), rect.top(), 2, rect.height())).of(kBlack), 0);
        QCOMPARE(inkIn(image, QRect(rect.left(), rect.top(), rect.width(), 2)).of(kBlack), 0);
        // The glyph must appear within the first 20 pixels and the upper half of the cell.
        QVERIFY(inkIn(image, QRect(rect.left(), rect.top(), 20, rect.height() / 2)).of(kBlack) > 0);
        // A text longer than the cell stays inside it, 2 pixels short of the right edge.
        grid_->setCellText(GridColumn::FirstValue, GridRow::BaroPressure,
                           QString(40, QLatin1Char('W')));
        const QImage longImage = grid_->viewport()->grab().toImage();
        // The strip starts at rect.right() - 1 and is 2 wide, covering the last two pixel columns
        // of the cell.
        QCOMPARE(inkIn(longImage, QRect(rect.right() - 1, rect.top(), 2, rect.height())).of(kBlack),
                 0);
        const QRect nextCell = cellRect(GridColumn::SecondValue, GridRow::BaroPressure);
        // A fully white neighbour shows the 40 W's were clipped rather than drawn across the
        // border.
        QCOMPARE(inkIn(longImage, nextCell).otherThan({kWhite}), 0);
    }

    void selectedCellStaysWhite() {
        grid_->setCellText(GridColumn::SecondValue, GridRow::BaroPressure, "8888");
        grid_->setFocus();
        // setCurrentCell also takes the row first; the selected cell must still paint black text
        // on white.
        grid_->setCurrentCell(gridIndex(GridRow::BaroPressure), gridIndex(GridColumn::SecondValue));
        QCOMPARE(grid_->selectedItems().size(), 1);
        const Ink ink = cellInk(GridColumn::SecondValue, GridRow::BaroPressure);
        QVERIFY(ink.of(kBlack) > 0);
        QCOMPARE(ink.otherThan({kWhite, kBlack}), 0);
        // An empty selected cell is plain white.
        grid_->setCurrentCell(gridIndex(GridRow::CarbonMonoxide),
                              gridIndex(GridColumn::ThirdValue));
        QCOMPARE(cellInk(GridColumn::ThirdValue, GridRow::CarbonMonoxide).otherThan({kWhite}), 0);
    }

    void clearGridKeepsLabelsAndHeaders() {
        fillEveryValueCell();
        // A second pass shows that clearing an already cleared grid gives the same result.
        for (int pass = 0; pass < 2; ++pass) {
            grid_->clearValues();
            int filled = 0;
            forEveryCell([&](GridColumn c, GridRow r) {
                QCOMPARE(grid_->cellText(c, r), TelemetryGrid::fixedText(c, r));
                filled += grid_->cellText(c, r).isEmpty() ? 0 : 1;
            });
            // Exactly 15 cells carry fixed text (labels and headers); every value cell is empty.
            QCOMPARE(filled, 15);
        }
    }

    void clearSelectionLeavesNoCurrentCell() {
        grid_->setCurrentCell(gridIndex(GridRow::Attitude), gridIndex(GridColumn::ThirdValue));
        QCOMPARE(grid_->selectedItems().size(), 1);
        grid_->clearSelection();
        QVERIFY(grid_->selectedItems().isEmpty());
        QCOMPARE(grid_->currentRow(), -1);
        QCOMPARE(grid_->currentColumn(), -1);
        // Gaining focus does not make a cell current.
        grid_->clearFocus();
        // Tab focus is a case where a Qt item view can pick a current cell by itself; the grid
        // must keep none.
        grid_->setFocus(Qt::TabFocusReason);
        QCOMPARE(grid_->currentRow(), -1);
        // The next click selects again.
        const QRect rect = cellRect(GridColumn::FirstValue, GridRow::GroundSpeed);
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(grid_->currentRow(), gridIndex(GridRow::GroundSpeed));
        QCOMPARE(grid_->currentColumn(), gridIndex(GridColumn::FirstValue));
    }

    void fixedCellsAreNotSelectable() {
        const QRect rect = cellRect(GridColumn::Labels, GridRow::TotalAcceleration);
        // A click on a label cell selects nothing.
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(grid_->selectedItems().isEmpty());
    }

    void columnResizedByDraggingItsEdgeInTheHeaderRow() {
        QWidget* vp = grid_->viewport();
        // The right edge of column 1 in viewport coordinates, at mid-height of the header row;
        // dragging it 40 pixels takes the width from 60 to 100.
        const int edge = grid_->columnViewportPosition(1) + grid_->columnWidth(1);
        const int y = grid_->rowHeight(0) / 2;
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(vp, QPoint(edge + 40, y));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(edge + 40, y));
        QCOMPARE(grid_->columnWidth(1), 100);
        // The same drag over a value row selects instead of resizing.
        const int valueY = grid_->rowViewportPosition(2) + 5;
        const int edge2 = grid_->columnViewportPosition(2) + grid_->columnWidth(2);
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(edge2, valueY));
        QTest::mouseMove(vp, QPoint(edge2 + 40, valueY));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(edge2 + 40, valueY));
        QCOMPARE(grid_->columnWidth(2), 60);
    }
};

ORVANE_REGISTER_TEST(GridTest)
#include "test_grid.moc"
