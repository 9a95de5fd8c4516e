/*
 * Sets up the aircraft manager as a modal 576 by 500 dialog, keeping the main window.
 */
#include "TANAAERO_F.h"

#include "TPRINCIPALE.h"

namespace orvane {

TANAAERO_F::TANAAERO_F(TPRINCIPALE& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("ANAAERO_F"));
    setWindowTitle(QStringLiteral("Orvane - Aircraft manager"));
    resize(576, 500);
    setModal(true);
}

}  // namespace orvane
