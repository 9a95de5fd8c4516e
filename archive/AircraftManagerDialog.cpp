#include "AircraftManagerDialog.h"

#include "MainWindow.h"

namespace orvane {

AircraftManagerDialog::AircraftManagerDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("AircraftManagerDialog"));
    setWindowTitle(QStringLiteral("Orvane - Aircraft manager"));
    resize(576, 500);
    setModal(true);
}

}  // namespace orvane
