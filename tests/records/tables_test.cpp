/*
 * Writes rows through the data classes of each table and reads them back, to pin down which rows a
 * query finds and which columns an update touches. The tests run on the live database that
 * RecordsTest::SetUp prepares, with the clock at 10:00 on 2 March 2026. Rows go in through the
 * data classes or, for tables such as unit and book, straight through insertRows. Joins, day
 * limits and update keys are told apart by giving rows distinct numbers and comparing whole
 * columns.
 */
#include "base/clock.h"
#include "records/catalogue_data.h"
#include "records/edition_data.h"
#include "records/log_data.h"
#include "records/queries.h"
#include "records/student_data.h"
#include "records/support/records_fixture.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

class TablesTest : public test::RecordsTest {
protected:
    // A QDateTime without a time zone is local time, so the days here match the local days the
    // queries work with. All dates fall in the month of the fixture's clock.
    static qint64 at(int day, int hour, int minute = 0, int second = 0) {
        return QDateTime({2026, 3, day}, {hour, minute, second}).toSecsSinceEpoch();
    }
    static std::vector<qint64> column(const Rows& rows, const QString& name) {
        std::vector<qint64> values;
        // The fallback of -99 marks a column without a value, and cannot be mistaken for a stored
        // 0 or -1.
        for (const Row& row : rows)
            values.push_back(row.integer(name, -99));
        return values;
    }
    static void addDay(int bookId, int unitId, int courseId, qint64 createTime, int listen = 1) {
        CourseLogDayData::addCourseLogDay(CourseLogDay{.curriculumId = 1,
                                                       .bookId = bookId,
                                                       .unitId = unitId,
                                                       .courseId = courseId,
                                                       .courseName = "L",
                                                       .listen = listen,
                                                       .createTime = createTime});
    }
};

TEST_F(TablesTest, ThePupilRowKeepsTheFieldsThatWereNeverSet) {
    EXPECT_FALSE(StudentData::getIsSyncUpdateStudent()) << "no pupil row";
    StudentData::addStudent(
        Student{.id = 7, .username = "li", .realname = "李雷", .bookId = 3, .syncTime = 5, .classNo = "2"});
    EXPECT_TRUE(StudentData::hasStudent());
    // Just id and syncTime are given, so the name and the book of the first write must survive.
    // The class number does not: it goes from "2" back to its starting value.
    EXPECT_EQ(StudentData::updateStudent(Student{.id = 7, .syncTime = 900}), 1);
    const Row row = *StudentData::getStudent();
    EXPECT_EQ(row.integer("syncTime"), 900);
    EXPECT_EQ(row.text("classNo"), "0") << "classNo starts at \"0\" and is always written";
    EXPECT_EQ(row.text("realname"), "李雷");
    EXPECT_EQ(row.integer("bookId"), 3);

    // The sync mark is read for the pupil whose id is set here, so changing the id to 8 further
    // down hides the mark of pupil 7.
    StateManager::studentId = 7;
    StudentData::updateStudentSchoolName("实验小学");
    StudentData::updateStudentRealName("韩梅梅");
    StudentData::isSyncUpdateStudent(1);
    EXPECT_EQ(StudentData::getStudent()->text("schoolName"), "实验小学");
    EXPECT_EQ(StudentData::getStudent()->text("realname"), "韩梅梅");
    EXPECT_TRUE(StudentData::getIsSyncUpdateStudent());
    StateManager::studentId = 8;
    EXPECT_FALSE(StudentData::getIsSyncUpdateStudent()) << "another pupil's flag";
}

