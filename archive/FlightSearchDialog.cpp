/*
 * Builds a modal tool window that lists flights of the aircraft given by aircraftText_, either the
 * latest 50 or the latest 50 within the picked dates. shown_ points at whichever of the two
 * queries the grid last showed. Each non-spontaneous show centres the window, clears the grid
 * filters and loads the latest flights. A double-click reads take-off and landing from shown_,
 * passes them to handOver_ and closes the window. closeEvent closes both queries.
 */
#include "FlightSearchDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "ErrorDisplay.h"
#include "MessageBox.h"
#include "RecordGrid.h"

namespace orvane {

FlightSearchDialog::FlightSearchDialog(Database& userDatabase,
                                       std::function<QString()> aircraftText, QWidget* parent)
    : QDialog(parent), aircraftText_(std::move(aircraftText)), queries_(userDatabase) {
    setObjectName(QStringLiteral("flightSearchDialog"));
    setWindowTitle(QStringLiteral("Orvane - Search by flight"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Search by flight"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* dates = new QGroupBox(QStringLiteral("Select Flight Date"), this);
    dates->setObjectName(QStringLiteral("dateGroup"));
    auto* grid = new QGridLayout(dates);
    aircraftLabel_ = new QLabel(dates);
    aircraftLabel_->setObjectName(QStringLiteral("aircraftLabel"));
    grid->addWidget(aircraftLabel_, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("From"), dates), 1, 0);
    fromDateEdit_ = datePicker(QStringLiteral("fromDateEdit"), dates);
    grid->addWidget(fromDateEdit_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), dates), 1, 2);
    toDateEdit_ = datePicker(QStringLiteral("toDateEdit"), dates);
    grid->addWidget(toDateEdit_, 1, 3);
    searchButton_ = plainButton(QStringLiteral("&Search for given data range"),
                                QStringLiteral("searchButton"), dates);
    grid->addWidget(searchButton_, 1, 4);
    lastFlightsButton_ = plainButton(QStringLiteral("Show &last 50 flights"),
                                     QStringLiteral("lastFlightsButton"), dates);
    grid->addWidget(lastFlightsButton_, 1, 5);
    layout->addWidget(dates);

    listGroup_ = new QGroupBox(this);
    listGroup_->setObjectName(QStringLiteral("listGroup"));
    auto* box = new QVBoxLayout(listGroup_);
    // Each pair is a field name and its column header. The empty field name gives the numbering
    // column headed "#".
    flightsList_ =
        new RecordGrid({{QString(), QStringLiteral("#")},
                        {QStringLiteral("APT_TAKEOFF"), QStringLiteral("TAKE-OFF AIRPORT")},
                        {QStringLiteral("min_datetime"), QStringLiteral("TAKE-OFF TIMESTAMP")},
                        {QStringLiteral("APT_LANDING"), QStringLiteral("LANDING AIRPORT")},
                        {QStringLiteral("max_datetime"), QStringLiteral("LANDING TIMESTAMP")},
                        {QStringLiteral("FLIGHTIME_X"), QStringLiteral("DURATION [hh:mm]")}},
                       listGroup_);
    flightsList_->setObjectName(QStringLiteral("flightsList"));
    box->addWidget(flightsList_);
    layout->addWidget(listGroup_, 1);

    connect(searchButton_, &QPushButton::clicked, this, &FlightSearchDialog::onSearchClicked);
    connect(lastFlightsButton_, &QPushButton::clicked, this,
            &FlightSearchDialog::onLastFlightsClicked);
    connect(flightsList_, &RecordGrid::recordActivated, this,
            &FlightSearchDialog::onFlightActivated);
    resize(781, 487);
}

FlightSearchDialog::~FlightSearchDialog() = default;

QString FlightSearchDialog::listCaption() const {
    return listGroup_->title();
}

void FlightSearchDialog::setRange(const QDate& from, const QDate& to) {
    fromDateEdit_->setDate(from);
    toDateEdit_->setDate(to);
}

void FlightSearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows that come from the window system, such as restoring a minimized window, keep the
    // current list. Only shows the program starts reset it.
    if (event->spontaneous()) return;
    // Subtracting the window's own centre from the screen's centre gives the top-left point at
    // which the window sits centred.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // Every show lists the latest 50 flights, none of them filtered out.
    flightsList_->clearFilters();
    onLastFlightsClicked();
}

void FlightSearchDialog::closeEvent(QCloseEvent* event) {
    queries_.flightsInRange().close();
    queries_.lastFlights().close();
    QDialog::closeEvent(event);
}

void FlightSearchDialog::onLastFlightsClicked() {
    const QDate today = QDate::currentDate();
    setRange(today, today);
    aircraftLabel_->setText(registration());
    Query& last = queries_.lastFlights();
    // The query is closed and pending events are run before the database call.
    last.close();
    QCoreApplication::processEvents();
    // The title and shown_ change only after openLastFlights returns, so a failed open leaves both
    // as they were.
    guarded([&] {
        queries_.openLastFlights(registration());
        listGroup_->setTitle(QStringLiteral("Last 50 Flights List"));
        shown_ = &last;
    });
    // shown_ is null only until the first open succeeds; until then the grid is left alone.
    if (shown_) flightsList_->showRecords(*shown_);
}

void FlightSearchDialog::onSearchClicked() {
    Query& range = queries_.flightsInRange();
    range.close();
    QCoreApplication::processEvents();
    guarded([&] {
        queries_.openFlightsInRange(registration(), fromDateEdit_->date(), toDateEdit_->date());
        // A range with no flights shows a message and closes the query without changing shown_.
        if (range.recordCount() > 0) {
            shown_ = &range;
            // The caption names only the From date, in the system locale's short format.
            listGroup_->setTitle(
                QStringLiteral("Flights list for ") +
                QLocale::system().toString(fromDateEdit_->date(), QLocale::ShortFormat));
        } else {
            MessageBox::information(QStringLiteral("No flights available for the selected day."));
            range.close();
        }
    });
    // A list that showed an earlier range search is empty now; the latest flights stay.
    if (shown_) flightsList_->showRecords(*shown_);
}

void FlightSearchDialog::onFlightActivated() {
    // The hand-over needs a query that is still open and a selected row. After closeEvent, both
    // queries are closed, so a stale shown_ is refused here.
    if (!shown_ || !shown_->isOpen() || flightsList_->currentRecord() < 0) return;
    const QDateTime takeoff = shown_->dateTimeField(QStringLiteral("min_datetime"));
    const QDateTime landing = shown_->dateTimeField(QStringLiteral("max_datetime"));
    // A take-off or landing that cannot be read as a date-time stops the hand-over, and the window
    // stays open.
    if (!takeoff.isValid() || !landing.isValid()) return;
    // The window closes even when no hand-over was set.
    if (handOver_) handOver_(takeoff, landing);
    close();
}

}  // namespace orvane
