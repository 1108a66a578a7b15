#include "textbook/practice_controller.h"

#include "content/textbook_reader.h"
#include "records/state_manager.h"
#include "shell/ui_controller.h"
#include "shell/ui_manager.h"

namespace oralnest {

void PracticeController::updateScreenState(const std::optional<QString>& previous, const QString& current) {
    if (previous == current)
        return;
    if (previous && !previous->isEmpty())
        StateManager::previousScreen = previous;
    if (!current.isEmpty())
        StateManager::currentScreen = current;
}

void PracticeController::updateLessonLogs(const std::vector<int>& listens, const std::vector<int>& records,
                                          const std::vector<int>& scores) {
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

void PracticeController::synchronize(display::Sprite& holder) {
    UiManager::controller().synchronize(holder);
}

} // namespace oralnest
