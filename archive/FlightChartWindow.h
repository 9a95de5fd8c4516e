#pragma once
// The chart window: the seven series of a chart preparation.

#include <QDialog>

namespace orvane {

class MainWindow;

class FlightChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit FlightChartWindow(MainWindow& main, QWidget* parent = nullptr);

protected:
    MainWindow& main_;
};

}  // namespace orvane
