#pragma once
// A time picker that shows hours and minutes followed by ":00" but holds a time
// of day with its seconds: the seconds come with the time that is set, are kept
// while the operator edits the hours and minutes, and cannot be edited.

#include <QTimeEdit>

namespace orvane {

class SecondsTimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit SecondsTimeEdit(QWidget* parent = nullptr);

    void setTimeOfDay(const QTime& time);
    // The shown hours and minutes with the held seconds.
    QTime timeOfDay() const;

private:
    int seconds_ = 0;
};

}  // namespace orvane
