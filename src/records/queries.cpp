/*
 * Turns the date from Clock::now() into local-time bounds, 00:00:00 and 23:59:59, in epoch
 * seconds.
 */
#include "records/queries.h"

#include "base/clock.h"

namespace oralnest {

DayWindow today() {
    const QDate date = Clock::now().date();
    return {QDateTime(date, QTime(0, 0, 0)).toSecsSinceEpoch(),
            QDateTime(date, QTime(23, 59, 59)).toSecsSinceEpoch()};
}

} // namespace oralnest
