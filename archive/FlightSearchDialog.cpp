#include "FlightSearchDialog.h"

#include "MainWindow.h"

namespace orvane {

FlightSearchDialog::FlightSearchDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("FlightSearchDialog"));
    setWindowTitle(QStringLiteral("Orvane - Search by flight"));
    resize(781, 487);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
}

}  // namespace orvane
