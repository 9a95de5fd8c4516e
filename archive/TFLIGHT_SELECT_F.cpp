/*
 * Sets up the flight selection dialog as modal, 1174 by 692, with no window title.
 */
#include "TFLIGHT_SELECT_F.h"

#include "TPRINCIPALE.h"

namespace orvane {

TFLIGHT_SELECT_F::TFLIGHT_SELECT_F(TPRINCIPALE& main, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("FLIGHT_SELECT_F"));
    resize(1174, 692);
    setModal(true);
}

}  // namespace orvane
