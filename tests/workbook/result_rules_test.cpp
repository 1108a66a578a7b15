/*
 * Checks the rules that turn workbook answers into results: exercise scores and badges, the part
 * list's scores, colour bands and option letters, banner and answer texts, file paths and
 * pictures. These rules are called directly with small tables of input and expected output, so no
 * screen is opened. The redo test at the end needs stored records. It writes redo rows and a part
 * count, watches when the unit starts to count as finished, then redoes it and checks which
 * records remain.
 */
#include "content/unit_reader.h"
#include "records/edition_data.h"
#include "records/support/records_fixture.h"
#include "workbook/answer_bar.h"
#include "workbook/banner.h"
#include "workbook/exercise_word_bank.h"
#include "workbook/grading.h"
#include "workbook/redo.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// One row of the score table. questionTypes and scores run in parallel, one entry per question,
// while badges may be shorter because some exercise types merge or drop badges.
struct ResultCase {
    QString exerciseType;
    QStringList questionTypes;
    std::vector<int> scores;
    std::vector<int> badges;
    int score;
};

// The mean is rounded with halves going up: 85 and 90 give 87.5, so 88, and two right answers of
// three give 66.7, so 67. An exercise without questions gives no badges and a score of 0, for type
// 9 as well, which otherwise makes one badge from the mean.
TEST(ResultRules, AnExerciseScoresTheRoundedMeanOfItsQuestionsExceptListenAndMatch) {
    const std::vector<ResultCase> cases{
        {"7", {"7", "7", "7"}, {100, 0, 0}, {100, 0, 0}, 33},
        {"7", {"7", "7", "7"}, {100, 100, 0}, {100, 100, 0}, 67},
        {"7", {"7", "7"}, {85, 90}, {85, 90}, 88},
        // Listen and match keeps its first question's score and badge.
        {"3", {"3", "3", "3"}, {100, 0, 0}, {100}, 100},
        // Listen and number: one badge, and it and the score are the mean of all its questions.
        {"9", {"9", "9", "9", "9", "9"}, {100, 0, 0, 0, 0}, {20}, 20},
        {"9", {"9", "9", "9"}, {100, 100, 0}, {67}, 67},
        // One page, several questions: every question keeps its badge.
        {"14", {"14", "14", "14"}, {100, 100, 0}, {100, 100, 0}, 67},
        {"13", {"13", "13"}, {0, 0}, {0, 0}, 0},
        {"7", {}, {}, {}, 0},
        {"9", {}, {}, {}, 0},
    };
    for (const ResultCase& c : cases) {
        const ExerciseResult result = exerciseResult(c.exerciseType, c.questionTypes, c.scores);
        EXPECT_THAT(result.badges, ElementsAreArray(c.badges)) << c.exerciseType.toStdString();
        EXPECT_EQ(result.score, c.score) << c.exerciseType.toStdString();
    }
}

