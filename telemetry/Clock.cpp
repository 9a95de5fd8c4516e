/*
 * Reads the local date and time and counts them as seconds from 1970.
 */
#include <QDateTime>

#include "TelemetryServices.h"
#include "UnixTime.h"

namespace orvane {

int64_t SystemClock::nowLocalSeconds() {
    const QDateTime local = QDateTime::currentDateTime();
    return secondsFrom1970(local.date(), local.time());
}

}  // namespace orvane
