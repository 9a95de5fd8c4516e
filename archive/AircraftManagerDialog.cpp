/*
 * A modal dialog that lists aircraft registrations from the user database, inserts an aircraft
 * from the typed registration, and deletes the current grid row through a right-click Delete
 * action. Each show the program requests reads the list again through aircraftQuery_, and done
 * empties the grid so the next show reads afresh. Inserts and deletes each run in their own
 * transaction and then call the owner's reloadAircraftLists_ callback, which may push a list back
 * through showAircraftList. Failures are caught by guarded, and the second lambda passed to it
 * turns the failure kind into the message text.
 */
#include "AircraftManagerDialog.h"

#include <QAction>
#include <QBuffer>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "ErrorDisplay.h"
#include "FieldWidth.h"
#include "FleetQueries.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "Transaction.h"

namespace orvane {

namespace {

// A text parameter that is empty but never NULL: the drivers bind a null
// QString as NULL.
QString text(const QString& value) {
    // An empty literal is not null, so a default QString() is bound as '' rather than NULL.
    return value.isNull() ? QStringLiteral("") : value;
}

}  // namespace

// All three queries share the given user database, which must outlive the dialog.
AircraftManagerDialog::AircraftManagerDialog(Database& userDatabase,
                                             std::function<void()> reloadAircraftLists,
                                             QWidget* parent)
    : QDialog(parent),
      userDatabase_(userDatabase),
      reloadAircraftLists_(std::move(reloadAircraftLists)),
      aircraftQuery_(userDatabase, fleetsql::listedAircraft()),
      insertQuery_(userDatabase, fleetsql::insertAircraft()),
      deleteQuery_(userDatabase, fleetsql::deleteAircraft()) {
    setObjectName(QStringLiteral("aircraftManagerDialog"));
    setWindowTitle(QStringLiteral("Orvane - Aircraft manager"));
    setModal(true);
    setSizeGripEnabled(true);
    buildLayout();
    resize(576, 500);
}

void AircraftManagerDialog::buildLayout() {
    titleLabel_ = dialogTitle(QStringLiteral("Aircraft manager"));

    // One column, read-only cells, one whole row selectable at a time; the current row is the one
    // Delete removes.
    aircraftGrid_ = new QTableWidget(0, 1);
    aircraftGrid_->setObjectName(QStringLiteral("aircraftGrid"));
    aircraftGrid_->setHorizontalHeaderLabels({QStringLiteral("Registration")});
    aircraftGrid_->horizontalHeader()->setStretchLastSection(true);
    aircraftGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    aircraftGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    aircraftGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With ActionsContextMenu, the grid's actions, here only Delete, form its right-click menu.
    aircraftGrid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    deleteAction_ = new QAction(QStringLiteral("Delete"), aircraftGrid_);
    deleteAction_->setObjectName(QStringLiteral("deleteAction"));
    aircraftGrid_->addAction(deleteAction_);
    connect(deleteAction_, &QAction::triggered, this, &AircraftManagerDialog::onDeleteTriggered);

    auto* listBox = new QGroupBox(QStringLiteral("Aircraft list"));
    listBox->setFixedHeight(274);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(aircraftGrid_);

    registrationLabel_ = new QLabel(QStringLiteral("Registration"));
    QFont bold = registrationLabel_->font();
    bold.setBold(true);
    registrationLabel_->setFont(bold);
    registrationEdit_ = new QLineEdit;
    registrationEdit_->setObjectName(QStringLiteral("registrationEdit"));
    // Typing stops at the column width. fitsColumn checks the stripped text again before
    // inserting.
    registrationEdit_->setMaxLength(fleetsql::kRegistrationWidth);
    insertButton_ = new QPushButton(QStringLiteral("Insert"));
    insertButton_->setObjectName(QStringLiteral("insertButton"));
    insertButton_->setAutoDefault(false);
    connect(insertButton_, &QPushButton::clicked, this, &AircraftManagerDialog::onInsertClicked);
    exitButton_ = new QPushButton(QStringLiteral("Exit"));
    exitButton_->setObjectName(QStringLiteral("exitButton"));
    exitButton_->setAutoDefault(false);
    // Closing a visible dialog goes through reject and done, so Exit also empties the grid.
    connect(exitButton_, &QPushButton::clicked, this, &QDialog::close);

    auto* detailsBox = new QGroupBox(QStringLiteral("Aircraft details"));
    auto* details = new QGridLayout(detailsBox);
    details->addWidget(registrationLabel_, 0, 0);
    details->addWidget(registrationEdit_, 1, 0);
    details->addWidget(insertButton_, 1, 1);
    details->setColumnStretch(0, 1);
    details->setRowStretch(2, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(exitButton_);
    bottom->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel_);
    layout->addWidget(listBox);
    layout->addWidget(detailsBox, 1);
    layout->addLayout(bottom);

    // The aircraft's photo lies under the group boxes; nothing loads a picture into it.
    photoImage_ = new QLabel(this);
    photoImage_->setObjectName(QStringLiteral("photoImage"));
    // Absolute geometry plus lower() keeps the label behind the boxes the layout places.
    photoImage_->setGeometry(0, 0, 105, 105);
    photoImage_->lower();
}

void AircraftManagerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as one from the window system, keeps the grid and edit as they are.
    // Only a show the program asks for resets the form and reads the list.
    if (event->spontaneous()) return;
    resetForm();
    guarded(
        [this] {
            aircraftQuery_.open();
            QStringList registrations;
            // eof() is tested before each read, so an empty result leaves the list empty and
            // fillGrid only clears the grid.
            for (; !aircraftQuery_.eof(); aircraftQuery_.next())
                registrations << aircraftQuery_.field(QStringLiteral("MARCHE")).toString();
            aircraftQuery_.close();
            // currentOnLast is false here, so the first row becomes current.
            fillGrid(registrations, false);
        },
        [](DatabaseFailure) { return QStringLiteral("The aircraft list could not be read."); });
    // Closed also when reading failed half-way.
    aircraftQuery_.close();
}

