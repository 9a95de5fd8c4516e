#pragma once
// The aircraft manager: adds aircraft to ANA.ANAAERO and deletes them.

#include <QDialog>

namespace orvane {

class MainWindow;

class AircraftManagerDialog : public QDialog {
    Q_OBJECT
public:
    explicit AircraftManagerDialog(MainWindow& main, QWidget* parent = nullptr);

protected:
    MainWindow& main_;
};

}  // namespace orvane
