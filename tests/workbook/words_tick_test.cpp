/*
 * Drives the tick grid through taps and compares what the page shows with the row stored for its
 * question. Each tap flips a cell, rewrites the stored answer and grades it at once, so the tests
 * can read the row straight after a tap. Answers are also stored beforehand to see how the page
 * restores them and when it adds the model answer. Answer mode is a static flag of UnitInfo, set
 * before the page is opened.
 */
#include "words_fixture.h"

#include "content/unit_info.h"
#include "shell/tab_bar.h"
#include "workbook/banner.h"
#include "workbook/exercise_screen.h"
#include "workbook/unit_paty15_item.h"
#include "workbook/unit_paty15_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;

// Sam | Lily across, apple | banana | milk down; the key is 0_0|1_1|2_0|2_1.
const QString GRID = QStringLiteral("7451331");

class WordsTickTest : public WordsTest {
protected:
    Exercise15Item& grid() const { return page<Exercise15Item>(0); }
    void tick(int row, int column) {
        // Cells outside the grid come back as null, so a wrong index in a test stops with a clear
        // message instead of a crash.
        display::Sprite* cell = grid().cell(row, column);
        if (!cell)
            throw std::runtime_error("no such cell");
        tap(*cell);
    }
    // "(none)" tells a missing row from a row whose answer is empty, which is what redo leaves
    // behind.
    QString stored() const { return row(GRID) ? row(GRID)->text("record1") : QStringLiteral("(none)"); }
    int score() const { return row(GRID) ? int(row(GRID)->integer("score")) : -1; }
};

TEST_F(WordsTickTest, TicksAreStoredRowByRowAndGradedAtEachTap) {
    open(TICK);
    EXPECT_EQ(shownScreen(), UnitPaty15Screen::NAME);
    EXPECT_EQ(shownAs<UnitPaty15Screen>().banner().counterText(), "1/1");
    EXPECT_TRUE(ui->find("Sam"));
    EXPECT_TRUE(ui->find("Lily"));
    EXPECT_EQ(grid().cell(2, 1) != nullptr, true);
    EXPECT_EQ(grid().cell(3, 0), nullptr);

    tick(1, 1);
    tick(0, 0);
    EXPECT_EQ(stored(), "0_0|1_1");
    // Two of the four right cells earn nothing.
    EXPECT_EQ(score(), 0);
    tick(2, 1);
    tick(2, 0);
    EXPECT_EQ(stored(), "0_0|1_1|2_0|2_1");
    EXPECT_EQ(score(), 100);
    // The ticks are in "record1"; of the three number fields checked here only this flag is set.
    EXPECT_EQ(row(GRID)->integer("isRecord"), 1);
    EXPECT_EQ(row(GRID)->integer("isDo"), 0);
    EXPECT_EQ(row(GRID)->integer("record"), 0);
    // A second tap takes the tick off again.
    tick(0, 0);
    EXPECT_EQ(stored(), "1_1|2_0|2_1");
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(grid().flags()[0][0]);
}

TEST_F(WordsTickTest, AMovedTouchTicksNothing) {
    open(TICK);
    // The drag starts in the middle of the cell, so it is the movement of 25 that keeps it from
    // counting as a tap.
    const QRectF cell = grid().cell(0, 1)->boundsIn(nullptr);
    ui->drag(cell.center(), {0, 25}, 100ms);
    pass(300ms);
    EXPECT_FALSE(grid().flags()[0][1]);
    EXPECT_FALSE(row(GRID));
}

TEST_F(WordsTickTest, AStoredAnswerShowsAgainAndTheKeyFollowsAWrongOneInAnswerMode) {
    struct Case {
        std::optional<QString> stored;
        int isRecord;
        bool answerMode, key;
    };
    // Never answered first, while the question has no row.
    for (const Case& c : std::vector<Case>{{std::nullopt, 1, true, false},
                                           {"0_0|1_1|2_0|2_1", 1, true, false},
                                           {"0_0|9_9|1_0", 1, true, true},
                                           {"0_0|9_9|1_0", 1, false, false},
                                           {"", 0, true, false}}) {
        if (c.stored)
            storeRow(GRID, 0, *c.stored, c.isRecord);
        workbook::UnitInfo::isAnswer = c.answerMode;
        open(TICK);
        const TickFlags& flags = grid().flags();
        // "9_9" is outside the grid and is passed over, while the entries before and after it are
        // still restored.
        if (c.stored && *c.stored == "0_0|9_9|1_0") {
            EXPECT_TRUE(flags[0][0]);
            EXPECT_TRUE(flags[1][0]);
            EXPECT_FALSE(flags[1][1]);
        }
        // The key needs answer mode, a recorded answer and a wrong one; with any of these missing
        // it is not shown.
        EXPECT_EQ(grid().answerKey() != nullptr, c.key) << c.stored.value_or("(none)").toStdString();
        EXPECT_EQ(ui->find("正确答案：") != nullptr, c.key);
        show(PART_LIST);
    }
}

TEST_F(WordsTickTest, TapsStillCountInAnswerModeAndRedoClears) {
    workbook::UnitInfo::isAnswer = true;
    open(TICK);
    tick(0, 0);
    EXPECT_EQ(stored(), "0_0");
    tap("重做");
    // Redo empties the row but keeps it, and clears its flag so that it no longer counts as an
    // answer.
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(row(GRID)->integer("isRecord"), 0);
    EXPECT_FALSE(grid().flags()[0][0]);
}

TEST_F(WordsTickTest, RedoOnAGridNeverAnsweredInsertsARow) {
    open(TICK);
    tap("重做");
    // Checked before the score, which would read -1 without a row.
    ASSERT_TRUE(row(GRID));
    EXPECT_EQ(score(), 0);
}

TEST_F(WordsTickTest, AMissingPictureLeavesItsCellEmptyAndManyColumnsFit) {
    QStringList rows{"apple.png", "nothing.png", "A long heading of words"};
    // Three named rows and thirty numbered ones make 33, so the last row is 32.
    for (int i = 0; i < 30; ++i)
        rows << QString::number(i);
    // The row headings are in "answer" and the column headings in "question".
    question(GRID)->answer = rows.join('|');
    question(GRID)->question = "1|2|3|4|5|6|7|8|9|10";
    open(TICK);
    EXPECT_TRUE(grid().cell(2, 9));
    EXPECT_TRUE(grid().cell(32, 9));
    EXPECT_TRUE(ui->find("A long heading of words"));
    // Row 1 has the missing picture, and its cells can be ticked all the same.
    tick(1, 9);
    tick(32, 0);
    EXPECT_EQ(stored(), "1_9|32_0");
}

TEST_F(WordsTickTest, PagingLeavesForTheNextExercise) {
    open(TICK);
    next();
    EXPECT_NE(shownScreen(), UnitPaty15Screen::NAME);
}

TEST_F(WordsTickTest, Screenshots) {
    open(TICK);
    screenshot("words_tick_fresh");
    tick(0, 0);
    tick(1, 0);
    tick(2, 1);
    screenshot("words_tick_answered");
    workbook::UnitInfo::isAnswer = true;
    // Leaves the exercise so that it opens afresh in answer mode, with the wrong ticks still
    // stored.
    show(PART_LIST);
    open(TICK);
    screenshot("words_tick_answer_mode");
}

} // namespace
} // namespace oralnest::test
