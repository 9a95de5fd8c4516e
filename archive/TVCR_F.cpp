#include "TVCR_F.h"

#include "TPRINCIPALE.h"

namespace orvane {

TVCR_F::TVCR_F(TPRINCIPALE& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("VCR_F"));
    setWindowTitle(QStringLiteral("Orvane - Flight Replay Controls"));
    resize(300, 172);
    // A title bar without buttons: the replay shows and closes this window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
}

}  // namespace orvane
