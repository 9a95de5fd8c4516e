#pragma once
// The alarm-limits manager: lists every row of BASE.BOX_ALARM, inserts a row for
// a picked aircraft with eight typed limits and three fixed ones, and updates the
// eight limits of a row loaded by a double-click. Its picker lists the program's
// aircraft, handed over by the main window through showAircraftList().
//
// Two states: a new row (picker and Insert enabled, Update disabled), reached at
// every show, close, insert and update; and editing a row (picker and Insert
// disabled, Update enabled), reached by a double-click on the grid.

#include <QDialog>
#include <QLocale>
#include <array>

#include "AircraftListHolder.h"
#include "Database.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvane {

class AlarmLimitsDialog : public QDialog, public AircraftListHolder {
    Q_OBJECT
public:
    // The eight limits the operator types, in the order the statements write them.
    enum class Limit {
        GTotMin,
        GTotMax,
        IasMax,
        VsiMax,
        PitchMax,
        RollMax,
        HeightMin,
        AltitudeMax
    };
    static constexpr int kLimitCount = 8;

    // `locale` is the user's: loaded limits are shown in its number format.
    AlarmLimitsDialog(Database& userDatabase, const QLocale& locale, QWidget* parent = nullptr);

    // The picker's items; nothing is picked afterwards.
    void showAircraftList(const QStringList& registrations) override;

    // The registration every Update writes: that of the last row loaded by a
    // double-click, kept from one show to the next.
    const QString& selectedRegistration() const { return selectedRegistration_; }

    // The picker, its items and its text.
    QStringList aircraftItems() const;
    void setAircraftText(const QString& registration);
    QString aircraftText() const;
    // A limit's edit.
    void setLimitText(Limit limit, const QString& text);
    QString limitText(Limit limit) const;
    // The registrations of the grid's rows.
    QStringList listedRegistrations() const;

public slots:
    void onInsertClicked();
    void onUpdateClicked();
    // Loads the grid's current row into the form; without rows nothing happens.
    void onGridDoubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // Every end of the modal run passes here (Exit, the close box, Esc).
    void done(int result) override;
    // Double-clicks anywhere on the grid.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void resetForm();
    // Reads the table into the grid; throws DatabaseError.
    void refreshGrid();
    // The eight limits as the statements take them. False, after telling the
    // operator, when a text is no number: nothing may be written then.
    bool readLimits(std::array<double, kLimitCount>* values);
    // A value of the grid's row as the user's locale writes it (empty for none).
    QString limitTextOf(const QVariant& value) const;

    Database& userDatabase_;
    QLocale locale_;
    Query alarmQuery_;
    Query insertQuery_;
    Query updateQuery_;
    QString selectedRegistration_;

    QLabel* titleLabel_ = nullptr;
    QTableWidget* alarmGrid_ = nullptr;
    QComboBox* aircraftPicker_ = nullptr;
    std::array<QLabel*, kLimitCount> limitLabels_{};
    std::array<QLineEdit*, kLimitCount> limitEdits_{};
    QPushButton* exitButton_ = nullptr;
    QPushButton* updateButton_ = nullptr;
    QPushButton* insertButton_ = nullptr;
};

}  // namespace orvane
