/*
 * Runs the merge and the stamping against a real database. MergeStore::mergeIn writes the server's
 * changes to the log tables and the pupil and returns the rows that have to go up; after the
 * upload, MergeStore::stamp gives those rows the server's time. The tests play both steps, with
 * practice or a broken table in between, and check that each step takes effect as a whole or not
 * at all. The pupil, the sync flag and StateManager are set up once for each test and checked
 * again after stamping.
 */
#include "base/action.h"
#include "base/clock.h"
#include "records/data_manager.h"
#include "records/log_data.h"
#include "records/merge_store.h"
#include "records/practice_log.h"
#include "records/student_data.h"
#include "records/support/records_fixture.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

constexpr int PUPIL = 7;
// The order is that of ServerChanges::tables and LogRows, where these names serve as indexes:
// course_log, course_log_day, sentence_log, unit_log. Reordering them would send rows to the wrong
// table.
enum Table { LESSONS, DAYS, SENTENCES, UNITS };

/// A time on a day of March 2026 in the device's calendar; the tests run on March 2.
qint64 at(int day, int hour = 10, int minute = 0) {
    return QDateTime({2026, 3, day}, {hour, minute}).toSecsSinceEpoch();
}

// The tests pass a syncTime of 0 for a row that is still waiting to go up.
QVariantMap lesson(int courseId, qint64 createTime, qint64 syncTime, int listen) {
    return {{"curriculumId", 1},    {"bookId", 2},      {"unitId", 3},
            {"courseId", courseId}, {"listen", listen}, {"createTime", createTime},
            {"syncTime", syncTime}};
}

// A day row is a lesson row with the pupil and the teacher's remark added.
QVariantMap day(int courseId, qint64 createTime, qint64 syncTime, int listen) {
    QVariantMap row = lesson(courseId, createTime, syncTime, listen);
    row.insert("studentId", PUPIL);
    row.insert("remark", 0);
    return row;
}

class MergeStoreTest : public test::RecordsTest {
protected:
    // The base class comes first, since the pupil needs a database to go into. The class number 3,
    // the gold count 1 and the raised sync flag are the starting values that later checks expect
    // to find kept, overwritten or cleared.
    void SetUp() override {
        RecordsTest::SetUp();
        Student student;
        student.id = PUPIL;
        student.classNo = "3";
        student.goldCount = 1;
        StudentData::addStudent(student);
        StateManager::studentId = PUPIL;
        StudentData::isSyncUpdateStudent(1);
    }

    static ServerChanges changes(Table table, std::vector<QVariantMap> rows) {
        ServerChanges changes;
        for (const QVariantMap& row : rows)
            changes.tables[table].push_back(Row::fromObject(row));
        return changes;
    }

    // Values come in the row order of tableRows, so one comparison checks the number of rows,
    // their order and their content.
    static std::vector<qint64> column(const QString& table, const QString& name) {
        std::vector<qint64> values;
        for (const Row& row : tableRows(table))
            values.push_back(row.integer(name));
        return values;
    }
};

TEST_F(MergeStoreTest, AServerRowOfAnAlreadySynchronisedLessonUpdatesIt) {
    insertRows("course_log", {lesson(30, at(1), at(1, 11), 2)});
    // The stored copy was synchronised on March 1 at 11:00 and the server's on March 2 at 9:00, so
    // the server's is newer. One value in the result means the row was updated, not doubled.
    const LogRows upload = MergeStore::mergeIn(changes(LESSONS, {lesson(30, at(2, 8), at(2, 9), 5)}));
    EXPECT_EQ(column("course_log", "listen"), std::vector<qint64>{5});
    EXPECT_EQ(column("course_log", "syncTime"), std::vector<qint64>{at(2, 9)});
    for (const Rows& rows : upload)
        EXPECT_TRUE(rows.empty());
}