// A stored score wins over the questions, even when it is 0 or differs from their mean. Without
// one, the mean is shown if it is above zero. Types 1, 4 and 13 show nothing, whatever is stored.
TEST(ResultRules, ThePartListShowsTheStoredScoreElseAMeanAboveZero) {
    struct Case {
        QString type;
        std::optional<int> stored;
        std::vector<std::optional<int>> questions;
        std::optional<int> shown;
    };
    // Unanswered questions count in the divisor: 100 and 50 over four questions give 37.5, shown
    // as 38. A computed mean of 0 stays hidden, unlike a stored 0.
    const std::vector<Case> cases{
        {"7", 0, {}, 0},
        {"7", 55, {100, 100}, 55},
        {"7", std::nullopt, {100, 50, std::nullopt, std::nullopt}, 38},
        {"7", std::nullopt, {0, 0}, std::nullopt},
        {"7", std::nullopt, {std::nullopt, std::nullopt}, std::nullopt},
        {"1", 90, {90}, std::nullopt},
        {"4", 90, {90}, std::nullopt},
        {"13", 0, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(partListScore(c.type, c.stored, c.questions), c.shown) << c.type.toStdString();
}

TEST(ResultRules, BandsLettersNamesAndRounding) {
    // Both sides of each border are listed, since the upper end belongs to the lower band: 60 is
    // still pink and 80 still orange.
    const std::vector<std::pair<int, ScoreBand>> bands{{0, ScoreBand::Pink},    {60, ScoreBand::Pink},
                                                       {61, ScoreBand::Orange}, {80, ScoreBand::Orange},
                                                       {81, ScoreBand::Green},  {100, ScoreBand::Green}};
    for (const auto& [score, band] : bands)
        EXPECT_EQ(bandOf(score), band) << score;
    // QColor drops the alpha bits of a plain RGB number and makes the colour opaque, so six hex
    // digits are enough here.
    EXPECT_EQ(colourOf(ScoreBand::Pink), QColor(0xFD576E));

    EXPECT_EQ(letterIndex("A"), 0);
    EXPECT_EQ(letterIndex("F"), 5);
    EXPECT_EQ(letterIndex("G"), std::nullopt);
    // The second argument is the number of options on offer. With 5, the letters end at E (index
    // 4), so F is refused although it is accepted by default.
    EXPECT_EQ(letterIndex("E", 5), 4);
    EXPECT_EQ(letterIndex("F", 5), std::nullopt);
    // The input must be exactly one letter. An empty or longer text gives no index rather than the
    // index of its first letter.
    EXPECT_EQ(letterIndex(""), std::nullopt);
    EXPECT_EQ(letterIndex("AB"), std::nullopt);
    EXPECT_EQ(letterOf(2), "C");
    EXPECT_EQ(letterOf(6), "") << "more options than letters";
    EXPECT_EQ(letterOf(-1), "");

    EXPECT_EQ(roundHalfUp(87.5), 88);
    EXPECT_EQ(roundHalfUp(37.49), 37);
    // 150 over 4 is 37.5 and rounds up to 38. A count of zero gives 0 instead of dividing by it.
    EXPECT_EQ(meanScore(150, 4), 38);
    EXPECT_EQ(meanScore(100, 0), 0);

    // Thirty characters is the longest name left whole. A 31st is cut off and three dots are added
    // after the thirty, so the cut text is longer than the limit.
    const QString thirty(30, QChar(u'题'));
    EXPECT_EQ(cutName(thirty), thirty);
    EXPECT_EQ(cutName(thirty + "x"), thirty + "...");
}

TEST(ResultRules, TheBannerAndTheAnswerBarWriteTheirTexts) {
    // Spaces before the name are dropped, and the number becomes a single Roman numeral character.
    // Zero has no numeral, which leaves just the dot.
    EXPECT_EQ(UnitTitle::numbered("1", "  Listen"), "Ⅰ.Listen");
    EXPECT_EQ(UnitTitle::numbered("12", "x"), "Ⅻ.x");
    EXPECT_EQ(UnitTitle::numbered("0", "x"), ".x");
    // A space follows each answer, the last one included, so comparisons must expect the trailing
    // space.
    EXPECT_EQ(Answer::joined({"A", "B"}), "A B ");
    EXPECT_EQ(Answer::sizeFor(QString(35, 'a')), 30);
    EXPECT_EQ(Answer::sizeFor(QString(36, 'a')), 25);
}

TEST(ResultRules, AStoredAnswerTakesTheFirstUnusedCopyOfARepeatedWord) {
    // The second "the" gets index 2 because index 0 is already taken. "dog" and "mat" have no
    // match, and that place stays in the result as an empty entry, so later positions would not
    // shift.
    const auto restored = WordBankPage::restore({"the", "cat", "the", "dog"}, {"the", "cat", "the", "mat"});
    EXPECT_THAT(restored, ElementsAre(0, 1, 2, std::nullopt));
}

TEST(ResultRules, AUnitFileNeverLeadsOutOfItsFolder) {
    const QString folder = "file:///data/practice/unit/";
    EXPECT_EQ(UnitReader::inside(folder, "part_1.xml"), folder + "part_1.xml");
    EXPECT_EQ(UnitReader::inside(folder, "pictures/cat.png"), folder + "pictures/cat.png");
    // Each entry breaks the path rule in its own way: empty name, step to a parent, absolute path,
    // drive letter, backslash, web address, empty folder name. The result is then no path at all,
    // not a corrected one.
    for (const char* bad : {"", "../x.xml", "a/../../x.xml", "/etc/passwd", "C:x.xml", "a\\b.png",
                            "http://host/x.xml", "a//b.xml"})
        EXPECT_EQ(UnitReader::inside(folder, bad), std::nullopt) << bad;
}

TEST(ResultRules, PicturesAreTheQuestionsFirstThenTheAnswersOncePerOccurrence) {
    auto first = std::make_shared<QuestionVO>(QuestionVO{.question = "a.png|Look|b.jpg", .answer = "c.png"});
    auto second = std::make_shared<QuestionVO>(QuestionVO{.question = "A.PNG|d.gif|a.png", .answer = ""});
    // Question fields are read before answer fields, across both questions. "Look", "A.PNG" and
    // "d.gif" are passed over, and "a.png" is listed twice because repeats are kept.
    EXPECT_THAT(UnitReader::pictures({first, second}), ElementsAre("a.png", "b.jpg", "a.png", "c.png"));
}

class RedoRules : public test::RecordsTest {};

TEST_F(RedoRules, AUnitIsFinishedOnceItsRedoRowsNameEveryPartAndTheRedoClearsWhatTheyName) {
    EXPECT_EQ(Redo::isRedo(17), std::nullopt) << "never opened";
    // Three rows but two parts, because part 11 has two questions. This separates counting rows
    // from counting parts: a unit of three parts must not count as finished here.
    for (const auto& [part, question, exercise] :
         std::vector<std::tuple<int, int, int>>{{11, 1, 101}, {11, 2, 101}, {12, 3, 102}})
        RedoData::insetRedo({.patyID = part, .unitID = 17, .questionID = question, .patyChildID = exercise});
    EXPECT_EQ(Redo::isRedo(17), std::nullopt) << "no part count yet";
    UnitPatyData::insetUnitPaty({.unitID = 17, .patyNum = 3});
    EXPECT_EQ(Redo::isRedo(17), std::nullopt) << "two parts of three";
    RedoData::insetRedo({.patyID = 13, .unitID = 17, .questionID = 4, .patyChildID = 103});
    const auto rows = Redo::isRedo(17);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 4u);
    EXPECT_EQ(Redo::partCount(*rows), 3);

    // Question 2 and exercise 101 are named by the redo rows, while 99 and 999 are not. Storing
    // both kinds shows that the redo deletes by the ids in its rows instead of emptying the
    // tables.
    QuestionData::insetQuestion({.id = 2, .isRecord = 1, .score = 100});
    QuestionData::insetQuestion({.id = 99, .isRecord = 1, .score = 100});
    PatyData::insetPaty({.id = 101, .score = 50});
    PatyData::insetPaty({.id = 999, .score = 50});
    Redo::redo(*rows, 17);
    EXPECT_EQ(Redo::isRedo(17), std::nullopt);
    EXPECT_TRUE(RedoData::getRedoPatyList(17).empty());
    EXPECT_FALSE(QuestionData::getQuestion(2));
    EXPECT_FALSE(PatyData::getPaty(101));
    EXPECT_TRUE(QuestionData::getQuestion(99)) << "another unit's answer stays";
    EXPECT_TRUE(PatyData::getPaty(999));
    EXPECT_TRUE(UnitPatyData::getUnitPatyList(17)) << "the part count stays";
}

} // namespace
} // namespace oralnest::workbook
