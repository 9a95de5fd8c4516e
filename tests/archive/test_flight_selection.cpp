// The flight selection window on the demo archive: the time limits with their
// seconds, the 5-second extension of the end and the UTC clock they start from, the
// eTL pages of a day with their entries and the page's interval, each visit starting
// with empty lists, the filter bar, and lists an operator can read.

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <ctime>

#include "ArchiveWorld.h"
#include "FlightSelectionDialog.h"
#include "RecordGrid.h"
#include "SecondsTimeEdit.h"
#include "tests.h"

using namespace orvane;
using orvane::tests::archiveWorld;
using orvane::tests::ArchiveWorld;

class FlightSelectionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FlightSelectionDialog> dialog_;
    QString aircraft_;

    template <typename T>
    T* child(const char* name) {
        T* w = dialog_->findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no child %s", name);
        return w;
    }

    RecordGrid* pages() { return child<RecordGrid>("pageGrid"); }
    RecordGrid* flights() { return child<RecordGrid>("flightsGrid"); }

    void listPagesOf(const QDate& day) {
        child<QRadioButton>("fromEtlRadio")->click();
        child<QDateEdit>("pageDateEdit")->setDate(day);
        emit child<QDateEdit>("pageDateEdit")->editingFinished();
    }

    void doubleClick(RecordGrid* grid, int row) {
        grid->setCurrentVisibleRow(row);
        QTableWidget* table = grid->table();
        emit table->cellDoubleClicked(table->currentRow(), 1);
    }

    static const demo::ArchivePage& pageOf(const QString& registration) {
        for (const demo::ArchivePage& p : archiveWorld().archive.pages)
            if (p.registration == registration && p.close.isValid()) return p;
        qFatal("no page");
    }

    // Whether the cell shows a tooltip when the pointer rests on it, and which.
    static QString tooltipOf(QTableWidget* table, int row, int col) {
        QToolTip::hideText();
        const QRect cell = table->visualRect(table->model()->index(row, col));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        table->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(table->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

private slots:
    void init() {
        aircraft_ = QStringLiteral("I-ORVA");
        dialog_ = std::make_unique<FlightSelectionDialog>(*archiveWorld().user,
                                                          [this] { return aircraft_; });
        dialog_->setActionCaption(QStringLiteral("Replay"));
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    }

    void cleanup() { dialog_.reset(); }

    void showStartsAfresh() {
        QVERIFY(!dialog_->flightChosen());
        QVERIFY(!child<QRadioButton>("fromEtlRadio")->isChecked());
        QVERIFY(!child<QRadioButton>("fromHistoryRadio")->isChecked());
        QVERIFY(!child<QGroupBox>("limitGroup")->isEnabled());
        QVERIFY(!child<QGroupBox>("etlGroup")->isEnabled());
        QCOMPARE(child<QPushButton>("actionButton")->text(), QStringLiteral("Replay"));
        // The pickers hold the seconds of the moment of the show.
        QVERIFY(qAbs(dialog_->endLimit().secsTo(QDateTime::currentDateTimeUtc())) < 5);

        child<QRadioButton>("fromHistoryRadio")->click();
        QVERIFY(child<QGroupBox>("limitGroup")->isEnabled());
        QVERIFY(!child<QGroupBox>("etlGroup")->isEnabled());
        child<QRadioButton>("fromEtlRadio")->click();
        QVERIFY(!child<QGroupBox>("limitGroup")->isEnabled());
        QVERIFY(child<QGroupBox>("etlGroup")->isEnabled());

        // Leaving the start date sets the end date to it, also from a later end date.
        child<QDateEdit>("endDateEdit")->setDate(QDate(2024, 9, 1));
        child<QDateEdit>("startDateEdit")->setDate(QDate(2024, 8, 3));
        emit child<QDateEdit>("startDateEdit")->editingFinished();
        QCOMPARE(child<QDateEdit>("endDateEdit")->date(), QDate(2024, 8, 3));
    }

    void timeLimitsWithTheirSeconds() {
        // The limits are inclusive to the second, and the end moves on by 5 seconds.
        const ArchiveWorld& w = archiveWorld();
        const QDateTime start = w.flight.messages.at(100).time;
        const QDateTime end = w.flight.messages.at(900).time.addSecs(-5);
        dialog_->setLimits(start, end);
        QCOMPARE(child<SecondsTimeEdit>("endTimeEdit")->text(), end.toString("HH:mm") + ":00");
        child<QRadioButton>("fromHistoryRadio")->click();
        child<QPushButton>("actionButton")->click();

        QVERIFY(dialog_->flightChosen());
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(dialog_->intervalStart(), start);
        QCOMPARE(dialog_->intervalEnd(), end.addSecs(5));
        Query& m = dialog_->selectedMessages();
        QVERIFY(m.isOpen());
        QCOMPARE(m.recordCount(),
                 archiveWorld().messageCount(QStringLiteral("I-ORVA"), start, end.addSecs(5)));
        QCOMPARE(m.dateTimeField(QStringLiteral("DATETIME_MESSAGE")), start);
        m.last();
        QCOMPARE(m.dateTimeField(QStringLiteral("DATETIME_MESSAGE")), end.addSecs(5));
    }

    void endAtTheCloseOfADayMovesToTheNext() {
        // 23:59:57 + 5 s is 00:00:02 of the next day, not of the same day.
        const QDateTime start = ArchiveWorld::kLateMessages;  // 23:59:50
        const QDateTime end = start.addSecs(7);               // 23:59:57
        aircraft_ = QStringLiteral("I-TIME");
        dialog_->setLimits(start, end);
        child<QRadioButton>("fromHistoryRadio")->click();
        child<QPushButton>("actionButton")->click();
        QCOMPARE(dialog_->intervalEnd(),
                 QDateTime(start.date().addDays(1), QTime(0, 0, 2), Qt::UTC));
        QCOMPARE(child<QDateEdit>("endDateEdit")->date(), start.date().addDays(1));
        QCOMPARE(dialog_->endLimit(), dialog_->intervalEnd());
        QCOMPARE(dialog_->selectedMessages().recordCount(), 13);  // 23:59:50 to 00:00:02
    }

    void endAtTheLastDayStaysInIt() {
        // The 5 seconds cannot carry the end past the last second of 9999.
        const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
        tests::BoxRecorder boxes;
        dialog_->setLimits(ArchiveWorld::kLateMessages, last.addSecs(-2));
        child<QRadioButton>("fromHistoryRadio")->click();
        child<QPushButton>("actionButton")->click();
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(dialog_->flightChosen());
        QCOMPARE(dialog_->intervalEnd(), last);
        QCOMPARE(dialog_->endLimit(), last);
        QCOMPARE(dialog_->selectedMessages().param(QStringLiteral("DATE_END")).toString(),
                 QStringLiteral("9999-12-31 23:59:59"));
        QCOMPARE(dialog_->selectedMessages().recordCount(),
                 archiveWorld().messageCount(QStringLiteral("I-ORVA"), ArchiveWorld::kLateMessages,
                                             last));
    }

    void limitsStartFromTheUtcClock() {
        // Far from UTC, the limits still start from the UTC clock: they are UTC.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "XST-5:30");
        tzset();
        dialog_->hide();
        dialog_->show();
        const QDateTime end = dialog_->endLimit();
        const QDateTime start = dialog_->startLimit();
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
        QVERIFY(qAbs(end.secsTo(QDateTime::currentDateTimeUtc())) < 5);
        QCOMPARE(start, end);
    }

    void closeBoxChoosesNothing() {
        dialog_->close();
        QVERIFY(!dialog_->flightChosen());
    }

    void etlPageGivesItsInterval() {
        const ArchiveWorld& w = archiveWorld();
        const demo::ArchivePage& page = w.pageOfRecording(0);
        listPagesOf(page.open.date());
        QCOMPARE(pages()->visibleRowCount(), 1);
        QCOMPARE(pages()->visibleText(0, QStringLiteral("ETL_PAGE_ID")), QString::number(page.id));

        doubleClick(pages(), 0);
        int entries = 0;
        for (const demo::ArchiveEntry& e : w.archive.entries) entries += e.pageId == page.id;
        QCOMPARE(flights()->visibleRowCount(), entries);
        QCOMPARE(flights()->visibleText(0, QString()), QStringLiteral("1"));

        // Whichever entry is double-clicked, the interval is the page's, not extended.
        doubleClick(flights(), entries - 1);
        QVERIFY(dialog_->flightChosen());
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(dialog_->intervalStart(), page.open);
        QCOMPARE(dialog_->intervalEnd(), page.close);
        QCOMPARE(dialog_->selectedMessages().recordCount(),
                 archiveWorld().messageCount(QStringLiteral("I-ORVA"), page.open, page.close));
        QVERIFY(dialog_->selectedMessages().recordCount() >=
                w.archive.recordings[0].messages.size());
    }

    void secondVisitForAnotherAircraft() {
        // A visit lists I-ORVA's page, filtered; the next, for I-ORVB, starts with
        // empty, unfiltered lists, so only I-ORVB's own page can give the interval.
        listPagesOf(pageOf(QStringLiteral("I-ORVA")).open.date());
        doubleClick(pages(), 0);
        QVERIFY(flights()->visibleRowCount() > 0);
        flights()->setFilter(QStringLiteral("PILOTS_X"), QStringLiteral("Rossi%"));
        pages()->setFilter(QStringLiteral("LOGIN_PAGE_OPEN"), QStringLiteral("nobody"));
        dialog_->close();

        aircraft_ = QStringLiteral("I-ORVB");
        dialog_->show();
        QCOMPARE(pages()->visibleRowCount(), 0);
        QCOMPARE(flights()->visibleRowCount(), 0);
        QCOMPARE(flights()->filter(QStringLiteral("PILOTS_X")), QString());
        QCOMPARE(pages()->filter(QStringLiteral("LOGIN_PAGE_OPEN")), QString());
        dialog_->onEntryActivated();
        QVERIFY(!dialog_->flightChosen());
        QVERIFY(dialog_->isVisible());

        const demo::ArchivePage& page = pageOf(QStringLiteral("I-ORVB"));
        listPagesOf(page.open.date());
        doubleClick(pages(), 0);
        QCOMPARE(flights()->visibleRowCount(), 1);  // its crew is not Rossi
        doubleClick(flights(), 0);
        QVERIFY(dialog_->flightChosen());
        QCOMPARE(dialog_->intervalStart(), page.open);
        QCOMPARE(dialog_->intervalEnd(), page.close);
        QCOMPARE(dialog_->selectedMessages().param(QStringLiteral("MARCHE")).toString(),
                 QStringLiteral("I-ORVB"));
    }

    void dayPickedInTheCalendarListsAtOnce() {
        // The calendar opens on the date shown; the day picked there is listed before
        // the date field is left.
        const demo::ArchivePage& page = archiveWorld().pageOfRecording(0);
        child<QRadioButton>("fromEtlRadio")->click();
        auto* date = child<QDateEdit>("pageDateEdit");
        date->setDate(page.open.date().addDays(1));
        date->setFocus();
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
        QCalendarWidget* calendar = date->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), page.open.date().addDays(1));
        auto* days = calendar->findChild<QAbstractItemView*>();
        QTest::keyClick(days, Qt::Key_Left);
        QTest::keyClick(days, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(date->date(), page.open.date());
        QCOMPARE(pages()->visibleRowCount(), 1);
        QCOMPARE(pages()->visibleText(0, QStringLiteral("ETL_PAGE_ID")), QString::number(page.id));
    }

    void emptyPageListDoesNothing() {
        listPagesOf(QDate(2001, 1, 1));
        QCOMPARE(pages()->visibleRowCount(), 0);
        dialog_->onPageActivated();
        QCOMPARE(flights()->visibleRowCount(), 0);
        dialog_->onEntryActivated();
        QVERIFY(!dialog_->flightChosen());
        QVERIFY(dialog_->isVisible());
    }

    void openPageHasNoInterval() {
        // A page still open has no close time: its entries list, but nothing is chosen.
        const demo::ArchivePage& page = archiveWorld().openPage();
        listPagesOf(page.open.date());
        QCOMPARE(pages()->visibleText(0, QStringLiteral("IS_OPEN")), QStringLiteral("S"));
        doubleClick(pages(), 0);
        QCOMPARE(flights()->visibleRowCount(), 2);
        doubleClick(flights(), 0);
        QVERIFY(!dialog_->flightChosen());
    }

    void flightsListLooks() {
        const demo::ArchivePage& page = archiveWorld().pageWithHotTurnaround();
        listPagesOf(page.open.date());
        doubleClick(pages(), 0);
        QTableWidget* table = flights()->table();
        bool sawRunning = false;
        bool sawStopped = false;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString start = table->item(row, 6)->text();
            const QColor number = table->item(row, 1)->foreground().color();
            const bool running = table->item(row, 10)->text().isEmpty();  // engine stop in 1900
            QCOMPARE(number, running ? QColor(Qt::blue) : QColor(Qt::red));
            sawRunning |= running;
            sawStopped |= !running;
            QVERIFY(table->item(row, 11)->text() == "R" || table->item(row, 11)->text() == "P");
            QCOMPARE(table->item(row, 3)->checkState(), Qt::Unchecked);  // I-ORVA: one pilot
            if (row + 1 < table->rowCount() && table->item(row + 1, 10)->text().isEmpty())
                QCOMPARE(start, QString());  // its predecessor left the engine running
        }
        QVERIFY(sawRunning && sawStopped);
        QVERIFY(table->item(0, 7)->text().contains('\n'));
        QCOMPARE(table->horizontalHeaderItem(7)->text(), QStringLiteral("Departure\nArrival"));
    }

    void databaseDownKeepsTheWindowOpen() {
        // Each failing query is shown in the error display; the window stays open.
        tests::BoxRecorder boxes;
        Database missing(QStringLiteral("missing-user"));
        ConnectionParams params;
        params.sqliteFolder = archiveWorld().dir.filePath(QStringLiteral("nowhere"));
        params.database = QStringLiteral("DB_GONE");
        missing.setParams(params);
        FlightSelectionDialog dialog(missing, [] { return QStringLiteral("I-ORVA"); });
        dialog.show();
        dialog.findChild<QRadioButton*>(QStringLiteral("fromHistoryRadio"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("actionButton"))->click();
        dialog.onPageDateLeft();
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("DB_GONE")));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.selectedMessages().isOpen());
    }

    void filterBar_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("rows");
        const QString crew = QStringLiteral("PILOTS_X");
        QTest::newRow("pattern") << crew << QStringLiteral("d'angelo%") << 1;
        QTest::newRow("inside") << crew << QStringLiteral("%Giulia") << 1;
        QTest::newRow("quote") << crew << QStringLiteral("x' OR '1'='1") << 0;
        QTest::newRow("one character") << crew << QStringLiteral("D_Angelo%") << 1;
        QTest::newRow("no wildcard") << crew << QStringLiteral("D'Angelo") << 0;
        // The multi-pilot check box matches its stored value.
        const QString multiPilot = QStringLiteral("MPSN_X");
        QTest::newRow("multi pilot S") << multiPilot << QStringLiteral("S") << 1;
        QTest::newRow("multi pilot s%") << multiPilot << QStringLiteral("s%") << 1;
        QTest::newRow("multi pilot N") << multiPilot << QStringLiteral("N") << 0;
    }

    void filterBar() {
        // The typed pattern filters the shown rows; it is never part of a query.
        QFETCH(QString, field);
        QFETCH(QString, pattern);
        QFETCH(int, rows);
        aircraft_ = QStringLiteral("I-ORVB");
        listPagesOf(pageOf(aircraft_).open.date());
        doubleClick(pages(), 0);
        QCOMPARE(flights()->visibleRowCount(), 1);
        QCOMPARE(flights()->table()->item(0, 3)->checkState(), Qt::Checked);  // multi-pilot
        flights()->setFilter(field, pattern);
        QCOMPARE(flights()->visibleRowCount(), rows);
        flights()->setFilter(field, QString());
        QCOMPARE(flights()->visibleRowCount(), 1);
    }

    void listsAnOperatorCanRead() {
        // Every column is as wide as its texts, so no cell is cut; the operator can
        // narrow a column, and a cell cut so shows its whole text as a tooltip.
        dialog_->resize(1174, 692);
        listPagesOf(archiveWorld().pageWithHotTurnaround().open.date());
        doubleClick(pages(), 0);
        QTableWidget* table = flights()->table();
        table->scrollToTop();
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(8), QHeaderView::Interactive);
        for (int col = 1; col < table->columnCount(); ++col) {
            table->scrollTo(table->model()->index(0, col));
            QCOMPARE(tooltipOf(table, 0, col), QString());
        }
        table->scrollToTop();
        table->horizontalScrollBar()->setValue(0);
        table->horizontalHeader()->resizeSection(4, 30);
        QCOMPARE(tooltipOf(table, 0, 4), table->item(0, 4)->text());
        // Titles wrap into two lines rather than being cut.
        QCOMPARE(table->horizontalHeaderItem(9)->text(),
                 QStringLiteral("Stick to Stick\nBlock to Block"));
    }

    void selectedRowKeepsItsColours() {
        // No row is selected when a list is shown; a selected flight number keeps its
        // colour on the selection, also on a page of one entry.
        aircraft_ = QStringLiteral("I-ORVB");
        listPagesOf(pageOf(aircraft_).open.date());
        doubleClick(pages(), 0);
        QCOMPARE(flights()->visibleRowCount(), 1);
        QTableWidget* table = flights()->table();
        QVERIFY(table->selectionModel()->selectedIndexes().isEmpty());
        table->selectRow(0);
        const QColor colour = table->item(0, 1)->foreground().color();
        const QImage shot = table->viewport()->grab().toImage();
        const QRect cell = table->visualRect(table->model()->index(0, 1));
        bool found = false;
        for (int y = cell.top(); y <= cell.bottom() && !found; ++y)
            for (int x = cell.left(); x <= cell.right() && !found; ++x)
                found = shot.pixelColor(x, y) == colour;
        QVERIFY(found);
    }
};

ORVANE_REGISTER_TEST(FlightSelectionTest)
#include "test_flight_selection.moc"
