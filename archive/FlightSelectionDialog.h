#pragma once
// Flight selection: the interval of recorded messages to replay or chart, by time
// limits, from the flight history or from an eTL page.

#include <QDialog>

namespace orvane {

class MainWindow;

class FlightSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit FlightSelectionDialog(MainWindow& main, QWidget* parent = nullptr);

protected:
    MainWindow& main_;
};

}  // namespace orvane
