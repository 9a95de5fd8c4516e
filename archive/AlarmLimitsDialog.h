#pragma once
// The alarm-parameter manager: per-aircraft limits in BASE.BOX_ALARM.

#include <QDialog>

#include "AircraftListHolder.h"

class QComboBox;

namespace orvane {

class MainWindow;

class AlarmLimitsDialog : public QDialog, public AircraftListHolder {
    Q_OBJECT
public:
    explicit AlarmLimitsDialog(MainWindow& main, QWidget* parent = nullptr);

    // The picker for the aircraft of a new row lists `registrations`, none selected.
    void showAircraftList(const QStringList& registrations) override;

protected:
    MainWindow& main_;

private:
    QComboBox* aircraftPicker_ = nullptr;
};

}  // namespace orvane
