/*
 * Turns per-sentence counts and scores into log rows, adding to the stored row when there is one
 * and inserting a new row otherwise. Single sentence events go through updateSentenceLog; a whole
 * lesson's lists go through updateLessonLogs, which writes the lesson, day and unit rows in one
 * transaction. StateManager::bestScore links the methods: initScoreState loads it from the lesson
 * row, updateScoreState raises it, and the lesson and day writers compare their average with it,
 * so it has to be loaded for the right lesson first.
 */
#include "records/practice_log.h"

#include "base/action.h"
#include "base/clock.h"
#include "base/log.h"
#include "platform/system/folders.h"
#include "records/data_manager.h"
#include "records/file_copy.h"
#include "records/log_data.h"
#include "records/student_data.h"

#include <algorithm>
#include <numeric>

namespace oralnest {
namespace {

// The lowest count is the number of complete passes through the lesson: {2, 1, 3} gives 1, while
// {2, 0, 3} gives 0 because one sentence was left out.
int minimum(const std::vector<int>& counts) {
    return counts.empty() ? 0 : *std::min_element(counts.begin(), counts.end());
}

// The whole part of the mean; the caller has made sure the list is not empty.
int average(const std::vector<int>& scores) {
    // Summing in qint64 keeps a long list from overflowing int, and the division drops the
    // fraction: {80, 85, 90, 92} sums to 347 and gives 86.
    return scores.empty()
               ? 0
               : int(std::accumulate(scores.begin(), scores.end(), qint64(0)) / qint64(scores.size()));
}

// The percentage of sentences with at least one recording, cut to a whole number: {2, 0, 1} has 2
// of 3, so 66. Repeating one sentence does not raise it.
int share(const std::vector<int>& records) {
    if (records.empty())
        return 0;
    const auto recorded = std::count_if(records.begin(), records.end(), [](int count) { return count > 0; });
    return int(double(recorded) / double(records.size()) * 100);
}

} // namespace

void PracticeLog::updateSentenceLog(int courseId, int sentenceId, int listen, int record, int score) {
    const std::optional<Row> row = SentenceLogData::getSentenceLog(sentenceId);
    SentenceLog log{
        .courseId = courseId, .sentenceId = sentenceId, .createTime = getTimestamp(), .unsent = 1};
    // listen is tested first, so it wins if both are passed; with neither, the method returns
    // before any write. Counts add to the stored row: 4 plays and listen 1 give 5.
    if (listen > -1)
        log.listen = row ? int(row->integer("listen")) + listen : listen;
    else if (record > -1) {
        log.record = row ? int(row->integer("record")) + record : record;
        // The latest score replaces the stored one, even when it is lower.
        log.score = score;
    } else
        return;
    if (row) {
        SentenceLogData::updateSentenceLog(log);
        SyncFlags::syncState = true;
        SyncFlags::isSynchronize = false;
        if (listen > -1)
            StudentData::isSyncUpdateStudent(1);
    } else {
        SentenceLogData::addSentenceLog(log);
        SyncFlags::syncState = false;
    }
}

QString PracticeLog::engineRecording() {
    // This platform is not iOS, where the engine would leave "__tmp.wav" at the top.
    return Folders::documents().filePath("Parlora/temp/__tmp.wav");
}

QString PracticeLog::recordingPath(int curriculumId, int bookId, int unitId, int courseId, int sentenceId) {
    return DataManager::getResourceRecord().filePath(QString("%1-%2-%3-%4-%5.wav")
                                                         .arg(curriculumId)
                                                         .arg(bookId)
                                                         .arg(unitId)
                                                         .arg(courseId)
                                                         .arg(sentenceId));
}

void PracticeLog::saveAudio(int curriculumId, int bookId, int unitId, int courseId, int sentenceId) {
    const QString source = engineRecording();
    // Without an engine file the call ends quietly, and an earlier copy of this sentence stays as
    // it was.
    if (!QFileInfo::exists(source))
        return;
    DataManager::getResourceRecord().mkpath(".");
    try {
        copyAside(source, recordingPath(curriculumId, bookId, unitId, courseId, sentenceId));
    } catch (const FileCopyError& error) {
        // The technical reason goes to the log only; the caller gets an ActionError with a short
        // message in place of the FileCopyError.
        warn(QString("recording: %1").arg(QString::fromUtf8(error.what())));
        throw ActionError("录音保存失败");
    }
}

void PracticeLog::updateCourseLog(int curriculumId, int bookId, int unitId, int courseId,
                                  const std::vector<int>& listens, const std::vector<int>& records,
                                  const std::vector<int>& scores) {
    const std::optional<Row> row = CourseLogData::getCourseLog(courseId);
    CourseLog log{.curriculumId = curriculumId,
                  .bookId = bookId,
                  .unitId = unitId,
                  .courseId = courseId,
                  .createTime = getTimestamp(),
                  .unsent = 1};
    const int passes = minimum(listens);
    if (passes > 0)
        log.listen = row ? int(row->integer("listen")) + passes : passes;
    const int progress = share(records);
    // A later visit can raise progress but not lower it: 80 stored against 66 now stays 80.
    log.progress = row ? std::max(int(row->integer("progress")), progress) : progress;
    const int recorded = minimum(records);
    if (recorded > 0) {
        const int score = average(scores);
        log.record = row ? int(row->integer("record")) + recorded : recorded;
        log.score = score;
        // The comparison is strict: with a shared best of 85, an average of 86 sets bestScore and
        // an average of 85 leaves it unassigned.
        if (score > StateManager::bestScore)
            log.bestScore = score;
    }
    // Progress alone does not cause a write: records {1, 0, 1} make 66, but without one full pass
    // of listening or of recording the row is left alone.
    if (passes <= 0 && recorded <= 0)
        return;
    if (row)
        CourseLogData::updateCourseLog(log);
    else
        CourseLogData::addCourseLog(log);
}

void PracticeLog::updateCourseLogDay(int curriculumId, int bookId, int unitId, int courseId,
                                     const QString& courseName, const QString& coursePage,
                                     const std::vector<int>& listens, const std::vector<int>& records,
                                     const std::vector<int>& scores) {
    const std::optional<Row> row = CourseLogDayData::getCourseLogDay(bookId, courseId);
    CourseLogDay log{.curriculumId = curriculumId,
                     .bookId = bookId,
                     .unitId = unitId,
                     .courseId = courseId,
                     .courseName = courseName,
                     .coursePage = coursePage,
                     .studentId = StateManager::studentId,
                     .unsent = 1};
    const int passes = minimum(listens);
    if (passes > 0) {
        log.listen = row ? int(row->integer("listen")) + passes : passes;
        log.createTime = getTimestamp();
    }
    const int recorded = minimum(records);
    if (recorded > 0) {
        log.record = row ? int(row->integer("record")) + recorded : recorded;
        // The day's score is not allowed below the shared best: an average of 70 with a best of 85
        // stores 85.
        log.score = std::max(average(scores), StateManager::bestScore);
        log.createTime = getTimestamp();
    }
    // Past this point at least one of the branches above has run, so createTime is set on whatever
    // is written.
    if (passes <= 0 && recorded <= 0)
        return;
    if (row)
        CourseLogDayData::updateCourseLogDay(log);
    else
        CourseLogDayData::addCourseLogDay(log);
}

void PracticeLog::updateUnitLog(int curriculumId, int bookId, int unitId, const std::vector<int>& records,
                                int lessonCount) {
    if (minimum(records) <= 0)
        return;
    const std::optional<Row> row = UnitLogData::getUnitLog(unitId);
    qint64 recorded = 0, scores = 0, progress = 0;
    // The lesson rows are read back from the database, so updateCourseLog must already have stored
    // the current lesson for its new figures to count here.
    for (const Row& lesson : CourseLogData::getCourseLogList(unitId)) {
        recorded += lesson.integer("record") > 0 ? 1 : 0;
        scores += lesson.integer("score");
        progress += lesson.integer("progress");
    }
    // Progress is divided by all lessons of the unit, score only by those recorded. Two recorded
    // lessons with progress 100 and 50 and scores 80 and 90, in a unit of 4, give progress 37 and
    // score 85.
    const UnitLog log{.curriculumId = curriculumId,
                      .bookId = bookId,
                      .unitId = unitId,
                      .progress = lessonCount > 0 ? int(progress / lessonCount) : 0,
                      .score = recorded > 0 ? int(scores / recorded) : 0,
                      .createTime = getTimestamp(),
                      .unsent = 1};
    if (row)
        UnitLogData::updateUnitLog(log);
    else
        UnitLogData::addUnitLog(log);
}

void PracticeLog::updateLessonLogs(const Lesson& lesson) {
    // Opened before the first write so that it covers all three; an exception from any of them
    // skips the commit.
    DataManager::Transaction transaction;
    updateCourseLog(lesson.curriculumId, lesson.bookId, lesson.unitId, lesson.courseId, lesson.listens,
                    lesson.records, lesson.scores);
    updateCourseLogDay(lesson.curriculumId, lesson.bookId, lesson.unitId, lesson.courseId, lesson.courseName,
                       lesson.coursePage, lesson.listens, lesson.records, lesson.scores);
    updateUnitLog(lesson.curriculumId, lesson.bookId, lesson.unitId, lesson.records, lesson.lessonCount);
    transaction.commit();
}

void PracticeLog::initScoreState(int courseId) {
    const std::optional<Row> row = CourseLogData::getCourseLog(courseId);
    StateManager::bestScore = row ? int(row->integer("bestScore")) : 0;
}

// Called without an argument, this resets currentScore to -1 and leaves bestScore alone, since -1
// is not above it.
void PracticeLog::updateScoreState(int currentScore) {
    StateManager::currentScore = currentScore;
    if (currentScore > StateManager::bestScore)
        StateManager::bestScore = currentScore;
}

} // namespace oralnest
