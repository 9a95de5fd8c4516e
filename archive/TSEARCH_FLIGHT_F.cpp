/*
 * Sets up the modal flight search dialog as a tool window whose title bar offers only a close
 * button.
 */
#include "TSEARCH_FLIGHT_F.h"

#include "TPRINCIPALE.h"

namespace orvane {

TSEARCH_FLIGHT_F::TSEARCH_FLIGHT_F(TPRINCIPALE& main, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("SEARCH_FLIGHT_F"));
    setWindowTitle(QStringLiteral("Orvane - Search by flight"));
    resize(781, 487);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
}

}  // namespace orvane
