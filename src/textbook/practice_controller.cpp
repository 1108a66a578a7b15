/*
 * Gathers the current lesson's identity from the state record and hands it, with the per-sentence
 * lists, to the practice log.
 */
#include "textbook/practice_controller.h"

#include "content/textbook_reader.h"
#include "records/state_manager.h"

namespace oralnest {

// The ids are read at the moment of the call, so it must run while the practised lesson is still
// the current one. A missing name or page is passed as an empty string.
void PracticeController::updateLessonLogs(const std::vector<int>& listens, const std::vector<int>& records,
                                          const std::vector<int>& scores) {
    // Counts the lessons of the whole unit, not the sentences of this lesson.
    const int lessons =
        int(CourseData::getCourseList(StateManager::curriculumId, StateManager::bookId, StateManager::unitId)
                .size());
    PracticeLog::updateLessonLogs({.curriculumId = StateManager::curriculumId,
                                   .bookId = StateManager::bookId,
                                   .unitId = StateManager::unitId,
                                   .courseId = StateManager::courseId,
                                   .courseName = StateManager::courseName.value_or(QString()),
                                   .coursePage = StateManager::coursePage.value_or(QString()),
                                   .listens = listens,
                                   .records = records,
                                   .scores = scores,
                                   .lessonCount = lessons});
}

} // namespace oralnest