void AircraftManagerDialog::done(int result) {
    // The list is read again at the next show.
    fillGrid({}, false);
    QDialog::done(result);
}

void AircraftManagerDialog::showAircraftList(const QStringList& registrations) {
    // A list pushed in from outside makes its last row current; five registrations make row 4
    // current.
    fillGrid(registrations, true);
}

void AircraftManagerDialog::fillGrid(const QStringList& registrations, bool currentOnLast) {
    // Clearing contents keeps the row count, so setRowCount then sizes the grid to the new list.
    // Each row gets a new item owned by the grid.
    aircraftGrid_->clearContents();
    aircraftGrid_->setRowCount(int(registrations.size()));
    for (int row = 0; row < registrations.size(); ++row)
        aircraftGrid_->setItem(row, 0, new QTableWidgetItem(registrations.at(row)));
    if (!registrations.isEmpty())
        setCurrentAircraftRow(currentOnLast ? int(registrations.size()) - 1 : 0);
}

QStringList AircraftManagerDialog::listedAircraft() const {
    QStringList out;
    for (int row = 0; row < aircraftGrid_->rowCount(); ++row)
        out << aircraftGrid_->item(row, 0)->text();
    return out;
}

QString AircraftManagerDialog::currentAircraft() const {
    // With no current row, currentRow() is -1, item() returns null and the result is a null
    // QString.
    const QTableWidgetItem* item = aircraftGrid_->item(aircraftGrid_->currentRow(), 0);
    return item ? item->text() : QString();
}

void AircraftManagerDialog::setCurrentAircraftRow(int row) {
    aircraftGrid_->setCurrentCell(row, 0);
}

void AircraftManagerDialog::setRegistrationText(const QString& text) {
    registrationEdit_->setText(text);
}

QString AircraftManagerDialog::registrationText() const {
    return registrationEdit_->text();
}

void AircraftManagerDialog::resetForm() {
    registrationEdit_->clear();
    insertButton_->setEnabled(true);
    registrationEdit_->setEnabled(true);
}

void AircraftManagerDialog::onInsertClicked() {
    // A failure ends the handler: no success box, the edit keeps its text and the
    // lists are not reloaded.
    QString registration;
    bool written = false;
    guarded(
        [&] {
            const QString typed = registrationEdit_->text();
            // An empty edit gives only a warning, yet still falls through to resetForm and the
            // reload.
            if (typed.isEmpty()) {
                MessageBox::show(BoxKind::Warning, QString(),
                                 QStringLiteral("Missing aircraft registration."), this);
            } else {
                registration = stripControls(typed).toString();
                // When fitsColumn refuses, the lambda returns before resetForm and the reload, so
                // the edit keeps its text.
                if (!fitsColumn(QStringLiteral("Registration"), registration,
                                fleetsql::kRegistrationWidth, this))
                    return;
                insertAircraft(registration);
                // Set only after the insert commits, so the failure text can tell a failed insert
                // from a failed reload.
                written = true;
                MessageBox::show(BoxKind::Information, QString(), QStringLiteral("Insert success!"),
                                 this);
            }
            // The lists are reloaded after every click, also when nothing was inserted.
            resetForm();
            reloadAircraftLists_();
        },
        [&](DatabaseFailure failure) {
            // After a committed insert, any failure can come only from the reload.
            if (written) return QStringLiteral("The aircraft list could not be read again.");
            switch (failure) {
                case DatabaseFailure::Duplicate:
                    // Duplicate and TooLong each name the registration. For example, inserting one
                    // that is already listed gives the "exists already" text.
                    return QStringLiteral("The registration \"%1\" exists already.")
                        .arg(shortened(registration));
                case DatabaseFailure::TooLong:
                    return QStringLiteral("The registration \"%1\" is too long for the database.")
                        .arg(shortened(registration));
                case DatabaseFailure::Other:
                    break;
            }
            return QStringLiteral("The aircraft \"%1\" could not be added.")
                .arg(shortened(registration));
        });
}

