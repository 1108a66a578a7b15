/*
 * Runs practices through PracticeLog and checks the rows they leave in the lesson, day, unit and
 * sentence logs, along with the open lesson's scores and the kept recording. RecordsTest::SetUp
 * gives each test a fresh database, empty storage and reset state, so a test inserts just the rows
 * its case needs. Some inputs travel as arguments and some through the statics of StateManager and
 * SyncFlags, which must be set before the call. Results are read back through the log data
 * classes.
 */
#include "base/action.h"
#include "base/clock.h"
#include "platform/system/folders.h"
#include "records/data_manager.h"
#include "records/log_data.h"
#include "records/practice_log.h"
#include "records/student_data.h"
#include "records/support/records_fixture.h"
#include "support/environment.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

class PracticeLogTest : public test::RecordsTest {
protected:
    static constexpr int CURRICULUM = 1, BOOK = 2, UNIT = 3, COURSE = 30;

    // The three lists run in parallel, with one entry per sentence of the lesson. Ids and names
    // stay fixed, so that cases differ in their counts alone.
    static PracticeLog::Lesson lesson(std::vector<int> listens, std::vector<int> records,
                                      std::vector<int> scores, int lessonCount = 1) {
        return {.curriculumId = CURRICULUM,
                .bookId = BOOK,
                .unitId = UNIT,
                .courseId = COURSE,
                .courseName = "Hello",
                .coursePage = "4",
                .listens = std::move(listens),
                .records = std::move(records),
                .scores = std::move(scores),
                .lessonCount = lessonCount};
    }
};

// What a lesson's logs hold after one practice; -1 for a value the case does not look at, "absent" for a
// row that must not exist.
struct LessonCase {
    const char* what;
    // An empty optional, written {} in the cases, means the lesson has no row yet. A given map
    // leaves out courseId, which the test adds.
    std::optional<QVariantMap> lessonBefore;
    int bestScore;
    std::vector<int> listens, records, scores;
    // Just the columns named in a map are compared, so a case can leave the others open.
    std::optional<QVariantMap> lessonAfter, dayAfter;
};

// A pass needs every sentence, so the lowest count is what gets added: listens 2, 10, 3 give 2,
// and 5 + 2 = 7. Progress is the share of recorded sentences, 2 of 3 giving 66. The score is the
// average cut to a whole number, (80 + 90 + 75) / 3 = 81, and stays 0 while a sentence has no
// recording.
TEST_F(PracticeLogTest, ALessonCountsFullPassesAndItsAverage) {
    // The day row takes the best score and not the average: with a best of 90 and a new average of
    // 70 it holds 90, while the lesson row holds both numbers.
    const std::vector<LessonCase> cases{
        {"listens 2, 10, 3 add two passes",
         QVariantMap{{"listen", 5}},
         0,
         {2, 10, 3},
         {0, 0, 0},
         {0, 0, 0},
         QVariantMap{{"listen", 7}, {"record", 0}},
         QVariantMap{{"listen", 2}}},
        {"a pass of listening with two of three recorded",
         {},
         0,
         {1, 1, 1},
         {0, 1, 1},
         {0, 80, 80},
         QVariantMap{{"listen", 1}, {"progress", 66}, {"record", 0}, {"score", 0}, {"bestScore", 0}},
         QVariantMap{{"listen", 1}, {"record", 0}}},
        {"no full pass writes nothing", {}, 0, {0, 2, 2}, {0, 1, 1}, {0, 70, 70}, {}, {}},
        {"a full recorded pass",
         QVariantMap{{"record", 4}, {"listen", 1}},
         50,
         {0, 0, 0},
         {1, 1, 2},
         {80, 90, 75},
         QVariantMap{{"record", 5}, {"score", 81}, {"progress", 100}, {"bestScore", 81}},
         QVariantMap{{"record", 1}, {"score", 81}}},
        {"a best score above the average stays",
         QVariantMap{{"bestScore", 90}},
         90,
         {1},
         {1},
         {70},
         QVariantMap{{"score", 70}, {"bestScore", 90}},
         QVariantMap{{"score", 90}}},
        {"progress never goes down",
         QVariantMap{{"progress", 80}},
         0,
         {1, 1, 1},
         {0, 1, 1},
         {0, 0, 0},
         QVariantMap{{"progress", 80}},
         QVariantMap{{"listen", 1}}},
        {"a lesson without sentences", {}, 0, {}, {}, {}, {}, {}},
    };
    for (const LessonCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so both logs are emptied first. Otherwise a case would add
        // to the counts of the one before it.
        DataManager::execute("DELETE FROM course_log");
        DataManager::execute("DELETE FROM course_log_day");
        if (c.lessonBefore) {
            QVariantMap row = *c.lessonBefore;
            row.insert("courseId", COURSE);
            insertRows("course_log", {row});
        }
        // Deleting rows does not touch this static, so without the assignment a case would start
        // with the best score left by the previous one.
        StateManager::bestScore = c.bestScore;
        PracticeLog::updateLessonLogs(lesson(c.listens, c.records, c.scores));

        const auto after = CourseLogData::getCourseLog(COURSE);
        // This has to be an ASSERT: the loop below dereferences the row whenever the case expects
        // one.
        ASSERT_EQ(after.has_value(), c.lessonAfter.has_value());
        for (auto it = c.lessonAfter.value_or(QVariantMap()).cbegin();
             c.lessonAfter && it != c.lessonAfter->cend(); ++it)
            EXPECT_EQ(after->integer(it.key()), it.value().toInt()) << it.key().toStdString();
        const auto day = CourseLogDayData::getCourseLogDay(BOOK, COURSE);
        ASSERT_EQ(day.has_value(), c.dayAfter.has_value());
        for (auto it = c.dayAfter.value_or(QVariantMap()).cbegin(); c.dayAfter && it != c.dayAfter->cend();
             ++it)
            EXPECT_EQ(day->integer(it.key()), it.value().toInt()) << it.key().toStdString();
        if (day) {
            EXPECT_EQ(day->text("courseName"), "Hello");
            EXPECT_EQ(day->integer("createTime"), getTimestamp());
        }
    }
}

