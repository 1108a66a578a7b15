/*
 * Checks the grading rules of the listening exercises as plain functions, with tables of answers
 * and expected scores and no screen or stored rows. A single answer scores 0 or 100, and
 * exerciseResult turns the scores of all questions into one score and one badge value for the
 * exercise. SCOPED_TRACE names the failing table row.
 */
#include "workbook/grading.h"
#include "workbook/listen_grading.h"

#include <gtest/gtest.h>

namespace oralnest::workbook {
namespace {

TEST(ListenRules, ChooseScoresTheOptionThatTheKeyLetterNames) {
    struct Case {
        QString key;
        int choice, score;
    };
    // Letters A to F name the options 0 to 5. The other keys in the table score 0 even where the
    // choice would seem to fit, as with "G" and 6 or "c" and 2.
    for (const Case& c : std::vector<Case>{{"C", 2, 100},
                                           {"C", 1, 0},
                                           {"A", 0, 100},
                                           {"F", 5, 100},
                                           {"c", 2, 0},
                                           {"G", 6, 0},
                                           {"", 0, 0},
                                           {"AB", 0, 0},
                                           {"B", -1, 0}}) {
        SCOPED_TRACE(c.key.toStdString() + " " + std::to_string(c.choice));
        EXPECT_EQ(chooseScore(c.key, c.choice), c.score);
    }
    EXPECT_EQ(keyIndexText("B"), "1");
    EXPECT_EQ(keyIndexText("b"), "");
}

TEST(ListenRules, NumberScoresEachPictureAndTheExerciseAsTheMeanOfAll) {
    EXPECT_EQ(numberScore("3", 3), 100);
    EXPECT_EQ(numberScore("3", 4), 0);
    EXPECT_EQ(numberScore("", 1), 0);
    struct Case {
        std::vector<int> scores;
        int score;
    };
    // One badge, and one right picture of five no longer scores 100.
    for (const Case& c : std::vector<Case>{{{100, 0, 0, 0, 0}, 20},
                                           {{100, 100, 0}, 67},
                                           {{100, 0, 0}, 33},
                                           {{100, 100}, 100},
                                           {{0, 100, 100, 100}, 75}}) {
        SCOPED_TRACE(c.scores.size());
        const QStringList types(qsizetype(c.scores.size()), "9");
        // The mean is rounded to the nearest whole number: 200 / 3 = 66.7 gives 67 and 100 / 3 =
        // 33.3 gives 33.
        const ExerciseResult result = exerciseResult("9", types, c.scores);
        EXPECT_EQ(result.score, c.score);
        EXPECT_EQ(result.badges, std::vector<int>{c.score});
    }
    // With no questions there is nothing to divide by, and the score is 0.
    EXPECT_EQ(exerciseResult("9", {}, {}).score, 0);
    // Listen and match of type 3 still counts its first question only.
    EXPECT_EQ(exerciseResult("3", {"3", "3", "3"}, {100, 0, 0}).score, 100);
}

TEST(ListenRules, MatchNamesPairsByTheLeftQuestionAndTheRightLetter) {
    // A pair is the left question's id, its index and the right side's letter. Right items have
    // the odd indices, so index 3 is (3 - 1) / 2 = 1, the second letter, B.
    EXPECT_EQ(pairText("12", 0, 3), "12-0-B");
    EXPECT_EQ(pairQuestion("12-0-B"), "12");
    EXPECT_EQ(pairLetter("12-0-B"), "B");
    const std::vector<std::pair<int, QString>> letters{{1, "A"}, {3, "B"}, {5, "C"}, {7, "D"},
                                                       {9, "E"}, {11, ""}, {0, ""},  {2, ""}};
    for (const auto& [index, letter] : letters) {
        EXPECT_EQ(rightLetter(index), letter) << index;
        if (!letter.isEmpty()) {
            // Only the five letters lead back to an index; the empty text stands for several
            // indices.
            EXPECT_EQ(rightIndex(letter), index);
        }
    }
    EXPECT_EQ(rightIndex("F"), std::nullopt);
    EXPECT_EQ(rightIndex("b"), std::nullopt);
}

TEST(ListenRules, MatchIsAllOrNothing) {
    // The order of drawing does not count, but every pair must be there: two right pairs of three
    // still score 0.
    const QStringList model{"1-0-B", "2-2-C", "3-4-A"};
    struct Case {
        QStringList drawn;
        int score;
    };
    for (const Case& c : std::vector<Case>{{{"3-4-A", "1-0-B", "2-2-C"}, 100},
                                           {{"1-0-B", "2-2-C"}, 0},
                                           {{"1-0-B", "2-2-A", "3-4-C"}, 0},
                                           {{}, 0}}) {
        SCOPED_TRACE(c.drawn.join(',').toStdString());
        EXPECT_EQ(matchScore(model, c.drawn), c.score);
    }
    // A model pair that can never be drawn makes every grading 0.
    EXPECT_EQ(matchScore({"1-0-b"}, {"1-0-B"}), 0);
}

TEST(ListenRules, JudgeReadsDigitsAsRightAndWrong) {
    struct Case {
        QString record;
        int chosen, score;
        QString shown;
    };
    // The key may be a digit or the word itself, with 1 for "对" and 0 for "错". An empty key is
    // graded like "错", so choosing 0 scores 100, but it shows no answer text.
    for (const Case& c : std::vector<Case>{{"1", 1, 100, "对"},
                                           {"1", 0, 0, "对"},
                                           {"0", 0, 100, "错"},
                                           {"错", 0, 100, "错"},
                                           {"错", 1, 0, "错"},
                                           {"对", 1, 100, "对"},
                                           {"", 1, 0, ""},
                                           {"", 0, 100, ""}}) {
        SCOPED_TRACE(c.record.toStdString());
        EXPECT_EQ(judgeScore(c.record, c.chosen), c.score);
        EXPECT_EQ(judgeAnswer(c.record), c.shown);
    }
}

} // namespace
} // namespace oralnest::workbook
