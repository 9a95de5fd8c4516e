/*
 * Builds a window that lets the operator pick a time interval of an aircraft's recorded messages
 * in one of three ways. From eTL: a page date lists the day's pages, a double-click on a page
 * lists its flight-log entries, and a double-click on an entry opens the messages between that
 * page's open and close times. From flight history: the operator sets UTC limits and presses the
 * action button, which extends the end by 5 seconds and opens the messages. "Search by flight"
 * runs the attached FlightSearchDialog, and a flight it hands back goes through takeFlight into
 * the same action. Each success sets flightChosen_ and intervalStart_/intervalEnd_ and accepts,
 * which ends the exec in chooseFlight. Each non-spontaneous show resets the pickers, the lists and
 * the mode.
 */
#include "FlightSelectionDialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogParts.h"
#include "ErrorDisplay.h"
#include "FlightSearchDialog.h"
#include "RecordGrid.h"
#include "SecondsTimeEdit.h"

namespace orvane {

namespace {

// The looks of the flights list: record numbers in bold navy fixed-pitch text, the
// flight number red once the engine no longer runs and blue otherwise, engine start
// green and engine stop red, the multi-pilot flag as a check box, "R"/"P" centred
// in bold larger text.
void styleEntryCell(QTableWidgetItem& item, const Query& q, const QString& field) {
    // The font is copied from the item first, so the ROT_OR_PAX_X branch enlarges the grid's own
    // font.
    QFont font = item.font();
    if (field.isEmpty()) {
        // The empty field name is the numbering column, which takes the system fixed-pitch font.
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setBold(true);
        item.setFont(font);
        item.setForeground(QColor(0, 0, 128));
        item.setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (field == QLatin1String("FLIGHT_NUMBER_X")) {
        const QVariant running = q.field(QStringLiteral("IS_ENGINE_RUNNING"));
        // A NULL engine state counts as running and shows blue; only a stored 0 turns the number
        // red.
        const bool stopped = !running.isNull() && running.toInt() == 0;
        item.setForeground(stopped ? QColor(Qt::red) : QColor(Qt::blue));
    } else if (field == QLatin1String("MPSN_X")) {
        // Shown as a check box; the filter still matches the stored "S" or "N".
        item.setData(Qt::CheckStateRole,
                     item.text() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
        item.setData(RecordGrid::FilterTextRole, item.text());
        item.setText(QString());
    } else if (field == QLatin1String("DATETIME_ENGINE_START_X")) {
        item.setForeground(QColor(0, 128, 0));
    } else if (field == QLatin1String("DATETIME_ENGINE_STOP_X")) {
        item.setForeground(QColor(Qt::red));
    } else if (field == QLatin1String("ROT_OR_PAX_X")) {
        font.setBold(true);
        // Scaling by 1.4 turns a 10-point font into 14 points.
        font.setPointSizeF(font.pointSizeF() * 1.4);
        item.setFont(font);
        item.setTextAlignment(Qt::AlignCenter);
    }
}

// This styler is for the pages grid: the open flag shows in magenta. The query is not read.
void stylePageCell(QTableWidgetItem& item, const Query&, const QString& field) {
    if (field == QLatin1String("IS_OPEN")) item.setForeground(QColor(Qt::magenta));
}

}  // namespace

FlightSelectionDialog::FlightSelectionDialog(Database& userDatabase,
                                             std::function<QString()> aircraftText, QWidget* parent)
    : QDialog(parent), aircraftText_(std::move(aircraftText)), queries_(userDatabase) {
    setObjectName(QStringLiteral("flightSelectionDialog"));
    setModal(true);
    buildLayout();
    resize(1174, 692);
}

FlightSelectionDialog::~FlightSelectionDialog() {
    // Hiding the window on its way out takes the focus from a date picker, whose
    // "editing finished" must not reach this half-destroyed window.
    startDateEdit_->disconnect(this);
    pageDateEdit_->disconnect(this);
}

void FlightSelectionDialog::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    // Tight margins keep the whole window within 1174 x 692 in the program's style.
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto* parameters = new QGroupBox(QStringLiteral("Flight Selection Parameters"), this);
    parameters->setObjectName(QStringLiteral("selectionParametersGroup"));
    auto* row = new QHBoxLayout(parameters);
    // Only the eTL group takes stretch, so the extra width of the window goes to the pages list.
    row->addWidget(buildSelectionType());
    row->addWidget(buildLimits());
    row->addWidget(buildEtl(), 1);
    layout->addWidget(parameters, 1);
    layout->addWidget(buildFlightsList());
}

QWidget* FlightSelectionDialog::buildSelectionType() {
    selectionTypeGroup_ = new QGroupBox(QStringLiteral("Type of Selection"), this);
    selectionTypeGroup_->setObjectName(QStringLiteral("selectionTypeGroup"));
    auto* box = new QVBoxLayout(selectionTypeGroup_);
    fromEtlRadio_ = new QRadioButton(QStringLiteral("From &eTL"), selectionTypeGroup_);
    fromEtlRadio_->setObjectName(QStringLiteral("fromEtlRadio"));
    fromHistoryRadio_ =
        new QRadioButton(QStringLiteral("&From flight history"), selectionTypeGroup_);
    fromHistoryRadio_->setObjectName(QStringLiteral("fromHistoryRadio"));
    box->addWidget(fromEtlRadio_);
    box->addWidget(fromHistoryRadio_);
    box->addStretch();
    // The ids 0 and 1 given here are the index onSelectionTypeClicked receives.
    selectionTypeButtons_ = new QButtonGroup(this);
    selectionTypeButtons_->addButton(fromEtlRadio_, 0);
    selectionTypeButtons_->addButton(fromHistoryRadio_, 1);
    connect(selectionTypeButtons_, &QButtonGroup::idClicked, this,
            &FlightSelectionDialog::onSelectionTypeClicked);
    return selectionTypeGroup_;
}

QWidget* FlightSelectionDialog::buildLimits() {
    limitGroup_ = new QGroupBox(QStringLiteral("Selection Liimit"), this);
    limitGroup_->setObjectName(QStringLiteral("limitGroup"));
    auto* grid = new QGridLayout(limitGroup_);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("Low Limit [UTC]"), limitGroup_), 0, 0, 1, 2);
    startDateEdit_ = datePicker(QStringLiteral("startDateEdit"), limitGroup_);
    startTimeEdit_ = new SecondsTimeEdit(limitGroup_);
    startTimeEdit_->setObjectName(QStringLiteral("startTimeEdit"));
    grid->addWidget(startDateEdit_, 1, 0);
    grid->addWidget(startTimeEdit_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("High Limit [UTC]"), limitGroup_), 2, 0, 1, 2);
    endDateEdit_ = datePicker(QStringLiteral("endDateEdit"), limitGroup_);
    endTimeEdit_ = new SecondsTimeEdit(limitGroup_);
    endTimeEdit_->setObjectName(QStringLiteral("endTimeEdit"));
    grid->addWidget(endDateEdit_, 3, 0);
    grid->addWidget(endTimeEdit_, 3, 1);
    // The button has no caption until setActionCaption is called.
    actionButton_ = plainButton(QString(), QStringLiteral("actionButton"), limitGroup_);
    searchByFlightButton_ = plainButton(QStringLiteral("&Search by flight"),
                                        QStringLiteral("searchByFlightButton"), limitGroup_);
    grid->addWidget(actionButton_, 4, 0, 1, 2);
    grid->addWidget(searchByFlightButton_, 5, 0, 1, 2);
    // The stretch row below the buttons keeps the pickers and buttons at the top of the group.
    grid->setRowStretch(6, 1);
    // Leaving the start date copies it to the end date; the end time is not touched.
    connect(startDateEdit_, &QDateEdit::editingFinished, this,
            &FlightSelectionDialog::onStartDateLeft);
    connect(actionButton_, &QPushButton::clicked, this, &FlightSelectionDialog::onActionClicked);
    connect(searchByFlightButton_, &QPushButton::clicked, this,
            &FlightSelectionDialog::onSearchByFlightClicked);
    return limitGroup_;
}

