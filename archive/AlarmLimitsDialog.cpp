#include "AlarmLimitsDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "MainWindow.h"

namespace orvane {

AlarmLimitsDialog::AlarmLimitsDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("AlarmLimitsDialog"));
    setWindowTitle(QStringLiteral("Orvane - Manager alarm parameters"));
    resize(758, 687);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    aircraftPicker = new QComboBox(this);
    aircraftPicker->setObjectName(QStringLiteral("aircraftPicker"));
    aircraftPicker->setEditable(true);
    aircraftPicker->setInsertPolicy(QComboBox::NoInsert);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pick aircraft")));
    layout->addWidget(aircraftPicker);
    layout->addStretch(1);
}

}  // namespace orvane
