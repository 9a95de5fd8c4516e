/*
 * Runs the alarm-limits dialog: a grid of the stored limit rows, an aircraft picker, eight limit
 * edits and Exit, Update and Insert buttons. Each non-spontaneous show reads the table into the
 * grid and resets the form. A double-click loads the grid's current row into the edits and
 * switches to editing; Update then writes them for the registration kept in selectedRegistration_.
 * Insert and Update check the texts with readLimits(), write inside a transaction, then reread the
 * grid and reset the form. guarded() turns a database failure into a message, which depends on
 * whether the write had already committed. Closing empties the grid so that the next show reads
 * fresh rows.
 */
#include "AlarmLimitsDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "DialogParts.h"
#include "ErrorDisplay.h"
#include "FieldWidth.h"
#include "FleetQueries.h"
#include "LimitText.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "Transaction.h"

namespace orvane {

namespace {

// One limit: its label text, the column name used as the statements' parameter name, and the
// object name of its edit.
struct LimitField {
    const char* label;
    const char* column;
    const char* editName;
};

// In the order of AlarmLimitsDialog::Limit: the first four make the first row of
// edits, the others the second; the grid shows them in this order after the
// registration.
constexpr LimitField kLimitFields[AlarmLimitsDialog::kLimitCount] = {
    {"G TOT min [G]", "GTOT_MIN", "gtotMinEdit"},
    {"G TOT max [G]", "GTOT_MAX", "gtotMaxEdit"},
    {"IAS max [knot]", "IAS_MAX", "iasMaxEdit"},
    {"VSI max [ft/min]", "VSI_MAX", "vsiMaxEdit"},
    {"PITCH max [\u00b0]", "PITCH_MAX", "pitchMaxEdit"},
    {"ROLL max [\u00b0]", "ROLL_MAX", "rollMaxEdit"},
    {"HEIGHT min [ft]", "HEIGHT_MIN", "heightMinEdit"},
    {"ALTITUDE max [ft]", "ALTITUDE_MAX", "altitudeMaxEdit"},
};

// One header title per grid column; buildLayout() puts all of them into the header, so their count
// must equal kGridColumns (the registration plus eight limits, nine).
const char* const kGridTitles[] = {"Registration", "G TOT min",  "G TOT max",
                                   "IAS max",      "VSI max",    "PITCH max",
                                   "ROLL max",     "HEIGHT min", "ALTITUDE max"};
constexpr int kGridColumns = AlarmLimitsDialog::kLimitCount + 1;

// resetForm() puts this title back after a double-click replaced it with the loaded registration.
const QString kNewRowTitle = QStringLiteral("Manage alarm parameters");

// A text parameter that is empty but never NULL: the drivers bind a null
// QString as NULL.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

}  // namespace

// The three queries are built once from the shared statements and reused for every read and write;
// resetForm() at the end puts the dialog into the new-row state before its first show.
AlarmLimitsDialog::AlarmLimitsDialog(Database& userDatabase, const QLocale& locale, QWidget* parent)
    : QDialog(parent),
      userDatabase_(userDatabase),
      locale_(locale),
      alarmQuery_(userDatabase, fleetsql::alarmLimitRows()),
      insertQuery_(userDatabase, fleetsql::insertAlarmLimits()),
      updateQuery_(userDatabase, fleetsql::updateAlarmLimits()) {
    setObjectName(QStringLiteral("alarmLimitsDialog"));
    setWindowTitle(QStringLiteral("Orvane - Manager alarm parameters"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setSizeGripEnabled(true);
    // A light blue window background; autoFillBackground is what makes the palette's Window colour
    // get painted.
    QPalette sky = palette();
    sky.setColor(QPalette::Window, QColor(166, 202, 240));
    setPalette(sky);
    setAutoFillBackground(true);
    buildLayout();
    // The parameters box has a fixed height and the grid has a stretch of 1, so any height the
    // user adds goes to the grid.
    resize(758, 687);
    resetForm();
}

void AlarmLimitsDialog::buildLayout() {
    titleLabel_ = dialogTitle(kNewRowTitle);

    alarmGrid_ = new QTableWidget(0, kGridColumns);
    alarmGrid_->setObjectName(QStringLiteral("alarmGrid"));
    QStringList titles;
    for (const char* title : kGridTitles) titles << QString::fromLatin1(title);
    alarmGrid_->setHorizontalHeaderLabels(titles);
    // Starting widths only: the Stretch mode set next shares the width among all the columns.
    for (int column = 0; column < kGridColumns; ++column) alarmGrid_->setColumnWidth(column, 77);
    // Columns share the width; a title that does not fit takes two lines.
    alarmGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The registration column fits its texts when the grid is read, up to the
    // width of a registration (refreshGrid()).
    alarmGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    alarmGrid_->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Tall enough for two lines of word-wrapped title, plus a margin.
    alarmGrid_->horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 8);
    alarmGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    alarmGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A read-only grid: a double-click opens no editor, so eventFilter() can use it to load the
    // row.
    alarmGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The viewport is the widget that receives the grid's mouse events, which is why eventFilter()
    // compares watched with it.
    alarmGrid_->viewport()->installEventFilter(this);
    auto* gridBox = new QGroupBox(QStringLiteral("Aircraft list"));
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->addWidget(alarmGrid_);

    aircraftPicker_ = new QComboBox;
    aircraftPicker_->setObjectName(QStringLiteral("aircraftPicker"));
    // Editable, so a registration missing from the list can still be typed; NoInsert keeps Enter
    // from adding the typed text to the items.
    aircraftPicker_->setEditable(true);
    aircraftPicker_->setInsertPolicy(QComboBox::NoInsert);
    aircraftPicker_->lineEdit()->setMaxLength(fleetsql::kRegistrationWidth);
    // Sized for a registration, never for the longest item: a runaway text stored in
    // the table must not widen the window.
    aircraftPicker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    aircraftPicker_->setMinimumContentsLength(fleetsql::kRegistrationWidth);
    // Typing stops at the column's width; a picked item shows whole, so that a
    // runaway registration stored earlier is refused at Insert, never cut into
    // another registration.
    connect(aircraftPicker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 (nothing picked) gives an empty item and the normal width. Setting the maximum
        // length first and the text again afterwards matters: with the column's width as maximum,
        // the edit would cut the item's text. For example, an item three characters over the width
        // raises the maximum to its own size and shows whole.
        const QString item = index >= 0 ? aircraftPicker_->itemText(index) : QString();
        const bool wide = item.size() > fleetsql::kRegistrationWidth;
        aircraftPicker_->lineEdit()->setMaxLength(wide ? int(item.size())
                                                       : fleetsql::kRegistrationWidth);
        if (wide) aircraftPicker_->lineEdit()->setText(item);
    });

    auto* paramsBox = new QGroupBox(QStringLiteral("Alarm parameters"));
    paramsBox->setFixedHeight(297);
    auto* params = new QGridLayout(paramsBox);
    params->addWidget(new QLabel(QStringLiteral("Pick aircraft")), 0, 0);
    params->addWidget(aircraftPicker_, 1, 0);
    for (int i = 0; i < kLimitCount; ++i) {
        limitLabels_[i] = new QLabel(QString::fromUtf8(kLimitFields[i].label));
        limitEdits_[i] = new QLineEdit;
        limitEdits_[i]->setObjectName(QString::fromLatin1(kLimitFields[i].editName));
        limitEdits_[i]->setMaxLength(fleetsql::kLimitTextWidth);
        limitLabels_[i]->setBuddy(limitEdits_[i]);
        // Limits 0 to 3 have their labels on row 2 and edits on row 3; limits 4 to 7 use rows 4
        // and 5. The column is i % 4, and rows 0 and 1 hold the picker and its label.
        const int row = 2 + (i / 4) * 2;
        params->addWidget(limitLabels_[i], row, i % 4);
        params->addWidget(limitEdits_[i], row + 1, i % 4);
    }
    for (int column = 0; column < 4; ++column) params->setColumnStretch(column, 1);
    // The empty, stretching row 6 pushes the buttons on row 7 to the bottom of the box.
    params->setRowStretch(6, 1);

    exitButton_ = new QPushButton(QStringLiteral("Exit"));
    exitButton_->setObjectName(QStringLiteral("exitButton"));
    updateButton_ = new QPushButton(QStringLiteral("Update"));
    updateButton_->setObjectName(QStringLiteral("updateButton"));
    insertButton_ = new QPushButton(QStringLiteral("Insert"));
    insertButton_->setObjectName(QStringLiteral("insertButton"));
    // No auto-default buttons, so Enter in an edit presses neither Insert nor Update.
    for (QPushButton* b : {exitButton_, updateButton_, insertButton_}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exitButton_);
    buttons->addStretch(1);
    buttons->addWidget(updateButton_);
    buttons->addWidget(insertButton_);
    params->addLayout(buttons, 7, 0, 1, 4);
    // close() ends the modal run through done(), which empties the grid and resets the form.
    connect(exitButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(updateButton_, &QPushButton::clicked, this, &AlarmLimitsDialog::onUpdateClicked);
    connect(insertButton_, &QPushButton::clicked, this, &AlarmLimitsDialog::onInsertClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel_);
    layout->addWidget(gridBox, 1);
    layout->addWidget(paramsBox);
}

void AlarmLimitsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show (such as the window being restored) rereads nothing and keeps a row that
    // is being edited.
    if (event->spontaneous()) return;
    guarded(
        [this] {
            refreshGrid();
            resetForm();
        },
        [](DatabaseFailure) { return QStringLiteral("The alarm limits could not be read."); });
}

void AlarmLimitsDialog::done(int result) {
    // The table is read again at the next show.
    alarmGrid_->setRowCount(0);
    resetForm();
    QDialog::done(result);
}

bool AlarmLimitsDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only double-clicks on the viewport are acted on. Every event still goes on to
    // QDialog::eventFilter, so the grid's own handling is unchanged.
    if (watched == alarmGrid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The row under the mouse becomes current first, as a first click makes it.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = alarmGrid_->indexAt(at);
        // A double-click below the last row hits no cell; the current row then stays, and it is
        // loaded instead.
        if (index.isValid()) alarmGrid_->setCurrentCell(index.row(), index.column());
        onGridDoubleClicked();
    }
    return QDialog::eventFilter(watched, event);
}