QWidget* FlightSelectionDialog::buildEtl() {
    etlGroup_ = new QGroupBox(QStringLiteral("Flight from eTL"), this);
    etlGroup_->setObjectName(QStringLiteral("etlGroup"));
    auto* box = new QVBoxLayout(etlGroup_);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Select Date of eTL Page"), etlGroup_));
    pageDateEdit_ = datePicker(QStringLiteral("pageDateEdit"), etlGroup_);
    dateRow->addWidget(pageDateEdit_);
    dateRow->addStretch();
    box->addLayout(dateRow);
    pageGrid_ = new RecordGrid(
        {{QStringLiteral("IS_OPEN"), QStringLiteral("Open")},
         {QStringLiteral("DATETIME_OPEN_PAGE"), QStringLiteral("Open Timestamp")},
         {QStringLiteral("DATETIME_CLOSE_PAGE"), QStringLiteral("Closing Timestamp")},
         {QStringLiteral("LOGIN_PAGE_OPEN"), QStringLiteral("Operation Login ")},
         {QStringLiteral("ETL_PAGE_ID"), QStringLiteral("eTL ID")}},
        etlGroup_);
    pageGrid_->setObjectName(QStringLiteral("pageGrid"));
    pageGrid_->setCellStyler(stylePageCell);
    box->addWidget(pageGrid_);
    // The list always holds the pages of the date shown: a day typed or picked in the
    // calendar lists at once, and leaving the date or Enter in it reads them again.
    connect(pageDateEdit_, &QDateEdit::dateChanged, this, &FlightSelectionDialog::onPageDateLeft);
    connect(pageDateEdit_, &QDateEdit::editingFinished, this,
            &FlightSelectionDialog::onPageDateLeft);
    connect(pageGrid_, &RecordGrid::recordActivated, this, &FlightSelectionDialog::onPageActivated);
    return etlGroup_;
}

