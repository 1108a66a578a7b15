#pragma once

#include "records/models.h"
#include "records/row.h"

#include <optional>

namespace oralnest {

/// The pupil table: at most one row, the pupil who signed in last.
class StudentData {
public:
    /// Sets `isSync` (1: practice changes wait for synchronisation) on the logged-in pupil's row.
    static qint64 isSyncUpdateStudent(int value);
    /// The logged-in pupil's `isSync`; false without such a row.
    static bool getIsSyncUpdateStudent();

    static bool hasStudent();
    static bool hasStudentOld();
    static std::optional<Row> getStudent();
    static std::optional<Row> getStudentOld();
    static qint64 addStudent(const Student& student);
    /// Writes the set fields (classNo always among them) into every row of the table.
    static qint64 updateStudent(const Student& student);
    static qint64 updateStudentSchoolName(const QString& schoolName);
    static qint64 updateStudentRealName(const QString& realName);
};

} // namespace oralnest