void AlarmLimitsDialog::showAircraftList(const QStringList& registrations) {
    aircraftPicker_->clear();
    aircraftPicker_->addItems(registrations);
    // Index -1 also runs the picker's index handler, which restores the registration width as the
    // maximum length.
    aircraftPicker_->setCurrentIndex(-1);
}

QStringList AlarmLimitsDialog::aircraftItems() const {
    QStringList out;
    for (int i = 0; i < aircraftPicker_->count(); ++i) out << aircraftPicker_->itemText(i);
    return out;
}

void AlarmLimitsDialog::setAircraftText(const QString& registration) {
    aircraftPicker_->setEditText(registration);
}

QString AlarmLimitsDialog::aircraftText() const {
    return aircraftPicker_->currentText();
}

void AlarmLimitsDialog::setLimitText(Limit limit, const QString& text) {
    limitEdits_[static_cast<int>(limit)]->setText(text);
}

QString AlarmLimitsDialog::limitText(Limit limit) const {
    return limitEdits_[static_cast<int>(limit)]->text();
}

QStringList AlarmLimitsDialog::listedRegistrations() const {
    QStringList out;
    for (int row = 0; row < alarmGrid_->rowCount(); ++row) out << alarmGrid_->item(row, 0)->text();
    return out;
}

void AlarmLimitsDialog::refreshGrid() {
    alarmQuery_.open();
    // Emptying first discards the old items before the new count is set.
    alarmGrid_->setRowCount(0);
    alarmGrid_->setRowCount(alarmQuery_.recordCount());
    for (int row = 0; row < alarmQuery_.recordCount(); ++row) {
        // Query column c fills grid column c, so the statement's columns must come in the grid's
        // order: the registration, then the limits in kLimitFields order.
        alarmGrid_->setItem(row, 0, new QTableWidgetItem(alarmQuery_.value(row, 0).toString()));
        for (int column = 1; column < kGridColumns; ++column) {
            alarmGrid_->setItem(row, column,
                                new QTableWidgetItem(limitTextOf(alarmQuery_.value(row, column))));
        }
    }
    alarmQuery_.close();
    // A registration longer than its column (stored before the width was kept) is
    // cut, not allowed to push the limits out of view.
    alarmGrid_->resizeColumnToContents(0);
    // The width of kRegistrationWidth + 2 'W's, a wide glyph, in the grid's font: room for any
    // registration of the allowed width, with a margin.
    const int widest = alarmGrid_->fontMetrics().horizontalAdvance(
        QString(fleetsql::kRegistrationWidth + 2, QLatin1Char('W')));
    if (alarmGrid_->columnWidth(0) > widest) alarmGrid_->setColumnWidth(0, widest);
    // The first row is made current, so a double-click below the rows loads it.
    if (alarmGrid_->rowCount() > 0) alarmGrid_->setCurrentCell(0, 0);
}

