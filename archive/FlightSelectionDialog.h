#pragma once
// Flight selection: the interval of recorded messages to replay or chart, by time
// limits, from the flight history or from an eTL page.
//
// For now only the time limits: the action button opens the picked aircraft's
// recorded messages between the two limits, both included.

#include <QDateTime>
#include <QDialog>

#include "Database.h"

class QDateTimeEdit;
class QPushButton;

namespace orvane {

class MainWindow;

class FlightSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit FlightSelectionDialog(MainWindow& main, QWidget* parent = nullptr);

    // The caption of the action button: "Replay" or "Chart".
    void setActionCaption(const QString& caption);

    // False from each show until an interval is chosen.
    bool flightChosen() const { return flightChosen_; }
    QDateTime intervalStart() const { return intervalStart_; }
    QDateTime intervalEnd() const { return intervalEnd_; }
    // The chosen messages of ETL.ETL_MQTT_MESSAGE in time order; open after a choice.
    Query& selectedMessages() { return messages_; }

    // The limits as the pickers hold them.
    void setLimits(const QDateTime& start, const QDateTime& end);

public slots:
    // The time-limit action ("Replay" or "Chart").
    void onActionClicked();

protected:
    void showEvent(QShowEvent* event) override;

    MainWindow& main_;

private:
    Query messages_;
    bool flightChosen_ = false;
    QDateTime intervalStart_;
    QDateTime intervalEnd_;
    QDateTimeEdit* startEdit_ = nullptr;
    QDateTimeEdit* endEdit_ = nullptr;
    QPushButton* actionButton_ = nullptr;
};

}  // namespace orvane
