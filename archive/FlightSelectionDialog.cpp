#include "FlightSelectionDialog.h"

#include "MainWindow.h"

namespace orvane {

FlightSelectionDialog::FlightSelectionDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("FlightSelectionDialog"));
    resize(1174, 692);
    setModal(true);
}

}  // namespace orvane
