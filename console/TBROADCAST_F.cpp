#include "TBROADCAST_F.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "TPRINCIPALE.h"

namespace orvane {

TBROADCAST_F::TBROADCAST_F(TPRINCIPALE& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("BROADCAST_F"));
    setWindowTitle(QStringLiteral("Orvane - Broadcast channel"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(806, 434);

    clb_aircraft = new QListWidget;
    clb_aircraft->setObjectName(QStringLiteral("clb_aircraft"));
    list_ack = new QTreeWidget;
    list_ack->setObjectName(QStringLiteral("list_ack"));
    list_ack->setColumnCount(2);
    list_ack->setHeaderLabels({QStringLiteral("Registrations"), QStringLiteral("ACK")});
    list_ack->setRootIsDecorated(false);
    list_ack->header()->setDefaultAlignment(Qt::AlignCenter);
    list_ack->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* gb_aero = new QGroupBox(QStringLiteral("Registrations"));
    (new QVBoxLayout(gb_aero))->addWidget(clb_aircraft);
    auto* gb_ack = new QGroupBox(QStringLiteral("Acknowledge"));
    (new QVBoxLayout(gb_ack))->addWidget(list_ack);
    auto* row = new QHBoxLayout;
    row->addWidget(gb_aero);
    row->addStretch(1);
    row->addWidget(gb_ack);
    auto* layout = new QVBoxLayout(this);
    auto* p_title = new QLabel(QStringLiteral("Broadcast channel"));
    QFont big = p_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    p_title->setFont(big);
    layout->addWidget(p_title);
    layout->addLayout(row, 1);
}

void TBROADCAST_F::addAircraftItem(const QString& registration) {
    auto* item = new QListWidgetItem(registration, clb_aircraft);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
}

void TBROADCAST_F::ADD_ACK_ROW(const QString& registration) {
    auto* row = new QTreeWidgetItem(list_ack, {registration, QString()});
    row->setTextAlignment(1, Qt::AlignCenter);
}

}  // namespace orvane
