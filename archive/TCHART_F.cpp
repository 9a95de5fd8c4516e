/*
 * Sets up the chart dialog as a modal 1100 by 720 window, keeping the main window.
 */
#include "TCHART_F.h"

#include "TPRINCIPALE.h"

namespace orvane {

TCHART_F::TCHART_F(TPRINCIPALE& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("CHART_F"));
    setWindowTitle(QStringLiteral("Orvane - Chart"));
    resize(1100, 720);
    setModal(true);
}

}  // namespace orvane