TEST_F(MergeStoreTest, DayRowsPairAndUpdateByLessonAndDay) {
    insertRows("course_log_day", {day(30, at(1), at(1, 11), 1), day(30, at(2, 8), 0, 2)});
    // The server's rows come in the opposite order to the stored ones, so pairing by position
    // would fail. Today's local row waits with createTime 8:00, but the server's syncTime of 9:30
    // is later: the server's copy wins and nothing goes up.
    const LogRows upload = MergeStore::mergeIn(
        changes(DAYS, {day(30, at(2, 9), at(2, 9, 30), 7), day(30, at(1, 20), at(1, 21), 8)}));
    // Yesterday's synchronised row takes the newer copy of yesterday, today's the newer copy of today; none
    // doubles.
    EXPECT_EQ(column("course_log_day", "listen"), (std::vector<qint64>{8, 7}));
    EXPECT_TRUE(upload[DAYS].empty());
}

TEST_F(MergeStoreTest, AnUnpairedDayRowOfAnotherDayIsInsertedAndTheLocalOneGoesUp) {
    insertRows("course_log_day", {day(30, at(2), 0, 2)});
    const LogRows upload = MergeStore::mergeIn(changes(DAYS, {day(30, at(1), at(1, 11), 4)}));
    EXPECT_EQ(column("course_log_day", "listen"), (std::vector<qint64>{2, 4}));
    EXPECT_EQ(column("course_log_day", "studentId"), (std::vector<qint64>{PUPIL, PUPIL}));
    ASSERT_EQ(upload[DAYS].size(), 1u);
    EXPECT_EQ(upload[DAYS][0].integer("listen"), 2);
}

TEST_F(MergeStoreTest, WritesThePupilsCountersAndKeepsTheClassNumber) {
    ServerChanges server;
    // The server sends only the counters. A Student whose classNo is not set writes "0" in its
    // update, so the stored class number has to be carried over.
    server.student = Row::fromObject({{"goldCount", 4}, {"goldWeek", 3}, {"likeCount", 2}, {"likeWeek", 1}});
    MergeStore::mergeIn(server);
    const Row pupil = *StudentData::getStudent();
    EXPECT_EQ(pupil.integer("goldCount"), 4);
    EXPECT_EQ(pupil.integer("likeWeek"), 1);
    EXPECT_EQ(pupil.text("classNo"), "3");
}

TEST_F(MergeStoreTest, AFailedStatementLeavesEveryTableAsItWas) {
    insertRows("course_log", {lesson(30, at(1), at(1, 11), 2)});
    // The changes below hold no unit rows, yet the merge must fail: mergeIn uses unit_log in any
    // case.
    DataManager::execute("ALTER TABLE unit_log RENAME TO unit_log_gone");
    // Would update lesson 30 and insert lesson 31. The single listen count of 2 afterwards shows
    // that neither was kept.
    ServerChanges server = changes(LESSONS, {lesson(30, at(2, 8), at(2, 9), 5), lesson(31, at(2), at(2), 1)});
    server.student = Row::fromObject({{"goldCount", 9}});
    EXPECT_THROW(MergeStore::mergeIn(server), ActionError);
    EXPECT_EQ(column("course_log", "listen"), std::vector<qint64>{2});
    EXPECT_EQ(StudentData::getStudent()->integer("goldCount"), 1);
}