TEST_F(TablesTest, UnitsAreListedWithTheirLogsByLevelThenId) {
    // The highest level comes first and equal levels go by id: 13 has level 2, then 11 and 12
    // share level 1. Unit 14 has the highest level but belongs to book 2, so it must not appear.
    insertRows("unit", {{{"id", 12}, {"bookId", 1}, {"name", "B"}, {"level", 1}},
                        {{"id", 11}, {"bookId", 1}, {"name", "A"}, {"level", 1}},
                        {{"id", 13}, {"bookId", 1}, {"name", "C"}, {"level", 2}},
                        {{"id", 14}, {"bookId", 2}, {"name", "D"}, {"level", 9}}});
    Rows units = UnitData::getUnitList(1);
    EXPECT_THAT(column(units, "id"), ElementsAre(13, 11, 12));
    EXPECT_THAT(column(units, "progress"), ElementsAre(-99, -99, -99)) << "no log: empty log columns";
    EXPECT_THAT(units[0].columns().size(), 11u);

    // Units are joined to their logs, and two log rows for unit 11 make it appear twice. Units
    // without a log still keep their place in the list.
    UnitLogData::addUnitLog(UnitLog{.unitId = 11, .progress = 50, .score = 80, .createTime = 10});
    UnitLogData::addUnitLog(UnitLog{.unitId = 11, .progress = 60, .createTime = 11});
    units = UnitData::getUnitList(1);
    EXPECT_THAT(column(units, "id"), ElementsAre(13, 11, 11, 12)) << "once per log row";
    EXPECT_EQ(units[1].integer("unitId"), 11);
    EXPECT_TRUE(UnitData::getUnitList(3).empty());
    EXPECT_EQ(UnitData::getUnit(14)->text("name"), "D");
}

TEST_F(TablesTest, TodayRunsFromTheFirstToTheLastLocalSecond) {
    // Both ends belong to the window: 00:00:00 and 23:59:59 of 2 March.
    const DayWindow day = today();
    EXPECT_EQ(day.start, at(2, 0));
    EXPECT_EQ(day.end, at(2, 23, 59, 59));

    // The listen counts 1 to 4 tell the rows apart. The times lie right at the edges of the day,
    // one second before it, on its last and first second, and one second after it.
    addDay(1, 5, 40, at(1, 23, 59, 59), 1);
    EXPECT_FALSE(CourseLogDayData::getCourseLogDay(1, 40)) << "practised only yesterday";
    addDay(1, 5, 40, at(2, 23, 59, 59), 2);
    addDay(2, 5, 40, at(2, 0), 3);
    addDay(1, 5, 40, at(3, 0), 4);
    EXPECT_EQ(CourseLogDayData::getCourseLogDay(1, 40)->integer("listen"), 2);
    EXPECT_EQ(CourseLogDayData::getCourseLogDay(2, 40)->integer("listen"), 3);

    // These updates go by lesson and day and take no account of the book. Rows 2 and 3 change
    // although they belong to books 1 and 2, while yesterday's and tomorrow's rows keep their
    // values.
    CourseLogDayData::updateCourseLogDay(CourseLogDay{.courseId = 40, .listen = 9});
    CourseLogDayData::updateCourseLogDaySyncTime(CourseLogDay{.courseId = 40, .syncTime = 77});
    CourseLogDayData::updateCourseLogDayRemark(CourseLogDay{.courseId = 40, .remark = 3});
    const Rows rows = tableRows("course_log_day");
    EXPECT_THAT(column(rows, "listen"), ElementsAre(1, 9, 9, 4))
        << "today's rows of the lesson in every book";
    EXPECT_THAT(column(rows, "syncTime"), ElementsAre(0, 77, 77, 0));
    EXPECT_THAT(column(rows, "remark"), ElementsAre(0, 3, 3, 0));
}

TEST_F(TablesTest, TheFootprintGroupsByLocalDay) {
    insertRows("unit", {{{"id", 5}, {"bookId", 1}, {"name", "Unit 5"}}});
    // Two log rows for the same lesson, to show how the join in the lesson list multiplies its
    // result.
    insertRows("course_log", {{{"courseId", 40}}, {{"courseId", 40}}});
    addDay(1, 5, 40, at(1, 8));
    addDay(1, 5, 41, at(1, 22));
    addDay(1, 6, 42, at(1, 23));
    addDay(1, 5, 40, at(2, 9));
    // Half past midnight tells local days from UTC days: at UTC+8 this moment is still 2 March in
    // UTC and would fall into the wrong group.
    addDay(1, 5, 40, at(3, 0, 30));
    addDay(2, 5, 40, at(4, 9));
    const Rows days = CourseLogDayData::getCourseLogDayDate(1);
    // Book 1 has five rows on three days, 1 to 3 March. The row of 4 March belongs to book 2 and
    // adds no day.
    ASSERT_EQ(days.size(), 3u);
    EXPECT_GE(days[0].integer("createTime"), at(3, 0));
    // The group of 1 March has rows at 8, 22 and 23 o'clock. The check sets just a bound, so it
    // does not depend on which of them supplies the time.
    EXPECT_LT(days[2].integer("createTime"), at(2, 0)) << "newest day first";
    EXPECT_TRUE(CourseLogDayData::getCourseLogDayDate(9).empty());

    // Noon matches no stored row: any moment of a day stands for the whole day. Unit 6 has no row
    // in the unit table but is still listed, with an empty name.
    const Rows units = CourseLogDayData::getCourseLogDayUnit(at(1, 12), 1);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_THAT(column(units, "unitId"), testing::UnorderedElementsAre(5, 6));
    for (const Row& unit : units)
        EXPECT_EQ(unit.text("name"), unit.integer("unitId") == 5 ? "Unit 5" : "");

    // Lesson 40 comes twice because of its two log rows, and 41 once with empty log columns.
    // Lesson 42 was practised that day too, but in unit 6.
    const Rows courses = CourseLogDayData::getCourseLogDayCourse(at(1, 12), 1, 5);
    EXPECT_THAT(column(courses, "courseId"), testing::UnorderedElementsAre(40, 40, 41))
        << "once for each course_log row of the lesson, once without";
    EXPECT_EQ(courses[0].columns().size(), 12u);
}

