/*
 * Picks the screen that start-up opens and fills StateManager and SchoolInfo on the way.
 * readChosenSchool() has to run before chooseFirstScreen(), because choose() falls back on
 * SchoolInfo::schoolName when the pupil's row names no school. choose() prefers the stored pupil,
 * then tries the older databases one after another through migrate(), and ends at the login when
 * no pupil turns up. byRule() then maps the school and the book to a screen.
 */
#include "app/first_screen.h"

#include "records/catalogue_data.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/log_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"

#include <optional>

namespace oralnest {
namespace {

// A missing or NULL column gives nullopt while an empty string stays a value; byRule() tests only
// for nullopt, so the difference decides the screen.
std::optional<QString> textOf(const Row& row, const QString& column) {
    const QVariant value = row.value(column);
    return value.isValid() && !value.isNull() ? std::optional(value.toString()) : std::nullopt;
}

// The fallback of -1 is also what forgetPupil() writes for "none", and it stays distinct from 0,
// which byRule() sends to the grade screen.
int numberOf(const Row& row, const QString& column) {
    return int(row.integer(column, -1));
}

// Without a book, bookName keeps whatever it held before; the other fields are overwritten, with
// nullopt, -1 or 0 standing in for missing values.
void fillState(const Row& pupil, const std::optional<Row>& book) {
    StateManager::curriculumId = numberOf(pupil, "curriculumId");
    StateManager::bookId = numberOf(pupil, "bookId");
    if (book)
        StateManager::bookName = textOf(*book, "name");
    StateManager::classId = numberOf(pupil, "classId");
    StateManager::className = textOf(pupil, "className");
    StateManager::studentId = numberOf(pupil, "id");
    StateManager::username = textOf(pupil, "username");
    StateManager::realname = textOf(pupil, "realname");
    StateManager::avatar = textOf(pupil, "avatar");
    StateManager::syncTime = pupil.integer("syncTime", 0);
}

// The school is tested before the book, so a pupil with neither starts at SchoolMainScreen. With a
// school, bookId 0 leads to GradeScreen and bookId 12 to UnitScreen.
FirstScreen byRule(const std::optional<QString>& schoolName, int bookId) {
    if (!schoolName)
        return {"SchoolMainScreen", true};
    if (bookId == 0)
        return {"GradeScreen", true};
    return {"UnitScreen", false};
}

// The school's name is not carried over here; migrate() stores it in a separate update once it has
// also looked at the older school table.
Student migratedPupil(const Row& old) {
    Student pupil;
    pupil.curriculumId = numberOf(old, "curriculumId");
    pupil.bookId = numberOf(old, "bookId");
    pupil.classId = numberOf(old, "classId");
    pupil.className = textOf(old, "className");
    pupil.id = numberOf(old, "id");
    pupil.username = textOf(old, "username");
    pupil.realname = textOf(old, "realname");
    pupil.avatar = textOf(old, "avatar");
    pupil.syncTime = old.integer("syncTime", -1);
    return pupil;
}

/// Copies the pupil, the chosen book's name, the lesson logs and the school of an older database.
std::optional<QString> migrate(const Row& old) {
    DataManager::Transaction transaction;
    StudentData::addStudent(migratedPupil(old));
    fillState(old, BookData::getBookOld(numberOf(old, "bookId")));
    if (const auto bookName = UnitInfoData::getUnitInfoOld(UnitInfoData::ID))
        UnitInfoData::insetUnitInfoData(*bookName);
    CourseLogData::copyOldToNew();
    CourseLogDayData::copyOldToNew();
    std::optional<QString> schoolName = textOf(old, "schoolName");
    // The older school table outranks the pupil's row: its name replaces the one read above, even
    // when that name is nullopt.
    if (const auto school = SchoolData::getSchoolOld()) {
        SchoolData::insetSchool(*school);
        schoolName = school->name;
    }
    // The school that this first screen follows is stored with the pupil, also when the older file kept it
    // on the pupil row alone: every later start reads it from there.
    if (StudentData::hasStudent() && schoolName)
        StudentData::updateStudentSchoolName(*schoolName);
    transaction.commit();
    DataManager::clearOld();
    return schoolName;
}

/// The state record as before a pupil was read.
void forgetPupil() {
    StateManager::curriculumId = -1;
    StateManager::bookId = -1;
    StateManager::bookName.reset();
    StateManager::classId = -1;
    StateManager::className.reset();
    StateManager::studentId = -1;
    StateManager::username.reset();
    StateManager::realname.reset();
    StateManager::avatar.reset();
    StateManager::syncTime = 0;
}

FirstScreen choose() {
    if (StudentData::hasStudent()) {
        const Row pupil = *StudentData::getStudent();
        std::optional<QString> schoolName = textOf(pupil, "schoolName");
        // The fallback only steers the choice of screen; it is not written back to the pupil's
        // row.
        if ((!schoolName || schoolName->isEmpty()) && SchoolInfo::schoolName != SchoolInfo::NO_SCHOOL)
            schoolName = SchoolInfo::schoolName;
        fillState(pupil, BookData::getBook(numberOf(pupil, "bookId")));
        return byRule(schoolName, StateManager::bookId);
    }
    // An older file that cannot be read holds no pupil for us: it is kept aside, neither read again nor
    // deleted, and the next one, if any, is tried.
    for (qsizetype tries = DataManager::OLD_DBS.size(); tries > 0; --tries) {
        try {
            // Each round returns, breaks or sets one file aside, and the number of rounds is
            // capped by OLD_DBS. With two older files of which the first is unreadable, round one
            // keeps it aside and round two migrates the second.
            if (!StudentData::hasStudentOld())
                break;
            const Row old = *StudentData::getStudentOld();
            const std::optional<QString> schoolName = migrate(old);
            return byRule(schoolName, numberOf(old, "bookId"));
        } catch (const OldDatabaseError&) {
            // migrate() calls fillState() before it copies the logs and the school, so a read
            // error there would otherwise leave the failed pupil's values for the next round or
            // the login.
            forgetPupil();
            DataManager::keepOldAside();
        }
    }
    return {"loginScreen", false};
}

} // namespace

// A missing row, a NULL name and an empty name all end as NO_SCHOOL, so that choose() has a single
// value to compare with.
void readChosenSchool() {
    const auto school = SchoolData::getSchool();
    SchoolInfo::tempId = school ? school->tempId : -1;
    SchoolInfo::schoolName = school ? school->name.value_or(QString()) : QString();
    if (SchoolInfo::schoolName.isEmpty())
        SchoolInfo::schoolName = SchoolInfo::NO_SCHOOL;
}

FirstScreen chooseFirstScreen() {
    try {
        return choose();
    } catch (const ActionError&) {
        forgetPupil();
        throw;
    }
}

} // namespace oralnest
