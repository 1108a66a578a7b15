/*
 * Covers the result of a lesson in two steps. The rules are checked as plain functions that turn a
 * score into a level word, a number of stars and coloured HTML lines. The screen is then shown
 * with scores placed in StateManager, and its texts, its stars and its two ways out are checked.
 * Scores appear as words or as numbers depending on a setting in DataManager, which must be set
 * before the screen is shown.
 */
#include "unit_fixture.h"

#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/screen_manager.h"
#include "textbook/course_screen.h"
#include "textbook/result_rules.h"
#include "textbook/result_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

TEST(ResultRules, GivesTheLevelWordAndStarsOfAScore) {
    // A null word means that the score has no level word.
    struct Case {
        int score;
        const char* word;
        int stars;
    };
    // The words change at 60, 80, 90 and 100, the stars at 1, 20, 40, 60 and 80: 59 / 20 is 2,
    // plus one makes 3 stars, and the number is capped at 5. Zero alone gets no star within the
    // range. Outside it the word is missing, while the stars stay at 0 or 5.
    const Case cases[] = {{0, "Try again", 0},  {1, "Try again", 1},  {19, "Try again", 1},
                          {20, "Try again", 2}, {59, "Try again", 3}, {60, "Not bad", 4},
                          {79, "Not bad", 4},   {80, "Good", 5},      {89, "Good", 5},
                          {90, "Very good", 5}, {99, "Very good", 5}, {100, "Excellent", 5},
                          {-1, nullptr, 0},     {101, nullptr, 5}};
    for (const Case& c : cases) {
        const auto word = result::levelWord(c.score);
        EXPECT_EQ(word.has_value(), c.word != nullptr) << c.score;
        // The word may be read only when there is one.
        if (word) {
            EXPECT_EQ(*word, c.word) << c.score;
        }
        EXPECT_EQ(result::stars(c.score), c.stars) << c.score;
    }
}

TEST(ResultRules, ColoursTheScoreLines) {
    EXPECT_EQ(result::currentLine(0, false),
              R"(<span class="fontname"><span class="fontSizeMax"><span class="red">0</span></span>)"
              R"(<span class="fontSizeNormal">分</span></span>)");
    // The number 55 is green although the word for 65 is orange, so the colour depends on the form
    // as well as the score. The conversion to std::string is for HasSubstr, which works on
    // standard strings.
    EXPECT_THAT(result::currentLine(55, false).toStdString(), testing::HasSubstr(R"(class="green">55<)"));
    EXPECT_THAT(result::currentLine(100, true).toStdString(),
                testing::HasSubstr(R"(class="green">Excellent<)"));
    EXPECT_THAT(result::currentLine(65, true).toStdString(),
                testing::HasSubstr(R"(class="orange">Not bad<)"));
    // The best score is red in both forms, whatever its level.
    EXPECT_THAT(result::bestLine(100, true).toStdString(),
                testing::HasSubstr(R"(个人最高<span class="red">Excellent<)"));
    EXPECT_THAT(result::bestLine(0, false).toStdString(),
                testing::HasSubstr(R"(个人最高<span class="red">0</span>分)"));
    // Without a level word there is no line at all, not one with an empty span.
    EXPECT_EQ(result::currentLine(101, true), "");
    EXPECT_EQ(result::bestLine(-1, true), "");
}

class ResultScreenTest : public TextbookScreensTest {
protected:
    void SetUp() override {
        TextbookScreensTest::SetUp();
        StateManager::unitName = QStringLiteral("Unit 1");
        StateManager::courseName = QStringLiteral("I like dogs");
        StateManager::coursePage = QStringLiteral("2");
    }
    // Looked up at each call, since the screen is shown anew for each case. With no board on the
    // stage, at(0) throws and the test fails instead of reading past the end.
    ResultScoreBoard& board() {
        auto found = ui->all<ResultScoreBoard>();
        return *found.at(0);
    }
};

TEST_F(ResultScreenTest, ShowsBothScoresAsNumbersOrWordsWithTheStars) {
    struct Case {
        bool asLevel;
        int current, best;
        const char* currentText;
        const char* bestText;
        int stars;
    };
    const Case cases[] = {{false, 0, 40, "0分", "个人最高40分", 0},
                          {false, 55, 70, "55分", "个人最高70分", 3},
                          {true, 100, 100, "Excellent", "个人最高Excellent", 5}};
    for (const Case& c : cases) {
        DataManager::setIsShowIcon(c.asLevel);
        StateManager::currentScore = c.current;
        StateManager::bestScore = c.best;
        // Going through the lesson list makes the screen open afresh with this case's scores.
        show(CourseScreen::NAME);
        show(ResultScreen::NAME);
        EXPECT_NE(ui->find(QString::fromUtf8(c.currentText)), nullptr) << c.currentText;
        EXPECT_NE(ui->find(QString::fromUtf8(c.bestText)), nullptr) << c.bestText;
        EXPECT_EQ(board().yellowStars(), c.stars);
        // Counts the yellow stars on the stage too, so the board's own number cannot be right
        // while the picture is wrong.
        EXPECT_EQ(ui->findAll([](const display::Sprite& s) { return s.name() == "star-big-yellow"; }).size(),
                  size_t(c.stars));
    }
    EXPECT_NE(ui->find("I like dogs"), nullptr);
    EXPECT_NE(ui->find("P2"), nullptr);
}

TEST_F(ResultScreenTest, BothWaysOutLeadToTheLessonsButOnlyTheBackAreaCutsTheHistory) {
    StateManager::currentScore = StateManager::bestScore = 80;
    show(CourseScreen::NAME);
    show(ResultScreen::NAME);
    tap(*ui->find("继续OralNest"));
    pass(500ms);
    EXPECT_EQ(shownScreen(), CourseScreen::NAME);
    const auto& forward = ScreenManager::history().entries();
    // Makes sure that the index size - 2 below exists.
    ASSERT_GE(forward.size(), 2);
    // The result screen stays in the history, just before the lesson list that followed it.
    EXPECT_EQ(forward[forward.size() - 2], ResultScreen::NAME);

    show(ResultScreen::NAME);
    tap(*ui->findByName("backArea"));
    pass(500ms);
    EXPECT_EQ(shownScreen(), CourseScreen::NAME);
    // By now the result screen had been entered twice. The back area removes both entries,
    // including the one left by the button.
    EXPECT_THAT(ScreenManager::history().entries(), testing::Not(testing::Contains(ResultScreen::NAME)));
}

} // namespace
} // namespace oralnest::test
