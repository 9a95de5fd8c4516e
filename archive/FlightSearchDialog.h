#pragma once
// Flight search: the latest flights of the picked aircraft or those of a range of
// dates, from ETL.VOLI; a chosen flight becomes the selection's interval.

#include <QDialog>

namespace orvane {

class MainWindow;

class FlightSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit FlightSearchDialog(MainWindow& main, QWidget* parent = nullptr);

protected:
    MainWindow& main_;
};

}  // namespace orvane
