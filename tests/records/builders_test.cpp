/*
 * Checks the SQL statements and rows that DataManager builds from typed models, and that texts
 * come back from the database unchanged. The builder tests compare text and bound values without
 * the fixture; the last test writes awkward texts to a real table and reads them back. Values
 * travel as parameters in column order, so text and values are compared together.
 */
#include "records/data_manager.h"
#include "records/edition_models.h"
#include "records/student_data.h"
#include "records/support/records_fixture.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

// The nth entry of values belongs to the nth question mark in text.
struct BuilderCase {
    const char* what;
    SqlStatement built;
    QString text;
    QVariantList values;
};

TEST(Builders, WriteExactlyTheSetFieldsInFieldOrder) {
    // Input of the copied-row case. bestScore is -1 and the last name is no column of course_log,
    // so of four entries only courseId 4 and score 70 may remain.
    const Row oldRow = Row::fromObject({{"courseId", 4}, {"bestScore", -1}, {"score", 70}, {"x; DROP", 1}});
    // The UPDATE texts end after the SET list; run without a WHERE added to them, they would
    // change every row of the table.
    const std::vector<BuilderCase> cases{
        {"a log update with two fields",
         DataManager::getUpdateSql(CourseLog{.courseId = 5, .syncTime = 100}),
         R"(UPDATE "course_log" SET "courseId" = ?, "syncTime" = ?)",
         {5, qint64(100)}},
        {"a pupil insert always carries classNo",
         DataManager::getInsertSql(Student{.id = 7}),
         R"(INSERT INTO "student" ("id", "classNo") VALUES (?, ?))",
         {7, "0"}},
        {"a pupil update with id and syncTime",
         DataManager::getUpdateSql(Student{.id = 7, .syncTime = 9}),
         R"(UPDATE "student" SET "id" = ?, "syncTime" = ?, "classNo" = ?)",
         {7, qint64(9), "0"}},
        {"texts are written when set, also empty ones",
         DataManager::getInsertSql(CourseLogDay{.courseId = 1, .courseName = "", .listen = 0}),
         R"(INSERT INTO "course_log_day" ("courseId", "courseName", "listen") VALUES (?, ?, ?))",
         {1, "", 0}},
        {"a workbook row model writes every field",
         DataManager::getUpdateSql(QuestionInfo{.id = 3, .isRecord = 1, .score = 50, .record1 = "a|b"}),
         R"(UPDATE "question" SET "id" = ?, "isRecord" = ?, "score" = ?, "isDo" = ?, "record" = ?, "record1" = ?)",
         {3, 1, 50, 0, 0, "a|b"}},
        {"an empty text of a workbook model is written as empty",
         DataManager::getInsertSql(UnitInfo{.id = 100}),
         R"(INSERT INTO "unitInfo" ("name", "id") VALUES (?, ?))",
         {"", 100}},
        {"a copied row keeps only our columns and leaves -1 out",
         DataManager::getInsertSqlByTable(oldRow, "course_log"),
         R"(INSERT INTO "course_log" ("courseId", "score") VALUES (?, ?))",
         {4, 70}},
        {"an update without set fields is empty", DataManager::getUpdateSql(SentenceLog{}), "", {}},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.built.text, c.text);
        EXPECT_EQ(c.built.values, c.values);
    }
}

TEST(Builders, ModelsTravelAsPlainRecords) {
    const Row row = DataManager::modelToObject(SentenceLog{.sentenceId = 2, .listen = 1});
    // Only two fields were set, yet all eight columns come out; the unset record is carried as -1.
    EXPECT_EQ(row.columns().size(), 8u);
    EXPECT_EQ(row.integer("sentenceId"), 2);
    EXPECT_EQ(row.integer("record"), -1);

    // objectToModel takes the pupil's id from this shared static, so it is set before the
    // conversion; the 9 in the row must lose to 42.
    StateManager::studentId = 42;
    const Row server =
        Row::fromObject({{"courseId", 3}, {"listen", QVariant()}, {"studentId", 9}, {"unsent", 1}});
    const auto day = DataManager::objectToModel<CourseLogDay>(server);
    EXPECT_EQ(day.courseId, 3);
    EXPECT_EQ(day.listen, 0) << "an empty number becomes 0 and so is written";
    EXPECT_EQ(day.record, 0) << "a missing number becomes 0";
    EXPECT_EQ(day.studentId, 42) << "the logged-in pupil, whatever the row holds";
    EXPECT_EQ(day.unsent, 0) << "what the server has, whatever the row holds";
    EXPECT_FALSE(day.courseName.has_value()) << "a missing text stays unset";
}

class StoredText : public test::RecordsTest {};

TEST_F(StoredText, QuotesAndColumnNamesAreStoredAsText) {
    // The third text equals a column name, which SQLite would read as the column if it stood in
    // the statement in double quotes.
    for (const QString& text : {QString("O'Neil"), QString("say \"hi\"; DROP TABLE student; --"),
                                QString("schoolName"), QString("学校")}) {
        // getStudent takes no id, so each round must leave only the text under test in the table.
        DataManager::execute("DELETE FROM student");
        StudentData::addStudent(Student{.id = 1, .schoolName = text});
        EXPECT_EQ(StudentData::getStudent()->text("schoolName"), text);
    }
    EXPECT_EQ(tableRows("student").size(), 1u);
}

} // namespace
} // namespace oralnest
