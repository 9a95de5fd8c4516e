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
    TelemetryGrid* grid_ = nullptr;

    // Picture of value cell (column, row) as the grid paints it now.
    Ink cellInk(int column, int row, QRgb colour = 0) {
        const QRect rect = grid_->visualItemRect(grid_->item(row, column));
        const QImage image = grid_->viewport()->grab().toImage();
        return inkIn(image, rect, colour);
    }

    void fillEveryValueCell() {
        for (int c = 1; c < TelemetryGrid::kColumns; ++c)
            for (int r = 1; r < TelemetryGrid::kRows; ++r) grid_->setCellText(c, r, "8888");
    }

private slots:
    void init() {
        state_ = TelemetryState();
        grid_ = new TelemetryGrid(&state_);
        useCrispFont(grid_);
        grid_->resize(900, 600);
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
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 14; ++r) QVERIFY(fresh.cellText(c, r).isEmpty());
        QCOMPARE(fresh.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(fresh.selectionMode(), QAbstractItemView::SingleSelection);
    }

    void firstShowLayout() {
        const int widths[] = {130, 60, 60, 60, 100, 130};
        for (int c = 0; c < 6; ++c) QCOMPARE(grid_->columnWidth(c), widths[c]);
        for (int r = 0; r < 14; ++r) QCOMPARE(grid_->rowHeight(r), 32);
        QCOMPARE(grid_->cellText(0, 1), QString("UTC Timestamp"));
        QCOMPARE(grid_->cellText(0, 10), QString::fromUtf8("Temperature [\u00b0C]"));
        QCOMPARE(grid_->cellText(0, 13), QString("Take-off / Landing"));
        QCOMPARE(grid_->cellText(4, 0), QString("Aircraft Alarm"));
        QCOMPARE(grid_->cellText(5, 0), QString("Flight envelope Alarm"));
        for (int c = 0; c < 4; ++c) QVERIFY(grid_->cellText(c, 0).isEmpty());
        QVERIFY(grid_->selectedItems().isEmpty());
        QCOMPARE(grid_->currentRow(), -1);
    }

    void alarmBoundCellsFollowTheirFlag_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("flag");
        const struct {
            int c, r;
            AlarmFlag f;
        } cells[] = {
            {1, 2, AlarmFlag::PitchAlarm},  {2, 2, AlarmFlag::RollAlarm},
            {1, 3, AlarmFlag::GtotAlarm},   {2, 3, AlarmFlag::GtotAlarm},
            {3, 3, AlarmFlag::GtotAlarm},   {1, 4, AlarmFlag::GtotAlarm},
            {1, 5, AlarmFlag::IasAlarm},    {2, 6, AlarmFlag::AltitudeAlarm},
            {1, 7, AlarmFlag::HeightAlarm}, {1, 8, AlarmFlag::VsiAlarm},
            {1, 10, AlarmFlag::TintAlarm},  {1, 12, AlarmFlag::VccAlarm},
            {2, 12, AlarmFlag::IccAlarm},
        };
        for (const auto& x : cells)
            QTest::addRow("(%d,%d) %s", x.c, x.r, alarmFlagName(x.f))
                << x.c << x.r << static_cast<int>(x.f);
    }
    void alarmBoundCellsFollowTheirFlag() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, flag);
        // Empty: nothing but white.
        QCOMPARE(cellInk(column, row).otherThan({kWhite}), 0);

        grid_->setCellText(column, row, "8888");
        Ink clear = cellInk(column, row);
        QVERIFY(clear.of(kBlue) > 0);
        QCOMPARE(clear.otherThan({kWhite, kBlue}), 0);

        // The painter reads the flag when it draws: no new text needed.
        state_.alarmFlags[flag] = -1;
        grid_->viewport()->update();
        Ink set = cellInk(column, row);
        QVERIFY(set.of(kRed) > 0);
        QCOMPARE(set.otherThan({kWhite, kRed}), 0);

        state_.alarmFlags[flag] = 0;
        QVERIFY(cellInk(column, row).of(kBlue) > 0);
    }

    void otherCellsIgnoreTheFlags() {
        fillEveryValueCell();
        for (int f = 0; f < kAlarmFlagCount; ++f) state_.alarmFlags[f] = -1;
        const QImage image = grid_->viewport()->grab().toImage();
        for (int c = 1; c < 6; ++c) {
            for (int r = 1; r < 14; ++r) {
                if (TelemetryCellPainter::alarmFlagForCell(c, r)) continue;
                const QRgb want = c >= 4 ? kRed : kBlack;
                const Ink ink = inkIn(image, grid_->visualItemRect(grid_->item(r, c)));
                QVERIFY2(ink.of(want) > 0, qPrintable(QString("cell %1,%2").arg(c).arg(r)));
                QVERIFY2(ink.otherThan({kWhite, want}) == 0,
                         qPrintable(QString("cell %1,%2").arg(c).arg(r)));
            }
        }
    }

    void textIsInsetLeftTopAndClipped() {
        grid_->setCellText(1, 9, "W");
        const QRect rect = grid_->visualItemRect(grid_->item(9, 1));
        const QImage image = grid_->viewport()->grab().toImage();
        // Nothing drawn in the 2-pixel border, the glyph in the upper half.
        QCOMPARE(inkIn(image, QRect(rect.left(), rect.top(), 2, rect.height())).of(kBlack), 0);
        QCOMPARE(inkIn(image, QRect(rect.left(), rect.top(), rect.width(), 2)).of(kBlack), 0);
        QVERIFY(inkIn(image, QRect(rect.left(), rect.top(), 20, rect.height() / 2)).of(kBlack) > 0);
        // A text longer than the cell stays inside it, 2 pixels short of the right edge.
        grid_->setCellText(1, 9, QString(40, QLatin1Char('W')));
        const QImage longImage = grid_->viewport()->grab().toImage();
        QCOMPARE(inkIn(longImage, QRect(rect.right() - 1, rect.top(), 2, rect.height())).of(kBlack),
                 0);
        const QRect nextCell = grid_->visualItemRect(grid_->item(9, 2));
        QCOMPARE(inkIn(longImage, nextCell).otherThan({kWhite}), 0);
    }

    void selectedCellStaysWhite() {
        grid_->setCellText(2, 9, "8888");
        grid_->setFocus();
        grid_->setCurrentCell(9, 2);
        QCOMPARE(grid_->selectedItems().size(), 1);
        const Ink ink = cellInk(2, 9);
        QVERIFY(ink.of(kBlack) > 0);
        QCOMPARE(ink.otherThan({kWhite, kBlack}), 0);
        // An empty selected cell is plain white.
        grid_->setCurrentCell(11, 3);
        QCOMPARE(cellInk(3, 11).otherThan({kWhite}), 0);
    }

    void clearGridKeepsLabelsAndHeaders() {
        fillEveryValueCell();
        for (int pass = 0; pass < 2; ++pass) {
            grid_->clearValues();
            int filled = 0;
            for (int c = 0; c < 6; ++c) {
                for (int r = 0; r < 14; ++r) {
                    QCOMPARE(grid_->cellText(c, r), TelemetryGrid::fixedText(c, r));
                    filled += grid_->cellText(c, r).isEmpty() ? 0 : 1;
                }
            }
            QCOMPARE(filled, 15);
        }
    }

    void clearSelectionLeavesNoCurrentCell() {
        grid_->setCurrentCell(2, 3);
        QCOMPARE(grid_->selectedItems().size(), 1);
        grid_->clearSelection();
        QVERIFY(grid_->selectedItems().isEmpty());
        QCOMPARE(grid_->currentRow(), -1);
        QCOMPARE(grid_->currentColumn(), -1);
        // Gaining focus does not make a cell current.
        grid_->clearFocus();
        grid_->setFocus(Qt::TabFocusReason);
        QCOMPARE(grid_->currentRow(), -1);
        // The next click selects again.
        const QRect rect = grid_->visualItemRect(grid_->item(5, 1));
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(grid_->currentRow(), 5);
        QCOMPARE(grid_->currentColumn(), 1);
    }

    void fixedCellsAreNotSelectable() {
        const QRect rect = grid_->visualItemRect(grid_->item(4, 0));
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(grid_->selectedItems().isEmpty());
    }

    void columnResizedByDraggingItsEdgeInTheHeaderRow() {
        QWidget* vp = grid_->viewport();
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
