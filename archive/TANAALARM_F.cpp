/*
 * Builds the modal alarm-parameter tool window, with a label and an aircraft combo box at the top
 * and a stretch taking the space below.
 */
#include "TANAALARM_F.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "TPRINCIPALE.h"

namespace orvane {

TANAALARM_F::TANAALARM_F(TPRINCIPALE& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("ANAALARM_F"));
    setWindowTitle(QStringLiteral("Orvane - Manager alarm parameters"));
    resize(758, 687);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    cbe_registrations = new QComboBox(this);
    cbe_registrations->setObjectName(QStringLiteral("cbe_registrations"));
    cbe_registrations->setEditable(true);
    // Editable so a registration can be typed, while NoInsert keeps typed text out of the items.
    cbe_registrations->setInsertPolicy(QComboBox::NoInsert);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pick aircraft")));
    layout->addWidget(cbe_registrations);
    layout->addStretch(1);
}

}  // namespace orvane