// A row is due when it has no sync time or when createTime is later than syncTime. With 100
// against 99 lesson 2 is due; with 100 against 100 lesson 3 is not, so equal times count as
// synchronised.
TEST_F(TablesTest, UnsynchronisedRowsAreThoseNeverStampedOrChangedSince) {
    CourseLogData::addCourseLog(CourseLog{.courseId = 1, .createTime = 50});
    CourseLogData::addCourseLog(CourseLog{.courseId = 2, .createTime = 100, .syncTime = 99});
    CourseLogData::addCourseLog(CourseLog{.courseId = 3, .createTime = 100, .syncTime = 100});
    EXPECT_THAT(column(CourseLogData::getCourseLogListSync(), "courseId"), ElementsAre(1, 2));
    SentenceLogData::addSentenceLog(SentenceLog{.sentenceId = 4, .createTime = 100, .syncTime = 100});
    EXPECT_TRUE(SentenceLogData::getSentenceLogListSync().empty());
    addDay(1, 1, 1, 5);
    EXPECT_EQ(CourseLogDayData::getCourseLogDayListSync().size(), 1u);
    UnitLogData::addUnitLog(UnitLog{.unitId = 1});
    EXPECT_EQ(UnitLogData::getUnitLogListSync().size(), 1u) << "a new row without syncTime";
}

TEST_F(TablesTest, LogUpdatesWriteEveryRowOfTheirId) {
    SentenceLogData::addSentenceLog(SentenceLog{.courseId = 1, .sentenceId = 4, .listen = 1});
    SentenceLogData::addSentenceLog(SentenceLog{.courseId = 2, .sentenceId = 4, .listen = 1});
    // The sentence id alone is the key, so the rows of both lessons change and the result is 2.
    // The listen counts stay, because fields that are not set are not written.
    EXPECT_EQ(SentenceLogData::updateSentenceLog(SentenceLog{.sentenceId = 4, .record = 2}), 2);
    EXPECT_THAT(column(tableRows("sentence_log"), "listen"), ElementsAre(1, 1));
    EXPECT_THAT(column(tableRows("sentence_log"), "record"), ElementsAre(2, 2));
    // An update that matches no row returns 0 and does not insert one.
    EXPECT_EQ(CourseLogData::updateCourseLog(CourseLog{.courseId = 9, .syncTime = 3}), 0);
    EXPECT_FALSE(UnitLogData::getUnitLog(9));
}

TEST_F(TablesTest, WorkbookRowsRewriteEveryField) {
    // An empty string has to be stored as text; typeof would report "null" if it had become NULL.
    QuestionData::insetQuestion(QuestionInfo{.id = 3, .isDo = 1, .record = 2, .record1 = ""});
    EXPECT_EQ(DataManager::execute("SELECT typeof(record1) AS t FROM question").rows.front().text("t"),
              "text");
    // Unlike the log updates, this writes the whole struct. isDo and record are not given, so
    // their earlier 1 and 2 are overwritten with the starting value 0.
    QuestionData::updateQuestion(QuestionInfo{.id = 3, .isRecord = 1, .score = 100, .record1 = "a|b"});
    const QuestionInfo question = *QuestionData::getQuestion(3);
    EXPECT_EQ(question.isDo, 0);
    EXPECT_EQ(question.record, 0);
    EXPECT_EQ(question.record1, "a|b");
    QuestionData::deleteQuestion(3);
    EXPECT_FALSE(QuestionData::getQuestion(3));

    PatyData::insetPaty(PatyInfo{.id = 8, .score = 40});
    PatyData::updatePaty(PatyInfo{.id = 8, .score = 90});
    EXPECT_EQ(PatyData::getPaty(8)->score, 90);
    PatyData::deletePaty(8);
    EXPECT_FALSE(PatyData::getPaty(8));
}

