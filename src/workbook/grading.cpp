/*
 * Writes graded answers to `QuestionStore` and turns question scores into the figures shown for an
 * exercise. The functions keep no state between calls, and both summaries, `exerciseResult` and
 * `partListScore`, round through `meanScore`, so equal sums over equal counts give equal results.
 */
#include "workbook/grading.h"

#include "content/question_store.h"

#include <cmath>

namespace oralnest::workbook {
namespace {

const QString LETTERS = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

} // namespace

// `WordBankPage` splits `record1` at "|" again, so a chosen word must not contain that sign. An
// empty list is stored as an empty string, which the page treats as nothing to restore.
void Grading::store(const QuestionVO& question, const QStringList& chosen, int score, int isDo, int record) {
    QuestionStore::save(
        question,
        {.isRecord = 1, .score = score, .isDo = isDo, .record = record, .record1 = chosen.join('|')});
}

void Grading::storeChoice(const QuestionVO& question, int score, int choice) {
    QuestionStore::save(question,
                        {.isRecord = 1, .score = score, .isDo = 1, .record = choice, .record1 = QString()});
}

void Grading::clear(const QuestionVO& question) {
    QuestionStore::save(question, {});
}

int roundHalfUp(double value) {
    // Halves go up for negative values too: 66.5 gives 67 and -2.5 gives -2.
    return int(std::floor(value + 0.5));
}

int meanScore(int sum, int count) {
    // The sum becomes a double before the division; whole-number division would turn 200 / 3 into
    // 66 instead of 67.
    return count > 0 ? roundHalfUp(double(sum) / count) : 0;
}

std::optional<int> letterIndex(const QString& letter, int letters) {
    // The length check is needed because `indexOf` finds an empty string at 0 and "BC" at 1.
    // Lower-case letters are not found.
    const int index = letter.size() == 1 ? int(LETTERS.indexOf(letter)) : -1;
    return index >= 0 && index < letters ? std::optional(index) : std::nullopt;
}

QString letterOf(int index, int letters) {
    return index >= 0 && index < letters && index < LETTERS.size() ? QString(LETTERS[index]) : QString();
}

ScoreBand bandOf(int score) {
    return score <= 60 ? ScoreBand::Pink : score <= 80 ? ScoreBand::Orange : ScoreBand::Green;
}

QColor colourOf(ScoreBand band) {
    switch (band) {
    case ScoreBand::Pink:
        return QColor(0xFD576E);
    case ScoreBand::Orange:
        return QColor(0xFF9936);
    case ScoreBand::Green:
        // Green leaves the switch for the final return, so every path returns a colour.
        break;
    }
    return QColor(0x5ECFB9);
}

bool isUnscoredType(const QString& type) {
    return type == "1" || type == "4" || type == "13";
}

ExerciseResult exerciseResult(const QString& exerciseType, const QStringList& questionTypes,
                              const std::vector<int>& scores) {
    ExerciseResult result;
    int sum = 0;
    for (int score : scores)
        sum += score;
    // `value(0)` gives an empty string for an empty list, where indexing would be out of range.
    const QString firstType = questionTypes.value(0);
    if (!scores.empty() && exerciseType == "3" && firstType == "3") {
        result.badges = {scores.front()};
        result.score = scores.front();
    } else if (!scores.empty() && exerciseType == "9" && firstType == "9") {
        // Scores of 100, 0 and 100 give one badge of 67 here; the general case below gives three
        // badges and the same score of 67.
        result.score = meanScore(sum, int(scores.size()));
        result.badges = {result.score};
    } else {
        result.badges = scores;
        result.score = meanScore(sum, int(scores.size()));
    }
    return result;
}

std::optional<int> partListScore(const QString& exerciseType, std::optional<int> storedExercise,
                                 const std::vector<std::optional<int>>& questionScores) {
    if (isUnscoredType(exerciseType))
        return std::nullopt;
    if (storedExercise)
        return storedExercise;
    int sum = 0;
    bool any = false;
    for (const std::optional<int>& score : questionScores)
        if (score) {
            sum += *score;
            any = true;
        }
    // Questions without a score still count in the divisor: 90 and two unanswered questions give
    // 30. A mean of 0 shows no badge, whereas a stored exercise score of 0 is returned as it is.
    const int mean = meanScore(sum, int(questionScores.size()));
    return any && mean > 0 ? std::optional(mean) : std::nullopt;
}

QString cutName(const QString& name, int length) {
    // The dots come on top of `length`, so a name of 31 characters becomes 33 long at the default.
    return name.size() > length ? name.left(length) + "..." : name;
}

} // namespace oralnest::workbook
