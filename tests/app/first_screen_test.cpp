/*
 * Stores a pupil and a school in the current tables, or ships databases under the old names
 * data.db and data106.db, then calls readChosenSchool() followed by chooseFirstScreen(). The
 * returned screen is checked together with what the calls leave behind: the StateManager fields,
 * the stored rows and the old files on disk. An old file is deleted once a migration has
 * succeeded, renamed to data.db.damaged when it cannot be read, and left in place when the current
 * database cannot be written.
 */
#include "app/first_screen.h"
#include "base/action.h"
#include "records/data_manager.h"
#include "records/sqlite.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "records/support/records_fixture.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

class FirstScreenTest : public test::RecordsTest {
protected:
    static QString oldFile(const QString& name) { return DataManager::storeDir().filePath(name); }

    /// An older database holding a pupil (with a school name when one is given) and, optionally, a school.
    static void shipOldDatabase(const QString& name, std::optional<QString> pupilSchool,
                                std::optional<QString> school) {
        test::buildDatabase(oldFile(name));
        sqlite::Connection old(oldFile(name), sqlite::Connection::Mode::ReadWrite);
        // The file name doubles as the pupil's username, so a test can tell which of two old files
        // was taken over. The id 7, book 3 and sync time 500 are the same in both.
        old.run("INSERT INTO student (id, username, bookId, curriculumId, classId, syncTime, schoolName) "
                "VALUES (7, ?, 3, 1, 2, 500, ?)",
                {name, pupilSchool ? QVariant(*pupilSchool) : QVariant()});
        old.run(
            "INSERT INTO course_log (courseId, unitId, bookId, curriculumId, score, createTime, syncTime) "
            "VALUES (11, 5, 3, 1, 80, 400, 0)");
        if (school)
            old.run("INSERT INTO school (id, name, tempId) VALUES (1, ?, 9)", {*school});
    }
};

TEST_F(FirstScreenTest, ChoosesByTheStoredPupil) {
    // A school name on the pupil is enough by itself, and the school row steps in when that name
    // is null. With a school known, book 0 leads to GradeScreen and book 4 to UnitScreen; with
    // neither source, book 4 still leads to SchoolMainScreen.
    const struct {
        QVariant pupilSchool;
        std::optional<QString> schoolRow;
        int bookId;
        FirstScreen expected;
    } cases[] = {
        {"实验小学", std::nullopt, 0, {"GradeScreen", true}},
        {"实验小学", std::nullopt, 4, {"UnitScreen", false}},
        {QVariant(), "育才小学", 4, {"UnitScreen", false}},
        {QVariant(), std::nullopt, 4, {"SchoolMainScreen", true}},
        {"", std::nullopt, 0, {"GradeScreen", true}},
    };
    for (const auto& [pupilSchool, schoolRow, bookId, expected] : cases) {
        // The cases share one database, so rows of the previous case would otherwise decide this
        // one.
        DataManager::execute("DELETE FROM student");
        DataManager::execute("DELETE FROM school");
        insertRows("student",
                   {{{"id", 3}, {"username", "xiaoming"}, {"bookId", bookId}, {"schoolName", pupilSchool}}});
        if (schoolRow)
            insertRows("school", {{{"id", 1}, {"name", *schoolRow}, {"tempId", 2}}});
        readChosenSchool();
        EXPECT_EQ(chooseFirstScreen(), expected) << pupilSchool.toString().toStdString();
        EXPECT_EQ(StateManager::studentId, 3);
        // In the third case the name comes from the school row, yet the pupil's own column must
        // still read null afterwards.
        EXPECT_EQ(StudentData::getStudent()->value("schoolName"), pupilSchool) << "the stored row stays";
    }
}

TEST_F(FirstScreenTest, WithNobodyStoredOpensTheLogin) {
    readChosenSchool();
    EXPECT_EQ(SchoolInfo::schoolName, "选择学校");
    EXPECT_EQ(SchoolInfo::tempId, -1);
    EXPECT_EQ(chooseFirstScreen(), (FirstScreen{"loginScreen", false}));
}

