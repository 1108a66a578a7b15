#pragma once

#include "content/workbook_model.h"
#include "records/edition_models.h"

#include <QColor>

#include <optional>
#include <vector>

// Grading of the workbook: storing a graded answer, the common helpers of the rules, and the sums of the
// part list and the unit result. Every rule is a plain function over plain values beside its page; each page
// grades by its own exercise's rule, whatever type its questions name, and stores what it gives:
//
//     Grading::store(*vo_, chosen, exactWordsScore(vo_->record, chosen));
//
// What is stored is read back with `QuestionStore::load` (content/question_store.h).
namespace oralnest::workbook {

class Grading {
public:
    /// Stores the question's row for an answer graded by its page (all six fields): `isRecord` 1, the
    /// score, `record1` = the chosen members joined by "|", and `isDo` and `record` as given.
    static void store(const QuestionVO& question, const QStringList& chosen, int score, int isDo = 0,
                      int record = 0);
    /// Stores the row of a choice graded as the pager leaves its page forward (all six fields): `isRecord`
    /// and `isDo` 1, the score, `record` = the choice and `record1` "".
    static void storeChoice(const QuestionVO& question, int score, int choice);
    /// Stores the row of a cleared answer ("重做"): score 0, `isRecord` 0, `record1` "", `isDo` 0, `record`
    /// 0.
    static void clear(const QuestionVO& question);

    Grading() = delete;
};

// Helpers of the rules.

/// 100 for a right answer, 0 for a wrong one.
constexpr int objective(bool right) {
    return right ? 100 : 0;
}
/// To the nearest whole number, halves up.
int roundHalfUp(double value);
/// sum / count rounded halves up; 0 when there is nothing to count.
int meanScore(int sum, int count);
/// "A" -> 0 ... up to `letters` letters; nothing for anything else.
std::optional<int> letterIndex(const QString& letter, int letters = 6);
/// 0 -> "A" ... 5 -> "F"; "" past the last letter, so that more options than letters never crash.
QString letterOf(int index, int letters = 6);

// The sums shown on the part list and the unit result.

/// The badge colours of the workbook: pink up to 60, orange 61 to 80, green from 81.
enum class ScoreBand { Pink, Orange, Green };
ScoreBand bandOf(int score);
QColor colourOf(ScoreBand band);
/// Types whose score the pupil is not shown: answer aloud and listen only.
bool isUnscoredType(const QString& type);

/// What the unit result computes for an exercise from its questions' stored scores.
struct ExerciseResult {
    /// The scores that get a badge, in question order.
    std::vector<int> badges;
    int score = 0;
};
/// Listen and match (type 3, when its first question is of type 3) shows and counts its first question only.
/// Listen and number (type 9, likewise) shows one badge, which with the exercise score is the rounded mean of
/// all its questions. Every other exercise shows every question and scores their rounded mean. An exercise
/// without questions scores 0.
ExerciseResult exerciseResult(const QString& exerciseType, const QStringList& questionTypes,
                              const std::vector<int>& scores);

/// The part list's badge of an exercise: the stored exercise score when there is one, else the mean of its
/// questions' stored scores over all its questions when some have one and it is above 0; nothing for the
/// unscored types.
std::optional<int> partListScore(const QString& exerciseType, std::optional<int> storedExercise,
                                 const std::vector<std::optional<int>>& questionScores);

/// A title cut to its first 30 characters and "..." when it is longer.
QString cutName(const QString& name, int length = 30);

} // namespace oralnest::workbook
