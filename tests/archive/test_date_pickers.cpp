// Every date picker of the archive windows, in the program's own look: its calendar
// opens on a month of six week rows and shows each of them whole.

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>

#include "ArchiveWorld.h"
#include "FlightSearchDialog.h"
#include "FlightSelectionDialog.h"
#include "ProgramLook.h"
#include "tests.h"

using namespace orvane;
using orvane::tests::archiveWorld;

// Opens each archive date picker's calendar on December 2026 and checks that every cell of the day
// table lies inside both the view and the popup window.
class DatePickersTest : public QObject {
    Q_OBJECT

private slots:
    // Columns: which window, the radio button to click first (empty for the search window) and the
    // object name of the date edit.
    void wholeMonthShows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("picker");
        QTest::newRow("search from") << "search" << QString() << "fromDateEdit";
        QTest::newRow("search to") << "search" << QString() << "toDateEdit";
        QTest::newRow("limit start") << "selection"
                                     << "fromHistoryRadio"
                                     << "startDateEdit";
        QTest::newRow("limit end") << "selection"
                                   << "fromHistoryRadio"
                                   << "endDateEdit";
        QTest::newRow("eTL page date") << "selection"
                                       << "fromEtlRadio"
                                       << "pageDateEdit";
    }
    void wholeMonthShows() {
        QFETCH(QString, window);
        QFETCH(QString, radio);
        QFETCH(QString, picker);
        // Held until the test returns.
        const tests::ProgramLook look;
        const auto aircraft = [] { return archiveWorld().aircraft; };
        // Both dialogs are built, but only the one named in the row is shown.
        FlightSelectionDialog selection(*archiveWorld().user, aircraft);
        FlightSearchDialog search(*archiveWorld().user, aircraft);
        QWidget& shown = window == QLatin1String("search") ? static_cast<QWidget&>(search)
                                                           : static_cast<QWidget&>(selection);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        // On the selection window the radio button picks the mode in which the named date edit is
        // used; the test then requires it to be enabled.
        if (!radio.isEmpty()) shown.findChild<QRadioButton*>(radio)->click();
        auto* date = shown.findChild<QDateEdit*>(picker);
        QVERIFY(date && date->isEnabled());

        // December 2026 runs from a Tuesday to a Thursday: the calendar's sixth week row
        // holds days of January only.
        date->setDate(QDate(2026, 12, 17));
        date->setFocus();
        // A click 6 pixels from the right edge, on the drop-down button, opens the calendar popup.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
        QCalendarWidget* calendar = date->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        // The calendar's day table is its item view.
        auto* days = calendar->findChild<QAbstractItemView*>();
        QCOMPARE(days->model()->columnCount(), 7);  // the days alone, no week numbers
        const QRect inside = days->viewport()->rect();
        const QRect popup = calendar->window()->rect();
        // Each cell is checked in view coordinates and, mapped, in popup coordinates, so a cell
        // cut off by either the view or the popup fails.
        for (int row = 0; row < days->model()->rowCount(); ++row) {
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QRect cell = days->visualRect(days->model()->index(row, column));
                const QRect inPopup(days->viewport()->mapTo(calendar->window(), cell.topLeft()),
                                    cell.size());
                QVERIFY2(inside.contains(cell) && popup.contains(inPopup),
                         qPrintable(QStringLiteral("row %1 column %2 cut").arg(row).arg(column)));
            }
        }
        // Escape closes the popup, which the following check waits for.
        QTest::keyClick(days, Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
    }
};

ORVANE_REGISTER_TEST(DatePickersTest)
#include "test_date_pickers.moc"