QString AlarmLimitsDialog::limitTextOf(const QVariant& value) const {
    // NULL shows as an empty edit. A number is written with the locale's decimal point, and any
    // other value as its stored text.
    if (value.isNull()) return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? formatGeneral(number, decimalPointOf(locale_)) : value.toString();
}

void AlarmLimitsDialog::resetForm() {
    updateButton_->setEnabled(false);
    insertButton_->setEnabled(true);
    for (QLineEdit* edit : limitEdits_) edit->clear();
    titleLabel_->setText(kNewRowTitle);
    // Unpicking restores the picker's normal maximum length; clearEditText() then empties any
    // typed text, which index -1 alone does not.
    aircraftPicker_->setCurrentIndex(-1);
    aircraftPicker_->clearEditText();
    aircraftPicker_->setEnabled(true);
}

void AlarmLimitsDialog::onGridDoubleClicked() {
    const int row = alarmGrid_->currentRow();
    // Also covers a grid with no current row, where currentRow() is -1.
    if (row < 0 || row >= alarmGrid_->rowCount()) return;
    const QString registration = alarmGrid_->item(row, 0)->text();
    aircraftPicker_->setEnabled(false);
    titleLabel_->setText(registration + QStringLiteral(" alarm parameters"));
    // MatchFixedString compares without case. An aircraft missing from the list leaves the
    // disabled picker empty; Update uses selectedRegistration_, not the picker.
    const int index = aircraftPicker_->findText(registration, Qt::MatchFixedString);
    aircraftPicker_->setCurrentIndex(index);
    if (index < 0) aircraftPicker_->clearEditText();
    updateButton_->setEnabled(true);
    insertButton_->setEnabled(false);
    for (int i = 0; i < kLimitCount; ++i)
        limitEdits_[i]->setText(alarmGrid_->item(row, i + 1)->text());
    selectedRegistration_ = registration;
}

