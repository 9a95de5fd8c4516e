#include "FlightChartWindow.h"

#include "MainWindow.h"

namespace orvane {

FlightChartWindow::FlightChartWindow(MainWindow& main, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("FlightChartWindow"));
    setWindowTitle(QStringLiteral("Orvane - Chart"));
    resize(1100, 720);
    setModal(true);
}

}  // namespace orvane
