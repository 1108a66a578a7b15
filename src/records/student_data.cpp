/*
 * Runs SQL against the student table through DataManager and hands back the row found, the number
 * of changed rows or the new row's id. The flag, the school name and the real name are tied to the
 * row whose id is StateManager::studentId, so that id has to be set before those methods are
 * called; the other methods do not look at it. The two Old methods send their SQL through
 * executeOld instead, whose result may be absent.
 */
#include "records/student_data.h"

#include "records/data_manager.h"
#include "records/queries.h"

namespace oralnest {

qint64 StudentData::isSyncUpdateStudent(int value) {
    return DataManager::execute("UPDATE student SET isSync = ? WHERE id = ?",
                                {value, StateManager::studentId})
        .changes;
}

bool StudentData::getIsSyncUpdateStudent() {
    const auto row =
        firstRow(DataManager::execute("SELECT isSync FROM student WHERE id = ?", {StateManager::studentId}));
    return row && row->integer("isSync") != 0;
}

bool StudentData::hasStudent() {
    // COUNT(*) without GROUP BY gives one row even for an empty table, so front() has a row to
    // read.
    return DataManager::execute("SELECT COUNT(*) AS count FROM student").rows.front().integer("count") >= 1;
}

bool StudentData::hasStudentOld() {
    const auto result = DataManager::executeOld("SELECT COUNT(*) AS count FROM student");
    return result && result->rows.front().integer("count") >= 1;
}

std::optional<Row> StudentData::getStudent() {
    return firstRow(DataManager::execute("SELECT * FROM student"));
}

std::optional<Row> StudentData::getStudentOld() {
    return firstRow(DataManager::executeOld("SELECT * FROM student"));
}

qint64 StudentData::addStudent(const Student& student) {
    return DataManager::execute(DataManager::getInsertSql(student)).lastInsertId;
}

qint64 StudentData::updateStudent(const Student& student) {
    // The empty condition is what makes the update reach the whole table instead of the logged-in
    // pupil's row.
    return updateWhere(DataManager::getUpdateSql(student), "", {});
}

qint64 StudentData::updateStudentSchoolName(const QString& schoolName) {
    return DataManager::execute("UPDATE student SET schoolName = ? WHERE id = ?",
                                {schoolName, StateManager::studentId})
        .changes;
}

qint64 StudentData::updateStudentRealName(const QString& realName) {
    return DataManager::execute("UPDATE student SET realname = ? WHERE id = ?",
                                {realName, StateManager::studentId})
        .changes;
}

} // namespace oralnest