QWidget* FlightSelectionDialog::buildFlightsList() {
    auto* group = new QGroupBox(QStringLiteral("Flights List  "), this);
    group->setObjectName(QStringLiteral("flightsGroup"));
    // The flights list keeps a fixed height, so extra window height goes to the parameters group,
    // which has stretch 1.
    group->setFixedHeight(409);
    auto* box = new QVBoxLayout(group);
    flightsGrid_ = new RecordGrid(
        {{QString(), QStringLiteral("#")},
         {QStringLiteral("FLIGHT_NUMBER_X"), QStringLiteral("Flight Number")},
         {QStringLiteral("FLIGHT_TYPE_X"), QStringLiteral("Flight Type")},
         {QStringLiteral("MPSN_X"), QStringLiteral("Multi Pilot")},
         {QStringLiteral("PILOTS_X"), QStringLiteral("Crew on Duty")},
         {QStringLiteral("DUTY_X"), QStringLiteral("Duty")},
         {QStringLiteral("DATETIME_ENGINE_START_X"), QStringLiteral("Engine Start")},
         {QStringLiteral("LOCATION_X"), QStringLiteral("Departure|Arrival")},
         {QStringLiteral("DATETIME_FLIGHT"), QStringLiteral("Takeoff | Landing")},
         {QStringLiteral("ELAPSED_X"), QStringLiteral("Stick to Stick  Block to Block")},
         {QStringLiteral("DATETIME_ENGINE_STOP_X"), QStringLiteral("Engine Stop")},
         {QStringLiteral("ROT_OR_PAX_X"), QStringLiteral("Rot.  Pax")},
         {QStringLiteral("NUM_ROT_OR_PAX"), QStringLiteral("# R/P")},
         {QStringLiteral("LANDINGS"), QStringLiteral("# Lndgs")},
         {QStringLiteral("PARAM_X"), QStringLiteral("Turbine Parameters | N1 N2 N3")},
         {QStringLiteral("INTERNAL_FLIGHT_NUMBER"), QStringLiteral("INTERNAL_FLIGHT_NUMBER")}},
        group);
    flightsGrid_->setObjectName(QStringLiteral("flightsGrid"));
    // Two text lines per row fit the chr(13)-joined fields of pageEntries.
    flightsGrid_->setLinesPerRow(2);
    flightsGrid_->setCellStyler(styleEntryCell);
    box->addWidget(flightsGrid_);
    auto* footer =
        new QLabel(QStringLiteral("   Right-click on the flight you want to modify"), group);
    box->addWidget(footer);
    connect(flightsGrid_, &RecordGrid::recordActivated, this,
            &FlightSelectionDialog::onEntryActivated);
    return group;
}

