// The flight search window on the demo archive: the latest 50 flights at every show,
// a range of take-off dates, an empty range, and the hand-over of a double-clicked flight to
// the selection window, which closes with it.

#include <QDateEdit>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ArchiveWorld.h"
#include "FlightSearchDialog.h"
#include "FlightSelectionDialog.h"
#include "RecordGrid.h"
#include "tests.h"

using namespace orvane;
using orvane::tests::archiveWorld;
using orvane::tests::ArchiveWorld;
using orvane::tests::BoxRecorder;

class FlightSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FlightSearchDialog> search_;
    QString aircraft_;

    // Runs `act` once the search window runs modally with its list filled.
    void whenListed(std::function<void()> act) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer, act] {
            if (!search_->isVisible() || list()->visibleRowCount() == 0) return;
            timer->deleteLater();
            timer->stop();
            act();
        });
        timer->start(20);
    }

    RecordGrid* list() { return search_->findChild<RecordGrid*>(QStringLiteral("flightsList")); }

    void searchRange(const QDate& from, const QDate& to) {
        search_->setRange(from, to);
        search_->findChild<QPushButton*>(QStringLiteral("searchButton"))->click();
    }

private slots:
    void init() {
        aircraft_ = QStringLiteral("I-ORVA");
        search_ = std::make_unique<FlightSearchDialog>(*archiveWorld().user,
                                                       [this] { return aircraft_; });
    }

    void cleanup() { search_.reset(); }

    void showListsTheLatestFifty() {
        search_->show();
        QCOMPARE(search_->listCaption(), QStringLiteral("Last 50 Flights List"));
        QCOMPARE(list()->visibleRowCount(), 50);
        QCOMPARE(list()->visibleText(49, QString()), QStringLiteral("50"));
        const QString newest = list()->visibleText(0, QStringLiteral("min_datetime"));
        for (int row = 1; row < 50; ++row)
            QVERIFY(list()->visibleText(row, QStringLiteral("min_datetime")) < newest);
        QCOMPARE(search_->findChild<QDateEdit*>(QStringLiteral("toDateEdit"))->date(),
                 QDate::currentDate());
    }

    void filterClearedAtEveryShow() {
        // A filter typed in one visit hides nothing in the next: every show lists the
        // latest 50.
        search_->show();
        list()->setFilter(QStringLiteral("APT_TAKEOFF"), QStringLiteral("nowhere"));
        QCOMPARE(list()->visibleRowCount(), 0);
        search_->close();
        search_->show();
        QCOMPARE(list()->filter(QStringLiteral("APT_TAKEOFF")), QString());
        QCOMPARE(list()->visibleRowCount(), 50);
    }

    void rangeIncludesItsToDate() {
        aircraft_ = QStringLiteral("I-TIME");
        search_->show();
        const QDate day = ArchiveWorld::kOverMidnightTakeoff.date();
        searchRange(day.addDays(-3), day);
        QCOMPARE(list()->visibleRowCount(), 1);
        QCOMPARE(list()->visibleText(0, QStringLiteral("FLIGHTIME_X")), QStringLiteral("1:35"));
        QCOMPARE(search_->listCaption(),
                 QStringLiteral("Flights list for ") +
                     QLocale::system().toString(day.addDays(-3), QLocale::ShortFormat));
    }

    void emptyRangeKeepsTheListAsItWas() {
        BoxRecorder boxes;
        aircraft_ = QStringLiteral("I-TIME");
        search_->show();
        // After the latest flights, the list stays as it was.
        searchRange(QDate(2020, 1, 2), QDate(2020, 1, 1));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Information);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("No flights available for the selected day."));
        QCOMPARE(list()->visibleRowCount(), 2);
        QCOMPARE(search_->listCaption(), QStringLiteral("Last 50 Flights List"));

        // After a range search, the list is empty and keeps that search's caption.
        const QDate day = ArchiveWorld::kLongTakeoff.date();
        searchRange(day, day);
        const QString caption = search_->listCaption();
        searchRange(QDate(2020, 1, 1), QDate(2020, 1, 5));
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(list()->visibleRowCount(), 0);
        QCOMPARE(search_->listCaption(), caption);

        search_->findChild<QPushButton*>(QStringLiteral("lastFlightsButton"))->click();
        QCOMPARE(list()->visibleRowCount(), 2);
    }

    void chosenFlightRunsTheSelection() {
        // A double-click hands the flight to the selection window, whose action runs;
        // both windows close and the selection holds the flight's messages.
        const ArchiveWorld& w = archiveWorld();
        FlightSelectionDialog selection(*w.user, [this] { return aircraft_; });
        selection.attachSearch(*search_);
        selection.show();
        bool clicked = false;
        whenListed([&] {
            QTableWidget* table = list()->table();
            // The recorded flight of the day before is the second newest (today's page
            // holds the newest).
            const QDateTime takeoff = w.flight.takeoff;
            for (int row = 0; row < list()->visibleRowCount(); ++row) {
                if (Query::toDateTime(list()->visibleText(row, QStringLiteral("min_datetime"))) ==
                    takeoff) {
                    list()->setCurrentVisibleRow(row);
                    emit table->cellDoubleClicked(row, 2);
                    clicked = true;
                }
            }
        });
        // Should the flight be missing, the window still ends.
        QTimer::singleShot(10000, search_.get(), [this] { search_->close(); });
        selection.onSearchByFlightClicked();
        QVERIFY(clicked);
        QVERIFY(!search_->isVisible());
        QVERIFY(!selection.isVisible());
        QVERIFY(selection.flightChosen());
        QCOMPARE(selection.intervalStart(), w.flight.takeoff);
        QCOMPARE(selection.intervalEnd(), w.flight.landing.addSecs(5));
        QCOMPARE(selection.selectedMessages().recordCount(),
                 archiveWorld().messageCount(QStringLiteral("I-ORVA"), w.flight.takeoff,
                                             w.flight.landing.addSecs(5)));
    }

    void closingWithoutAChoice() {
        FlightSelectionDialog selection(*archiveWorld().user, [this] { return aircraft_; });
        selection.attachSearch(*search_);
        selection.show();
        whenListed([this] { search_->close(); });
        selection.onSearchByFlightClicked();
        QVERIFY(!selection.isVisible());
        QVERIFY(!selection.flightChosen());
    }
};

ORVANE_REGISTER_TEST(FlightSearchTest)
#include "test_flight_search.moc"
