#pragma once
// The alarm-parameter manager: per-aircraft limits in BASE.BOX_ALARM.

#include <QDialog>

class QComboBox;

namespace orvane {

class MainWindow;

class AlarmLimitsDialog : public QDialog {
    Q_OBJECT
public:
    explicit AlarmLimitsDialog(MainWindow& main, QWidget* parent = nullptr);

    // The aircraft of a new row; its items are the program's aircraft list.
    QComboBox* aircraftPicker = nullptr;

protected:
    MainWindow& main_;
};

}  // namespace orvane