// The hand-over keeps this window's pointer, so a flight chosen in the search window goes through
// takeFlight here.
void FlightSelectionDialog::attachSearch(FlightSearchDialog& search) {
    search_ = &search;
    search.setFlightHandOver([this](const QDateTime& takeoff, const QDateTime& landing) {
        takeFlight(takeoff, landing);
    });
}

void FlightSelectionDialog::setActionCaption(const QString& caption) {
    actionButton_->setText(caption);
}

// exec blocks until accept or close. Afterwards, flightChosen_ and intervalStart_/intervalEnd_
// hold what onActionClicked or onEntryActivated set.
void FlightSelectionDialog::chooseFlight(const QString& windowTitle) {
    setWindowTitle(windowTitle);
    exec();
}

// This joins the picker values into "yyyy-MM-dd HH:mm:ss", the same form as sqlDateTimeText, with
// no milliseconds.
QString FlightSelectionDialog::pickersToDateTime(const QDate& date, const QTime& time) {
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           time.toString(QStringLiteral("HH:mm:ss"));
}

QDateTime FlightSelectionDialog::startLimit() const {
    // The picker values are read as UTC, matching the "[UTC]" labels and the times of the stored
    // messages.
    return QDateTime(startDateEdit_->date(), startTimeEdit_->timeOfDay(), Qt::UTC);
}

QDateTime FlightSelectionDialog::endLimit() const {
    return QDateTime(endDateEdit_->date(), endTimeEdit_->timeOfDay(), Qt::UTC);
}

// The date and time parts are taken as they are in the given date-times' own spec.
void FlightSelectionDialog::setLimits(const QDateTime& start, const QDateTime& end) {
    startDateEdit_->setDate(start.date());
    startTimeEdit_->setTimeOfDay(start.time());
    endDateEdit_->setDate(end.date());
    endTimeEdit_->setTimeOfDay(end.time());
}

void FlightSelectionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Window-system shows, such as restoring from minimized, keep the operator's choices; only
    // program-started shows reset.
    if (event->spontaneous()) return;
    // Every show starts afresh. The limits are UTC, as the messages are stored, so they
    // start from the UTC clock; the date of the eTL pages is today's on the local clock.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    startDateEdit_->setDate(now.date());
    endDateEdit_->setDate(now.date());
    startTimeEdit_->setTimeOfDay(now.time());
    endTimeEdit_->setTimeOfDay(now.time());
    {
        // The blocker stops dateChanged from running onPageDateLeft, so the pages list stays empty
        // until the operator picks or leaves a date.
        const QSignalBlocker quiet(pageDateEdit_);
        pageDateEdit_->setDate(QDate::currentDate());
    }
    // The lists of an earlier visit may belong to another aircraft: both start empty
    // and unfiltered, so a double-click can only take a page listed in this visit.
    queries_.pages().close();
    queries_.pageEntries().close();
    pageGrid_->clear();
    flightsGrid_->clear();
    pageGrid_->clearFilters();
    flightsGrid_->clearFilters();
    flightChosen_ = false;
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while both radios are cleared.
    selectionTypeButtons_->setExclusive(false);
    fromEtlRadio_->setChecked(false);
    fromHistoryRadio_->setChecked(false);
    selectionTypeButtons_->setExclusive(true);
    // Both groups stay disabled until a selection type is clicked.
    limitGroup_->setEnabled(false);
    etlGroup_->setEnabled(false);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void FlightSelectionDialog::onSelectionTypeClicked(int index) {
    // Any id other than 0 or 1 changes nothing.
    if (index == 0) {
        etlGroup_->setEnabled(true);
        limitGroup_->setEnabled(false);
    } else if (index == 1) {
        limitGroup_->setEnabled(true);
        etlGroup_->setEnabled(false);
    }
}