bool AlarmLimitsDialog::readLimits(std::array<double, kLimitCount>* values) {
    for (int i = 0; i < kLimitCount; ++i) {
        const QString typed = limitEdits_[i]->text();
        const QString label = QString::fromUtf8(kLimitFields[i].label);
        bool accepted = false;
        // The typed text is checked one limit at a time in kLimitFields order, so the first bad
        // text is the only one reported.
        const QString normalized = normalizeDecimal(typed, &accepted);
        if (!accepted) {
            // A typo must not become a limit of 0 that the alarms then use.
            MessageBox::show(BoxKind::Warning, QString(),
                             QStringLiteral("%1: \"%2\" is not a number. Nothing was written.")
                                 .arg(label, typed),
                             this);
            return false;
        }
        // A text that was accepted but still fails to parse throws rather than writing a value.
        if (!readNormalizedDecimal(normalized, &(*values)[i])) {
            throw std::invalid_argument(QStringLiteral("%1: \"%2\" is not a valid number.")
                                            .arg(label, typed)
                                            .toStdString());
        }
    }
    return true;
}

void AlarmLimitsDialog::onInsertClicked() {
    // A failure ends the handler: the grid is not read again and the form stays.
    // The picker's text as it stands: the table decides what it accepts.
    const QString registration = aircraftPicker_->currentText();
    bool written = false;
    guarded(
        [&] {
            // Too long a registration ends the insert before any limit is read.
            if (!fitsColumn(QStringLiteral("Registration"), registration,
                            fleetsql::kRegistrationWidth, this))
                return;
            std::array<double, kLimitCount> limits{};
            if (!readLimits(&limits)) return;
            // An empty picker text is bound as '' rather than NULL.
            insertQuery_.setParam(QStringLiteral("MARCHE"), text(registration));
            for (int i = 0; i < kLimitCount; ++i)
                insertQuery_.setParam(QString::fromLatin1(kLimitFields[i].column), limits[i]);
            // Three limits are fixed on every insert; Update never changes them.
            insertQuery_.setParam(QStringLiteral("VCC_MAX"), 30.0);
            insertQuery_.setParam(QStringLiteral("ICC_MAX"), 1500.0);
            insertQuery_.setParam(QStringLiteral("TINT_MAX"), 60.0);
            // commit() is reached only after execute() returns; a throwing execute() skips it.
            Transaction transaction(userDatabase_);
            insertQuery_.execute();
            transaction.commit();
            // Set before the reread, so the failure handler can tell a failed write from a failed
            // refresh.
            written = true;
            refreshGrid();
            resetForm();
        },
        [&](DatabaseFailure failure) {
            if (written) return QStringLiteral("The alarm limits could not be read again.");
            switch (failure) {
                // Duplicate means the aircraft already has a row, so the message points to editing
                // it instead.
                case DatabaseFailure::Duplicate:
                    return QStringLiteral(
                               "\"%1\" has alarm limits already: double-click its row to "
                               "change them.")
                        .arg(shortened(registration));
                case DatabaseFailure::TooLong:
                    return QStringLiteral("The registration \"%1\" is too long for the database.")
                        .arg(shortened(registration));
                case DatabaseFailure::Other:
                    break;
            }
            return QStringLiteral("The alarm limits of \"%1\" could not be added.")
                .arg(shortened(registration));
        });
}

void AlarmLimitsDialog::onUpdateClicked() {
    aircraftPicker_->setEnabled(true);
    // Always the row loaded last, whatever row is current now.
    const QString registration = selectedRegistration_;
    bool written = false;
    guarded(
        [&] {
            std::array<double, kLimitCount> limits{};
            if (!readLimits(&limits)) return;
            // Empty until a row has been loaded; Update stays disabled until then.
            updateQuery_.setParam(QStringLiteral("MARCHE"), text(registration));
            for (int i = 0; i < kLimitCount; ++i)
                updateQuery_.setParam(QString::fromLatin1(kLimitFields[i].column), limits[i]);
            Transaction transaction(userDatabase_);
            updateQuery_.execute();
            transaction.commit();
            written = true;
            refreshGrid();
            resetForm();
        },
        [&](DatabaseFailure) {
            // Once written, a failure can only come from the reread, so the message reports that
            // the read failed, not that the change was lost.
            return written ? QStringLiteral("The alarm limits could not be read again.")
                           : QStringLiteral("The alarm limits of \"%1\" could not be changed.")
                                 .arg(shortened(registration));
        });
}

}  // namespace orvane
