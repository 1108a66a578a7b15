/*
 * Computes the footprint's labels, offsets and popup rule from the arguments alone, without
 * keeping state.
 */
#include "textbook/home_rules.h"

namespace oralnest::home {

QString dayLabel(qint64 seconds) {
    const QDate date = QDateTime::fromSecsSinceEpoch(seconds).date();
    return QStringLiteral("%1.%2").arg(date.month()).arg(date.day());
}

QString yearLabel(qint64 seconds) {
    return QString::number(QDateTime::fromSecsSinceEpoch(seconds).date().year());
}

double scoreX(int score) {
    if (score < 10)
        return 380;
    if (score < 100)
        return 350;
    return 320;
}

bool showTips(std::optional<qint64> answer, const QDateTime& now) {
    if (!answer || *answer == 0)
        return true;
    // The mark must be tested before the value is read as a time: as milliseconds it falls in
    // January 1970, and the popup would show.
    if (*answer == NEVER)
        return false;
    // Calendar days are compared, not hours, so an answer given just before midnight holds only
    // until midnight.
    return QDateTime::fromMSecsSinceEpoch(*answer).date() != now.date();
}

double lessonStep(bool hasRemark) {
    return hasRemark ? 125 : 90;
}

} // namespace oralnest::home
