#include "FlightSelectionDialog.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QPushButton>

#include "ErrorDisplay.h"
#include "MainWindow.h"

namespace orvane {

FlightSelectionDialog::FlightSelectionDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent),
      main_(main),
      messages_(main.userDatabase(),
                {QStringLiteral("SELECT *"), QStringLiteral("FROM ETL.ETL_MQTT_MESSAGE"),
                 QStringLiteral("WHERE DATETIME_MESSAGE BETWEEN :DATE_START AND :DATE_END"),
                 QStringLiteral("AND MARCHE=:MARCHE"),
                 QStringLiteral("ORDER BY DATETIME_MESSAGE, MQTT_MESSAGE_ID;")}) {
    setObjectName(QStringLiteral("FlightSelectionDialog"));
    resize(1174, 692);
    setModal(true);
    startEdit_ = new QDateTimeEdit;
    startEdit_->setObjectName(QStringLiteral("startEdit"));
    endEdit_ = new QDateTimeEdit;
    endEdit_->setObjectName(QStringLiteral("endEdit"));
    for (QDateTimeEdit* e : {startEdit_, endEdit_})
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    actionButton_ = new QPushButton(QStringLiteral("Replay"));
    actionButton_->setObjectName(QStringLiteral("actionButton"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Low Limit [UTC]"), startEdit_);
    form->addRow(QStringLiteral("High Limit [UTC]"), endEdit_);
    form->addRow(actionButton_);
    connect(actionButton_, &QPushButton::clicked, this, &FlightSelectionDialog::onActionClicked);
}

void FlightSelectionDialog::setActionCaption(const QString& caption) {
    actionButton_->setText(caption);
}

void FlightSelectionDialog::setLimits(const QDateTime& start, const QDateTime& end) {
    startEdit_->setDateTime(start);
    endEdit_->setDateTime(end);
}

void FlightSelectionDialog::showEvent(QShowEvent* event) {
    flightChosen_ = false;
    QDialog::showEvent(event);
}

void FlightSelectionDialog::onActionClicked() {
    guarded([this] {
        flightChosen_ = true;
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        messages_.close();
        messages_.setParam(QStringLiteral("DATE_START"), startEdit_->dateTime().toString(format));
        messages_.setParam(QStringLiteral("DATE_END"), endEdit_->dateTime().toString(format));
        messages_.setParam(QStringLiteral("MARCHE"), main_.aircraftText());
        messages_.open();
        intervalStart_ = startEdit_->dateTime();
        intervalEnd_ = endEdit_->dateTime();
        close();
    });
}

}  // namespace orvane
