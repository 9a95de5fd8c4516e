/*
 * Keeps the seconds apart from the edited time: the editor holds hours and minutes with zero
 * seconds, and timeOfDay adds the held seconds back.
 */
#include "SecondsTimeEdit.h"

namespace orvane {

SecondsTimeEdit::SecondsTimeEdit(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("HH:mm:00"));
}

void SecondsTimeEdit::setTimeOfDay(const QTime& time) {
    seconds_ = time.second();
    setTime(QTime(time.hour(), time.minute(), 0));
}

QTime SecondsTimeEdit::timeOfDay() const {
    const QTime shown = time();
    return QTime(shown.hour(), shown.minute(), seconds_);
}

}  // namespace orvane
