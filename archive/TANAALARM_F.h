#pragma once
// The alarm-parameter manager: per-aircraft limits in BASE.BOX_ALARM.

#include <QDialog>

class QComboBox;

namespace orvane {

class TPRINCIPALE;

class TANAALARM_F : public QDialog {
    Q_OBJECT
public:
    explicit TANAALARM_F(TPRINCIPALE& main, QWidget* parent = nullptr);

    // The aircraft of a new row; its items are the program's aircraft list.
    QComboBox* cbe_registrations = nullptr;

protected:
    TPRINCIPALE& main_;
};

}  // namespace orvane
