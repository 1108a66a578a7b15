#pragma once

#include <QString>

#include <vector>

namespace oralnest {

/// Turns what the pupil does in sentence practice into learning records: a row per sentence, per lesson, per
/// lesson and local day and per unit, and the pupil's recording of each sentence. The per-sentence lists have
/// one entry per sentence of the lesson, in the lesson file's order. Every row written is marked unsent: it
/// changed on this device, and goes up at the next synchronisation.
class PracticeLog {
public:
    /// A play that reached its end (listen 1) or a scored recording (record 1 with its score); the caller
    /// passes exactly one of listen and record.
    static void updateSentenceLog(int courseId, int sentenceId, int listen = -1, int record = -1,
                                  int score = -1);
    /// Copies the speech engine's last recording into "record/", named by the five ids.
    static void saveAudio(int curriculumId, int bookId, int unitId, int courseId, int sentenceId);

    static void updateCourseLog(int curriculumId, int bookId, int unitId, int courseId,
                                const std::vector<int>& listens, const std::vector<int>& records,
                                const std::vector<int>& scores);
    static void updateCourseLogDay(int curriculumId, int bookId, int unitId, int courseId,
                                   const QString& courseName, const QString& coursePage,
                                   const std::vector<int>& listens, const std::vector<int>& records,
                                   const std::vector<int>& scores);
    /// `lessonCount` is the number of lessons in the unit's lesson list.
    static void updateUnitLog(int curriculumId, int bookId, int unitId, const std::vector<int>& records,
                              int lessonCount);

    /// What the screen gives when the pupil leaves a lesson or finishes it.
    struct Lesson {
        int curriculumId = -1, bookId = -1, unitId = -1, courseId = -1;
        QString courseName, coursePage;
        std::vector<int> listens, records, scores;
        int lessonCount = 0; ///< lessons in the unit's lesson list
    };
    /// The lesson's three logs (lesson, day, unit), written together or not at all.
    static void updateLessonLogs(const Lesson& lesson);

    /// The lesson's best score so far, 0 without a lesson row.
    static void initScoreState(int courseId);
    static void updateScoreState(int currentScore = -1);

    /// Where the speech engine leaves its last recording.
    static QString engineRecording();
    /// The recording of a textbook sentence.
    static QString recordingPath(int curriculumId, int bookId, int unitId, int courseId, int sentenceId);
};

} // namespace oralnest
