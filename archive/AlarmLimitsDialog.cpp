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
    aircraftPicker_ = new QComboBox(this);
    aircraftPicker_->setObjectName(QStringLiteral("aircraftPicker"));
    aircraftPicker_->setEditable(true);
    aircraftPicker_->setInsertPolicy(QComboBox::NoInsert);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pick aircraft")));
    layout->addWidget(aircraftPicker_);
    layout->addStretch(1);
}

void AlarmLimitsDialog::showAircraftList(const QStringList& registrations) {
    aircraftPicker_->clear();
    aircraftPicker_->addItems(registrations);
    aircraftPicker_->setCurrentIndex(-1);
}

}  // namespace orvane
