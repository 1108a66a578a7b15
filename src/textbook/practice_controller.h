#pragma once

#include "base/owner.h"
#include "records/practice_log.h"

#include <QString>

#include <vector>

namespace oralnest {

namespace display {
class Sprite;
}

/// The sentence practice screen's controller: the screen's state in the state record and its learning
/// records, written through the practice log.
class PracticeController : public Owner {
public:
    /// Stores each non-empty id of the screen change, when the two differ.
    void updateScreenState(const std::optional<QString>& previous, const QString& current);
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
    /// Starts the two-way synchronisation, turning `holder` while it runs.
    void synchronize(display::Sprite& holder);
    void dispose() {}
};

} // namespace oralnest