void AircraftManagerDialog::onDeleteTriggered() {
    // Read before guarded runs, so the failure text names the row that was current when Delete was
    // chosen.
    const QString registration = currentAircraft();
    bool written = false;
    guarded(
        [&] {
            // Without rows the statement runs with the empty text and removes nothing.
            deleteAircraft(registration);
            written = true;
            MessageBox::show(BoxKind::Information, QString(), QStringLiteral("Delete success!"),
                             this);
            resetForm();
            reloadAircraftLists_();
        },
        [&](DatabaseFailure) {
            // written separates a failed delete from a failed reload after a committed delete.
            return written ? QStringLiteral("The aircraft list could not be read again.")
                           : QStringLiteral("The aircraft \"%1\" could not be deleted.")
                                 .arg(shortened(registration));
        });
}

void AircraftManagerDialog::insertAircraft(const QString& registration) {
    // The fixed values every new aircraft starts with; dates are 1 January 1900.
    const QDate noDate(1900, 1, 1);
    const QString no = QStringLiteral("N");
    const QString zero = QStringLiteral("0");
    const QString empty = QStringLiteral("");
    // Values pair by position with fleetsql::aircraftInsertColumns(). A new column needs a value
    // at the same index, or the size assertion fails in builds that keep Q_ASSERT.
    const QList<QVariant> values{text(registration),
                                 QStringLiteral("IT"),
                                 QStringLiteral("6"),
                                 QStringLiteral("C152"),
                                 no,
                                 QStringLiteral("31641"),
                                 QStringLiteral("1111"),
                                 QStringLiteral("1979"),
                                 QStringLiteral("1979"),
                                 no,
                                 no,
                                 no,
                                 no,
                                 no,
                                 no,
                                 no,
                                 no,
                                 no,
                                 int(0),
                                 QStringLiteral("AVG1"),
                                 int(0),
                                 int(1),
                                 double(0.0),
                                 int(0),
                                 empty,
                                 noDate,
                                 no,
                                 empty,
                                 noDate,
                                 empty,
                                 zero,
                                 zero,
                                 noDate,
                                 zero,
                                 zero,
                                 zero,
                                 no,
                                 photoBytes(),
                                 noDate,
                                 noDate,
                                 noDate,
                                 noDate,
                                 empty,
                                 zero,
                                 zero,
                                 no,
                                 no,
                                 no};
    const QStringList& columns = fleetsql::aircraftInsertColumns();
    Q_ASSERT(values.size() == columns.size());
    // Parameters from the previous insert are cleared, then each value is set under its column
    // name.
    insertQuery_.clearParams();
    for (int i = 0; i < columns.size(); ++i) insertQuery_.setParam(columns.at(i), values.at(i));
    // commit is reached only when execute returns normally; an exception leaves the transaction
    // uncommitted as it goes out of scope.
    Transaction transaction(userDatabase_);
    insertQuery_.execute();
    transaction.commit();
}

void AircraftManagerDialog::deleteAircraft(const QString& registration) {
    // Bound through text(), so a null registration from an empty grid is bound as '' rather than
    // NULL.
    deleteQuery_.setParam(QStringLiteral("MARCHE"), text(registration));
    Transaction transaction(userDatabase_);
    deleteQuery_.execute();
    transaction.commit();
}

QByteArray AircraftManagerDialog::photoBytes() const {
    // Zero bytes, not NULL, while the control holds no picture.
    QByteArray bytes("", 0);
    const QPixmap picture = photoImage_->pixmap();
    if (!picture.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Saves the pixmap as PNG into the byte array through the buffer, replacing the empty
        // bytes.
        picture.save(&buffer, "PNG");
    }
    return bytes;
}

}  // namespace orvane
