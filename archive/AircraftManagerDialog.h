#pragma once
// The aircraft manager: adds an aircraft, given by its registration, to
// ANA.ANAAERO, or deletes one. Its grid shows the program's aircraft list; after
// every click on Insert and every delete it has the main window reload all the
// aircraft lists, which hands the new list back through showAircraftList().

#include <QDialog>
#include <functional>

#include "AircraftListHolder.h"
#include "Database.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvane {

class AircraftManagerDialog : public QDialog, public AircraftListHolder {
    Q_OBJECT
public:
    AircraftManagerDialog(Database& userDatabase, std::function<void()> reloadAircraftLists,
                          QWidget* parent = nullptr);

    // The reloaded list; the grid's current row becomes its last aircraft.
    void showAircraftList(const QStringList& registrations) override;

    // What the grid shows, and its current row's registration (empty without rows).
    QStringList listedAircraft() const;
    QString currentAircraft() const;
    // Makes the grid's row `row` (from 0) the current one.
    void setCurrentAircraftRow(int row);
    // The registration typed for the next insert.
    void setRegistrationText(const QString& text);
    QString registrationText() const;

public slots:
    void onInsertClicked();
    void onDeleteTriggered();

protected:
    void showEvent(QShowEvent* event) override;
    // Every end of the modal run passes here (Exit, the close box, Esc).
    void done(int result) override;

private:
    void buildLayout();
    // Empties the registration edit and enables it and Insert.
    void resetForm();
    // Fills the grid; the current row is the first or the last aircraft.
    void fillGrid(const QStringList& registrations, bool currentOnLast);
    void insertAircraft(const QString& registration);
    void deleteAircraft(const QString& registration);
    // The picture of the photo control as stored bytes: none while it holds none.
    QByteArray photoBytes() const;

    Database& userDatabase_;
    std::function<void()> reloadAircraftLists_;
    Query aircraftQuery_;
    Query insertQuery_;
    Query deleteQuery_;

    QLabel* titleLabel_ = nullptr;
    QTableWidget* aircraftGrid_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QLabel* registrationLabel_ = nullptr;
    QLineEdit* registrationEdit_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QLabel* photoImage_ = nullptr;
};

}  // namespace orvane
