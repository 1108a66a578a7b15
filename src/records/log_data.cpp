/*
 * Keeps the study logs of courses, course days, sentences and units, and finds the rows still to
 * be synchronised. Reads return plain rows, while writes take models and go through the
 * DataManager builders, except for two updates of a single column. The day log can hold a course
 * once per day, so its current-day reads and updates add the window from today() to the course id.
 * The ListSync reads of all four tables share one condition, and the two copyOldToNew methods
 * share one transactional copy from the old database.
 */
#include "records/log_data.h"

#include "records/queries.h"

namespace oralnest {
namespace {

// The leading space lets this follow a table name directly. The condition comes from a function
// whose static is built on first call, so it is ready here although it is defined further down.
const QString UNSYNCHRONISED = " WHERE " + unsynchronisedCondition();
// Takes two values, the start and the end of the day, and both ends are included. They must be
// bound after the values of the conditions before it.
const QString TODAY = "createTime >= ? AND createTime <= ?";
// Compares calendar days in the device's time zone, so any moment of a day, in Unix seconds,
// selects that whole day. The query must give course_log_day the alias d.
const QString SAME_DAY = "date(d.createTime, 'unixepoch', 'localtime') = date(?, 'unixepoch', 'localtime')";

// Returns the number of rows read from the old table, or 0 when there is no old database. Columns
// that the present table lacks are dropped by getInsertSqlByTable, so an older layout can still be
// copied.
int copyOld(const QString& table) {
    const auto old = DataManager::executeOld("SELECT * FROM " + sqlite::quoted(table));
    if (!old)
        return 0;
    // Opened after the old rows are in memory, so it covers the inserts alone. If one of them
    // throws, commit is not reached and none of the rows stay.
    DataManager::Transaction transaction;
    for (const Row& row : old->rows)
        DataManager::execute(DataManager::getInsertSqlByTable(row, table));
    transaction.commit();
    return int(old->rows.size());
}

// Completes an update that has no condition yet and limits it to the course's rows of the current
// day. Without the window, the same course's rows of earlier days would be overwritten too.
void updateToday(SqlStatement update, int courseId) {
    const DayWindow day = today();
    updateWhere(std::move(update), "courseId = ? AND " + TODAY, {courseId, day.start, day.end});
}

} // namespace

// A set unsent mark decides alone: 1 selects the row, and 0 leaves it out even when createTime is
// later than syncTime. Only a NULL mark falls back to the times: syncTime 0 selects the row, as
// does createTime 200 with syncTime 100, but not createTime 100 with syncTime 200. The outer
// brackets let callers put NOT or AND around the whole.
const QString& unsynchronisedCondition() {
    // Never NULL for a row with a mark, so that NOT of it picks the other rows.
    static const QString condition = "((unsent IS NOT NULL AND unsent <> 0) OR "
                                     "(unsent IS NULL AND (syncTime = 0 OR createTime > syncTime)))";
    return condition;
}

std::optional<Row> CourseLogData::getCourseLog(int courseId) {
    return firstRow(DataManager::execute("SELECT * FROM course_log WHERE courseId = ?", {courseId}));
}

qint64 CourseLogData::addCourseLog(const CourseLog& log) {
    return DataManager::execute(DataManager::getInsertSql(log)).lastInsertId;
}

// Writes only the fields that the builder counts as set, so columns whose field is unset or -1
// keep their stored values.
qint64 CourseLogData::updateCourseLog(const CourseLog& log) {
    return updateWhere(DataManager::getUpdateSql(log), "courseId = ?", {log.courseId});
}

Rows CourseLogData::getCourseLogList(int unitId) {
    return DataManager::execute("SELECT * FROM course_log WHERE unitId = ?", {unitId}).rows;
}

Rows CourseLogData::getCourseLogListSync() {
    return DataManager::execute("SELECT * FROM course_log" + UNSYNCHRONISED).rows;
}

int CourseLogData::copyOldToNew() {
    return copyOld("course_log");
}

std::optional<Row> CourseLogDayData::getCourseLogDay(int bookId, int courseId) {
    const DayWindow day = today();
    return firstRow(
        DataManager::execute("SELECT * FROM course_log_day WHERE bookId = ? AND courseId = ? AND " + TODAY,
                             {bookId, courseId, day.start, day.end}));
}

qint64 CourseLogDayData::addCourseLogDay(const CourseLogDay& log) {
    return DataManager::execute(DataManager::getInsertSql(log)).lastInsertId;
}

void CourseLogDayData::updateCourseLogDay(const CourseLogDay& log) {
    updateToday(DataManager::getUpdateSql(log), log.courseId);
}

// Touches syncTime alone, so the scores and marks of today's row stay as they are. The value is
// bound directly and does not pass the builder's filter for unset and -1 fields.
void CourseLogDayData::updateCourseLogDaySyncTime(const CourseLogDay& log) {
    updateToday({"UPDATE course_log_day SET syncTime = ?", {log.syncTime}}, log.courseId);
}

void CourseLogDayData::updateCourseLogDayRemark(const CourseLogDay& log) {
    updateToday({"UPDATE course_log_day SET remark = ?", {log.remark}}, log.courseId);
}

// Gives one row per local day on which the book was studied, latest first. SQLite takes createTime
// from some row of the day, so it identifies the day and not its first or last entry;
// getCourseLogDayUnit and getCourseLogDayCourse reduce it to a date again.
Rows CourseLogDayData::getCourseLogDayDate(int bookId) {
    return DataManager::execute(
               "SELECT bookId, createTime, studentId FROM course_log_day WHERE bookId = ? "
               "GROUP BY date(createTime, 'unixepoch', 'localtime') ORDER BY createTime DESC",
               {bookId})
        .rows;
}

// Gives one row per unit studied on the day of createTime. The left join keeps a unit that is
// absent from the unit table, with a NULL name.
Rows CourseLogDayData::getCourseLogDayUnit(qint64 createTime, int bookId) {
    return DataManager::execute(
               "SELECT d.curriculumId AS curriculumId, d.bookId AS bookId, d.unitId AS unitId, "
               "u.name AS name, d.createTime AS createTime "
               "FROM course_log_day d LEFT JOIN unit u ON u.id = d.unitId "
               "WHERE d.bookId = ? AND " +
                   SAME_DAY + " GROUP BY d.unitId ORDER BY d.unitId",
               {bookId, createTime})
        .rows;
}

// Returns the day's entries of one unit without grouping them. The values are bound in the order
// of the placeholders, with createTime last because SAME_DAY ends the text, unlike the order of
// the parameters.
Rows CourseLogDayData::getCourseLogDayCourse(qint64 createTime, int bookId, int unitId) {
    return DataManager::execute(
               "SELECT d.curriculumId AS curriculumId, d.bookId AS bookId, d.unitId AS unitId, "
               "d.courseId AS courseId, d.courseName AS courseName, d.coursePage AS coursePage, "
               "d.listen AS listen, d.record AS record, d.score AS score, d.remark AS remark, "
               "d.createTime AS createTime, d.studentId AS studentId "
               "FROM course_log_day d LEFT JOIN course_log c ON c.courseId = d.courseId "
               "WHERE d.bookId = ? AND d.unitId = ? AND " +
                   SAME_DAY,
               {bookId, unitId, createTime})
        .rows;
}

Rows CourseLogDayData::getCourseLogDayListSync() {
    return DataManager::execute("SELECT * FROM course_log_day" + UNSYNCHRONISED).rows;
}

int CourseLogDayData::copyOldToNew() {
    return copyOld("course_log_day");
}

std::optional<Row> SentenceLogData::getSentenceLog(int sentenceId) {
    return firstRow(DataManager::execute("SELECT * FROM sentence_log WHERE sentenceId = ?", {sentenceId}));
}

qint64 SentenceLogData::addSentenceLog(const SentenceLog& log) {
    return DataManager::execute(DataManager::getInsertSql(log)).lastInsertId;
}

qint64 SentenceLogData::updateSentenceLog(const SentenceLog& log) {
    return updateWhere(DataManager::getUpdateSql(log), "sentenceId = ?", {log.sentenceId});
}

Rows SentenceLogData::getSentenceLogListSync() {
    return DataManager::execute("SELECT * FROM sentence_log" + UNSYNCHRONISED).rows;
}

std::optional<Row> UnitLogData::getUnitLog(int unitId) {
    return firstRow(DataManager::execute("SELECT * FROM unit_log WHERE unitId = ?", {unitId}));
}

qint64 UnitLogData::addUnitLog(const UnitLog& log) {
    return DataManager::execute(DataManager::getInsertSql(log)).lastInsertId;
}

// The row is found by unitId, and the result tells how the update went; addUnitLog is the call
// that creates a row.
qint64 UnitLogData::updateUnitLog(const UnitLog& log) {
    return updateWhere(DataManager::getUpdateSql(log), "unitId = ?", {log.unitId});
}

Rows UnitLogData::getUnitLogListSync() {
    return DataManager::execute("SELECT * FROM unit_log" + UNSYNCHRONISED).rows;
}

} // namespace oralnest