// Progress is divided by the number of lessons in the unit, logged or not: (100 + 50) / 4 = 37.
// The score leaves out lessons without a full recording: 80 / 1 = 80, where counting lesson 32
// would give 40.
TEST_F(PracticeLogTest, AUnitAveragesItsRecordedLessonsAndCountsAllLessons) {
    insertRows("course_log",
               {{{"unitId", UNIT}, {"courseId", 31}, {"progress", 100}, {"record", 2}, {"score", 80}},
                {{"unitId", UNIT}, {"courseId", 32}, {"progress", 50}, {"record", 0}, {"score", 0}}});
    PracticeLog::updateUnitLog(CURRICULUM, BOOK, UNIT, {0, 1}, 4);
    EXPECT_FALSE(UnitLogData::getUnitLog(UNIT)) << "not every sentence has a recording";
    PracticeLog::updateUnitLog(CURRICULUM, BOOK, UNIT, {1, 1}, 4);
    EXPECT_EQ(UnitLogData::getUnitLog(UNIT)->integer("progress"), 37);
    EXPECT_EQ(UnitLogData::getUnitLog(UNIT)->integer("score"), 80);
    // A lesson count of 0 must give progress 0 and not a division by zero. It also rewrites the
    // existing unit row, which is why one row is left at the end.
    PracticeLog::updateUnitLog(CURRICULUM, BOOK, UNIT, {1, 1}, 0);
    EXPECT_EQ(UnitLogData::getUnitLog(UNIT)->integer("progress"), 0) << "a map without lessons";
    EXPECT_EQ(tableRows("unit_log").size(), 1u);
}