void FlightSelectionDialog::onStartDateLeft() {
    endDateEdit_->setDate(startDateEdit_->date());
}

void FlightSelectionDialog::onActionClicked() {
    guarded([this] {
        // flightChosen_ is set before the end limit moves or the query opens.
        flightChosen_ = true;
        // The end limit moves on by 5 seconds, into the next day when it must, and
        // no further than the last second a picker can show.
        const QDateTime last(endDateEdit_->maximumDate(), QTime(23, 59, 59), Qt::UTC);
        const QDateTime end = std::min(endLimit().addSecs(5), last);
        // The pickers are set to the moved end, so they show the interval that was actually
        // queried.
        endDateEdit_->setDate(end.date());
        endTimeEdit_->setTimeOfDay(end.time());
        queries_.messages().close();
        QCoreApplication::processEvents();
        // The start is read after the end moved, so only the end is extended.
        const QDateTime start = startLimit();
        queries_.openMessages(registration(), pickersToDateTime(start.date(), start.time()),
                              pickersToDateTime(end.date(), end.time()));
        // The interval is stored only after openMessages returns, so a failed open leaves the
        // earlier values.
        intervalStart_ = start;
        intervalEnd_ = end;
        // accept ends the exec in chooseFlight.
        accept();
    });
}

void FlightSelectionDialog::onSearchByFlightClicked() {
    // Without an attached search window, this only closes.
    if (search_) search_->exec();
    // A flight chosen there has already run the time-limit action.
    close();
}

// This is called from inside the search window's exec. The limits become take-off and landing, and
// the action then pushes the landing time on by 5 seconds.
void FlightSelectionDialog::takeFlight(const QDateTime& takeoff, const QDateTime& landing) {
    flightChosen_ = true;
    setLimits(takeoff, landing);
    // Pending events run so the pickers take the new limits before onActionClicked reads them.
    QCoreApplication::processEvents();
    onActionClicked();
}

// This runs on both dateChanged and editingFinished, so one date can be queried twice. The pages
// query is reopened each time.
void FlightSelectionDialog::onPageDateLeft() {
    guarded([this] {
        queries_.pages().close();
        queries_.openPages(registration(), pageDateEdit_->date());
    });
    // The grid is refilled outside guarded, from whatever state the pages query is in after the
    // attempt.
    pageGrid_->showRecords(queries_.pages());
}

void FlightSelectionDialog::onPageActivated() {
    Query& pages = queries_.pages();
    // A closed pages query or no selected page row means no entries are read.
    if (!pages.isOpen() || pageGrid_->currentRecord() < 0) return;
    guarded([&] {
        queries_.pageEntries().close();
        // The page id is read from the pages query's current row.
        queries_.openPageEntries(registration(),
                                 pages.field(QStringLiteral("ETL_PAGE_ID")).toInt());
    });
    flightsGrid_->showRecords(queries_.pageEntries());
}

// The interval comes from the selected page's open and close times; the activated entry row itself
// is not read.
void FlightSelectionDialog::onEntryActivated() {
    Query& pages = queries_.pages();
    if (!pages.isOpen() || pageGrid_->currentRecord() < 0) return;
    guarded([&] {
        const QDateTime open = pages.dateTimeField(QStringLiteral("DATETIME_OPEN_PAGE"));
        const QDateTime close = pages.dateTimeField(QStringLiteral("DATETIME_CLOSE_PAGE"));
        // An open or close time that cannot be read returns from the lambda: nothing is opened,
        // flightChosen_ keeps its value, and the window stays open.
        if (!open.isValid() || !close.isValid()) return;
        queries_.messages().close();
        // The page times are passed as text in their own time spec, the form openMessages binds
        // for the BETWEEN limits.
        queries_.openMessages(registration(), sqlDateTimeText(open), sqlDateTimeText(close));
        flightChosen_ = true;
        intervalStart_ = open;
        intervalEnd_ = close;
        accept();
    });
}

}  // namespace orvane
