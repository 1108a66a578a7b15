#pragma once

#include "records/practice_log.h"
#include "shell/controller_base.h"

#include <vector>

namespace oralnest {

/// The sentence practice screen's controller: the screen's state in the state record, the synchronisation
/// of its sync button, and its learning records, written through the practice log.
class PracticeController : public ControllerBase {
public:
    void initScoreState(int courseId) { PracticeLog::initScoreState(courseId); }
    void updateSentenceLog(int courseId, int sentenceId, int listen = -1, int record = -1, int score = -1) {
        PracticeLog::updateSentenceLog(courseId, sentenceId, listen, record, score);
    }
    void saveAudio(int curriculumId, int bookId, int unitId, int courseId, int sentenceId) {
        PracticeLog::saveAudio(curriculumId, bookId, unitId, courseId, sentenceId);
    }
    /// The lesson, today's lesson and the unit records from the per-sentence lists, together.
    void updateLessonLogs(const std::vector<int>& listens, const std::vector<int>& records,
                          const std::vector<int>& scores);
    void updateScoreState(int currentScore) { PracticeLog::updateScoreState(currentScore); }
};

} // namespace oralnest
