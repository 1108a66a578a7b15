#pragma once

#include "records/models.h"
#include "records/row.h"

#include <optional>

// The four practice log tables. A list read gives an empty list when nothing matches.
//
// A log row is unsynchronised by the device's own mark alone (`unsent`, see models.h): 1 means the device
// changed it after it last went up, 0 that it holds what the server has. Its createTime is the device's clock
// and its syncTime the server's, so comparing the two would tell nothing on a device whose clock is wrong.
// Only a row that no write of this version has touched (one of an older file, or copied from an older
// database) has no mark, and is judged as that version judged it: unsynchronised when its syncTime is 0 or
// its createTime is later than its syncTime.
namespace oralnest {

/// The condition on a log table's columns that picks its unsynchronised rows.
const QString& unsynchronisedCondition();

/// One row per practised lesson.
class CourseLogData {
public:
    static std::optional<Row> getCourseLog(int courseId);
    static qint64 addCourseLog(const CourseLog& log);
    /// Writes the set fields on every row of log.courseId.
    static qint64 updateCourseLog(const CourseLog& log);
    static Rows getCourseLogList(int unitId);
    static Rows getCourseLogListSync();
    /// Copies every row of the old database's table; gives the number of rows read.
    static int copyOldToNew();
};

/// One row per lesson and local calendar day.
class CourseLogDayData {
public:
    /// Today's row of the lesson in that book.
    static std::optional<Row> getCourseLogDay(int bookId, int courseId);
    static qint64 addCourseLogDay(const CourseLogDay& log);
    /// Writes the set fields on today's rows of log.courseId, in every book.
    static void updateCourseLogDay(const CourseLogDay& log);
    static void updateCourseLogDaySyncTime(const CourseLogDay& log);
    static void updateCourseLogDayRemark(const CourseLogDay& log);
    /// One row (bookId, createTime, studentId) per local day with rows of the book, newest day first.
    static Rows getCourseLogDayDate(int bookId);
    /// The units practised in the book on the local day of createTime: curriculumId, bookId, unitId, name
    /// (the unit's, empty when the catalogue lacks it), createTime.
    static Rows getCourseLogDayUnit(qint64 createTime, int bookId);
    /// The day rows of the unit on the local day of createTime, once per matching course_log row.
    static Rows getCourseLogDayCourse(qint64 createTime, int bookId, int unitId);
    static Rows getCourseLogDayListSync();
    static int copyOldToNew();
};

/// One row per practised sentence.
class SentenceLogData {
public:
    static std::optional<Row> getSentenceLog(int sentenceId);
    static qint64 addSentenceLog(const SentenceLog& log);
    /// Writes the set fields on every row of log.sentenceId.
    static qint64 updateSentenceLog(const SentenceLog& log);
    static Rows getSentenceLogListSync();
};

/// One row per practised textbook unit.
class UnitLogData {
public:
    static std::optional<Row> getUnitLog(int unitId);
    static qint64 addUnitLog(const UnitLog& log);
    /// Writes the set fields on every row of log.unitId.
    static qint64 updateUnitLog(const UnitLog& log);
    static Rows getUnitLogListSync();
};

} // namespace oralnest