TEST_F(TablesTest, RedoRowsAreFoundByPartUnitAndQuestion) {
    // The values are positional: the first is the key of getRedoList, the second that of
    // getRedoPatyList and deleteRedo, the third that of getRedoQuestionList, and the fourth is
    // patyChildID.
    for (const RedoInfo& redo : {RedoInfo{1, 10, 100, 5}, RedoInfo{2, 10, 101, 6}, RedoInfo{3, 11, 102, 7}})
        RedoData::insetRedo(redo);
    EXPECT_EQ(RedoData::getRedoList(2).size(), 1u);
    EXPECT_EQ(RedoData::getRedoPatyList(10).size(), 2u);
    EXPECT_EQ(RedoData::getRedoQuestionList(102).front().patyChildID, 7);
    RedoData::deleteRedo(10);
    EXPECT_TRUE(RedoData::getRedoPatyList(10).empty());
    EXPECT_EQ(RedoData::getRedoPatyList(11).size(), 1u) << "another unit's rows stay";

    EXPECT_FALSE(UnitPatyData::getUnitPatyList(10));
    UnitPatyData::insetUnitPaty(UnitPatyInfo{.unitID = 10, .patyNum = 4});
    EXPECT_EQ(UnitPatyData::getUnitPatyList(10)->patyNum, 4);
}

TEST_F(TablesTest, TheChosenBookAndSchoolRows) {
    EXPECT_FALSE(SchoolData::getSchool(5));
    SchoolData::insetSchool(SchoolDataInfo{.id = 1, .name = "小学"});
    // The row is found although its id is 1 and 5 is asked for, so the argument does not select
    // the row.
    const SchoolDataInfo school = *SchoolData::getSchool(5);
    EXPECT_EQ(school.id, 1);
    EXPECT_EQ(school.tempId, -1) << "the starting tempId is stored";
    // Changes the name alone; tempId must still be -1 afterwards.
    SchoolData::updateStudentSchoolName("中学", 1);
    EXPECT_EQ(SchoolData::getSchool()->name, "中学");
    EXPECT_EQ(SchoolData::getSchool()->tempId, -1);

    EXPECT_FALSE(UnitInfoData::getUnitInfo(UnitInfoData::ID));
    UnitInfoData::insetUnitInfoData(UnitInfo{.name = "一年级上", .id = UnitInfoData::ID});
    UnitInfoData::updateUnitInfoData(UnitInfo{.name = "二年级上", .id = UnitInfoData::ID});
    EXPECT_EQ(UnitInfoData::getUnitInfo(UnitInfoData::ID)->name, "二年级上");
    // The lookups ending in Old do not see the rows just written, so they stay empty here.
    EXPECT_FALSE(UnitInfoData::getUnitInfoOld(UnitInfoData::ID));
    EXPECT_FALSE(SchoolData::getSchoolOld());
}

TEST_F(TablesTest, WorkbookUnitsAndBooksInTheirOrder) {
    // Inserted out of order on purpose: workbook units come back by id, 3 before 9, while books
    // below come back by sequence, which puts book 2 before book 1.
    insertRows("unitQX",
               {{{"id", 9}, {"bookId", 1}}, {{"id", 3}, {"bookId", 1}}, {{"id", 5}, {"bookId", 2}}});
    EXPECT_THAT(column(UnitQXData::getUnitQXList(1), "id"), ElementsAre(3, 9));
    EXPECT_TRUE(UnitQXData::getUnitQXList(4).empty());
    insertRows("book", {{{"id", 1}, {"sequence", 2}}, {{"id", 2}, {"sequence", 1}}});
    EXPECT_THAT(column(BookData::getBookList(), "id"), ElementsAre(2, 1));
    EXPECT_EQ(BookData::getBook(1)->integer("sequence"), 2);
}

} // namespace
} // namespace oralnest
