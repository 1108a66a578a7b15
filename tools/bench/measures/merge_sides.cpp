/*
 * Makes matching lists of day rows for the device and the server, the same on every call with the
 * same count. Both come from one row builder, which differs only in whether column names are
 * shared.
 */
#include "measures/merge_sides.h"

#include <QDateTime>

namespace oralnest::bench {
namespace {

const QStringList COLUMNS{"curriculumId", "bookId", "unitId",     "courseId",
                          "courseName",   "listen", "createTime", "syncTime"};

Row dayRow(qint64 courseId, qint64 createTime, qint64 syncTime, bool ownNames) {
    const QVariantList values{1, 1,          1,       courseId, QStringLiteral("Lesson %1").arg(courseId),
                              3, createTime, syncTime};
    Row row;
    // Copying a QString shares its buffer; the trip through UTF-8 forces a new one for each name.
    for (qsizetype i = 0; i < COLUMNS.size(); ++i)
        row.append(ownNames ? QString::fromUtf8(COLUMNS[i].toUtf8()) : COLUMNS[i], values[i]);
    return row;
}

} // namespace

MergeSides mergeSides(qint64 rows) {
    const qint64 start = QDateTime({2026, 1, 1}, {10, 0}).toSecsSinceEpoch();
    // Wraps after a year: rows 0 and 365 fall on the same day.
    const auto dayOf = [start](qint64 i) { return start + (i % 365) * 86400; };
    // Each list made in one go, as the database and the gateway's decoder hand them over.
    MergeSides sides;
    sides.local.reserve(size_t(rows));
    sides.server.reserve(size_t(rows));
    for (qint64 i = 0; i < rows; ++i)
        sides.local.push_back(dayRow(i, dayOf(i), 0, true));
    for (qint64 i = 0; i < rows; ++i) {
        // With 2,000 rows, row 4 keeps course 4 and meets a local row, while row 5 becomes course
        // 2005 and meets none.
        const qint64 course = i % 4 == 0 ? i : rows + i;
        sides.server.push_back(dayRow(course, dayOf(i) + 60, dayOf(i) + 120 * (i % 3), false));
    }
    return sides;
}

} // namespace oralnest::bench