TEST_F(FirstScreenTest, MigratesTheFirstOldFileInOneGoAndThenDeletesBoth) {
    shipOldDatabase("data.db", std::nullopt, "光明小学");
    // This file carries its own pupil, school name and log row, so any of its data leaking in
    // would show in the checks below.
    shipOldDatabase("data106.db", "别的学校", std::nullopt);
    readChosenSchool();
    EXPECT_EQ(chooseFirstScreen(), (FirstScreen{"UnitScreen", false}));
    EXPECT_FALSE(QFile::exists(oldFile("data.db")));
    EXPECT_FALSE(QFile::exists(oldFile("data106.db")));
    const Row pupil = *StudentData::getStudent();
    EXPECT_EQ(pupil.text("username"), "data.db");
    // The pupil was shipped with a null school name; the migration fills it from the old school
    // table.
    EXPECT_EQ(pupil.text("schoolName"), "光明小学");
    EXPECT_EQ(StateManager::syncTime, 500);
    EXPECT_EQ(tableRows("course_log").size(), 1u);
    EXPECT_EQ(tableRows("school").front().text("name"), "光明小学");
}

TEST_F(FirstScreenTest, AMigratedPupilWithoutAnySchoolChoosesOne) {
    shipOldDatabase("data106.db", std::nullopt, std::nullopt);
    readChosenSchool();
    EXPECT_EQ(chooseFirstScreen(), (FirstScreen{"SchoolMainScreen", true}));
}

TEST_F(FirstScreenTest, AnOldFileThatCannotBeReadCountsAsNoPupilAndIsKeptAside) {
    const struct {
        const char* name;
        bool otherOldFile;
        FirstScreen expected;
    } cases[] = {
        {"alone", false, {"loginScreen", false}},
        {"before a readable data106.db", true, {"UnitScreen", false}},
    };
    for (const auto& [name, otherOldFile, expected] : cases) {
        SCOPED_TRACE(name);
        DataManager::execute("DELETE FROM student");
        // Left over from an earlier case, this file would satisfy the check for a kept copy even
        // if nothing had been renamed.
        QFile::remove(oldFile("data.db.damaged"));
        shipOldDatabase("data.db", std::nullopt, "光明小学");
        // The pupil row reads, and the copy of the lesson log fails after the pupil row has been written.
        sqlite::Connection(oldFile("data.db"), sqlite::Connection::Mode::ReadWrite)
            .run("DROP TABLE course_log");
        if (otherOldFile)
            shipOldDatabase("data106.db", "别的学校", std::nullopt);
        readChosenSchool();
        EXPECT_EQ(chooseFirstScreen(), expected);
        EXPECT_FALSE(QFile::exists(oldFile("data.db")));
        EXPECT_TRUE(QFile::exists(oldFile("data.db.damaged"))) << "kept, not deleted";
        EXPECT_FALSE(QFile::exists(oldFile("data106.db")));
        if (otherOldFile) {
            EXPECT_EQ(StudentData::getStudent()->text("username"), "data106.db");
            EXPECT_EQ(StateManager::studentId, 7);
        } else {
            EXPECT_FALSE(StudentData::hasStudent()) << "nothing of the unreadable file was written";
            EXPECT_EQ(StateManager::studentId, -1) << "the state holds no pupil from it either";
            EXPECT_FALSE(StateManager::username);
        }
    }
}

TEST_F(FirstScreenTest, AMigrationThatCannotWriteKeepsTheOldFileAndThrows) {
    shipOldDatabase("data.db", std::nullopt, "光明小学");
    // Here the old file is readable and the table missing from the current database makes the
    // write fail, which must not be mistaken for a damaged file.
    DataManager::execute("DROP TABLE course_log");
    readChosenSchool();
    EXPECT_THROW(chooseFirstScreen(), ActionError);
    EXPECT_TRUE(QFile::exists(oldFile("data.db"))) << "read again at the next start";
    EXPECT_FALSE(QFile::exists(oldFile("data.db.damaged")));
    // The pupil row is written before the lesson log, so its absence shows that a failed migration
    // is undone as a whole.
    EXPECT_FALSE(StudentData::hasStudent());
    EXPECT_EQ(StateManager::studentId, -1);
}

} // namespace
} // namespace oralnest