TEST_F(PracticeLogTest, SentenceRowsCountPlaysAndRecordings) {
    // The sync mark lives in the pupil's row and is looked up by StateManager::studentId, so both
    // must exist before it can be observed.
    StudentData::addStudent(Student{.id = 9});
    StateManager::studentId = 9;
    PracticeLog::updateSentenceLog(COURSE, 301, 1);
    EXPECT_EQ(SentenceLogData::getSentenceLog(301)->integer("listen"), 1);
    EXPECT_FALSE(SyncFlags::syncState);
    EXPECT_FALSE(StudentData::getIsSyncUpdateStudent());

    // Set to true beforehand so that the update can be seen to clear it.
    SyncFlags::isSynchronize = true;
    PracticeLog::updateSentenceLog(COURSE + 1, 301, 1);
    Row row = *SentenceLogData::getSentenceLog(301);
    EXPECT_EQ(row.integer("listen"), 2);
    EXPECT_EQ(row.integer("courseId"), COURSE + 1) << "the current lesson is written in";
    EXPECT_TRUE(SyncFlags::syncState);
    EXPECT_FALSE(SyncFlags::isSynchronize);
    EXPECT_TRUE(StudentData::getIsSyncUpdateStudent());

    // The listen above set the mark. It is cleared here to show that the recordings that follow
    // leave it alone.
    StudentData::isSyncUpdateStudent(0);
    // A listen of -1 leaves that count as it is, so it stays at 2 while the two recordings bring
    // record to 2.
    PracticeLog::updateSentenceLog(COURSE, 301, -1, 1, 60);
    PracticeLog::updateSentenceLog(COURSE, 301, -1, 1, 85);
    row = *SentenceLogData::getSentenceLog(301);
    EXPECT_EQ(row.integer("record"), 2);
    EXPECT_EQ(row.integer("score"), 85);
    EXPECT_EQ(row.integer("listen"), 2);
    EXPECT_FALSE(StudentData::getIsSyncUpdateStudent()) << "a recording does not mark the pupil row";

    // Sentence 302 has no row yet, so this call inserts one. The flag that was true after the
    // update of 301 reads false afterwards.
    PracticeLog::updateSentenceLog(COURSE, 302, -1, 1, 70);
    EXPECT_FALSE(SyncFlags::syncState) << "a new row";
}

TEST_F(PracticeLogTest, ScoresOfTheOpenLesson) {
    // SetUp leaves the best score at -1, so the 0 shows that a lesson without a log row starts
    // from 0.
    PracticeLog::initScoreState(COURSE);
    EXPECT_EQ(StateManager::bestScore, 0);
    insertRows("course_log", {{{"courseId", COURSE}, {"bestScore", 75}}});
    PracticeLog::initScoreState(COURSE);
    EXPECT_EQ(StateManager::bestScore, 75);
    PracticeLog::updateScoreState(80);
    EXPECT_EQ(StateManager::bestScore, 80);
    // A score of -1 replaces the current score but cannot lower the best one.
    PracticeLog::updateScoreState(-1);
    EXPECT_EQ(StateManager::currentScore, -1);
    EXPECT_EQ(StateManager::bestScore, 80);
}

TEST_F(PracticeLogTest, TheRecordingIsKeptUnderTheSentencesIds) {
    const QString kept = PracticeLog::recordingPath(1, 2, 3, 30, 301);
    EXPECT_TRUE(kept.endsWith("/record/1-2-3-30-301.wav"));
    PracticeLog::saveAudio(1, 2, 3, 30, 301);
    EXPECT_FALSE(QFileInfo::exists(kept)) << "the engine left nothing";

    test::writeFile(PracticeLog::engineRecording(), "RIFF first");
    // Saved twice with different content, because the second save has to replace a file that
    // already exists.
    PracticeLog::saveAudio(1, 2, 3, 30, 301);
    test::writeFile(PracticeLog::engineRecording(), "RIFF second");
    PracticeLog::saveAudio(1, 2, 3, 30, 301);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "RIFF second");

    QFile::remove(PracticeLog::engineRecording());
    PracticeLog::saveAudio(1, 2, 3, 30, 301);
    EXPECT_TRUE(QFileInfo::exists(kept)) << "a missing engine file leaves the recording";
}

// One sentence that is heard and recorded is a full pass, so the lesson, day and unit logs are all
// due. With unit_log gone the unit write throws, and no row may remain in the other two.
TEST_F(PracticeLogTest, ALessonsLogsAreWrittenTogetherOrNotAtAll) {
    DataManager::execute("DROP TABLE unit_log");
    EXPECT_THROW(PracticeLog::updateLessonLogs(lesson({1}, {1}, {90})), ActionError);
    EXPECT_FALSE(CourseLogData::getCourseLog(COURSE));
    EXPECT_FALSE(CourseLogDayData::getCourseLogDay(BOOK, COURSE));
}

} // namespace
} // namespace oralnest