TEST_F(MergeStoreTest, StampsWhatWentUpTodaysDayRowsAndThePupil) {
    insertRows("course_log", {lesson(30, at(2), 0, 1), lesson(31, at(2), 0, 1)});
    insertRows("course_log_day", {day(30, at(1), 0, 1), day(30, at(2), 0, 2)});
    insertRows("sentence_log",
               {{{"courseId", 30}, {"sentenceId", 300}, {"createTime", at(2)}, {"syncTime", 0}}});
    // With nothing from the server, the merge returns just the rows that wait on the device.
    const LogRows upload = MergeStore::mergeIn({});
    ASSERT_EQ(upload[LESSONS].size(), 2u);
    ASSERT_EQ(upload[DAYS].size(), 2u);

    LogRows sent = upload;
    sent[LESSONS].pop_back(); // as if lesson 31 had not gone up
    // A remark finds its day row by lesson and day; its createTime lies on March 2, so yesterday's
    // row of the same lesson keeps remark 0.
    const Rows remarks{Row::fromObject({{"courseId", 30}, {"createTime", at(2)}, {"remark", 2}})};
    MergeStore::stamp(sent, at(2, 11), remarks);

    EXPECT_EQ(column("course_log", "syncTime"), (std::vector<qint64>{at(2, 11), 0}));
    // Yesterday's day row keeps its old time and goes up again next time; only today's takes the remark.
    EXPECT_EQ(column("course_log_day", "syncTime"), (std::vector<qint64>{0, at(2, 11)}));
    EXPECT_EQ(column("course_log_day", "remark"), (std::vector<qint64>{0, 2}));
    EXPECT_EQ(column("sentence_log", "syncTime"), std::vector<qint64>{at(2, 11)});
    // The pupil gets the same time as the rows, and the flag raised in SetUp is cleared, so the
    // next synchronisation does not send the pupil again.
    EXPECT_EQ(StudentData::getStudent()->integer("syncTime"), at(2, 11));
    EXPECT_EQ(StudentData::getStudent()->text("classNo"), "3");
    EXPECT_FALSE(StudentData::getIsSyncUpdateStudent());
    EXPECT_EQ(StateManager::syncTime, at(2, 11));
}

// Practice in the pause between reading the copies and stamping them, within the same second: the rows it
// changed are not what went up, and stay unsynchronised; the others are stamped.
TEST_F(MergeStoreTest, StampsOnlyTheRowsThatStillHoldWhatWentUp) {
    PracticeLog::updateSentenceLog(30, 300, 1);
    PracticeLog::updateSentenceLog(31, 310, 1);
    insertRows("course_log", {lesson(30, at(2), 0, 1), lesson(31, at(2), 0, 1)});
    const LogRows upload = MergeStore::mergeIn({});
    ASSERT_EQ(upload[SENTENCES].size(), 2u);
    ASSERT_EQ(upload[LESSONS].size(), 2u);

    // Sentence 310 and lesson 31 now differ from the copies in upload, while 300 and lesson 30 do
    // not. The second has not changed, so createTime could not show this; stamp has to tell from
    // what the rows hold.
    PracticeLog::updateSentenceLog(31, 310, -1, 1, 88);
    PracticeLog::updateCourseLog(1, 2, 3, 31, {2}, {1}, {88});
    MergeStore::stamp(upload, at(2, 11), {});

    EXPECT_EQ(column("sentence_log", "syncTime"), (std::vector<qint64>{at(2, 11), 0}));
    EXPECT_EQ(column("course_log", "syncTime"), (std::vector<qint64>{at(2, 11), 0}));
    // The score of 88 from the pause has to be among the waiting rows, or it would never reach the
    // server.
    const Rows waiting = SentenceLogData::getSentenceLogListSync();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].integer("score"), 88);
    ASSERT_EQ(CourseLogData::getCourseLogListSync().size(), 1u);
    EXPECT_EQ(CourseLogData::getCourseLogListSync()[0].integer("courseId"), 31);
}

TEST_F(MergeStoreTest, AFailedStampingChangesNothing) {
    insertRows("course_log", {lesson(30, at(2), 0, 1)});
    const LogRows upload = MergeStore::mergeIn({});
    // Renamed only after mergeIn, which needs the table itself.
    DataManager::execute("ALTER TABLE unit_log RENAME TO unit_log_gone");
    LogRows sent = upload;
    // Gives stamp a unit row to write, so that it reaches the missing table and fails.
    sent[UNITS].push_back(Row::fromObject({{"unitId", 3}}));
    EXPECT_THROW(MergeStore::stamp(sent, at(2, 11), {}), ActionError);
    EXPECT_EQ(column("course_log", "syncTime"), std::vector<qint64>{0});
    EXPECT_EQ(StudentData::getStudent()->integer("syncTime"), 0);
    EXPECT_TRUE(StudentData::getIsSyncUpdateStudent());
    // A rollback restores tables but not memory, so this static may change only once the stamping
    // has succeeded.
    EXPECT_EQ(StateManager::syncTime, 0);
}

} // namespace
} // namespace oralnest
