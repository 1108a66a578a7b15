/*
 * Checks the match screen on exercise 745131, where two taps join a left and a right picture with
 * a line. The first tap marks a start, and a tap on the other side completes the pair; leaving the
 * page grades all lines together and writes their rows. The whole exercise is one page, so a
 * single next() leads on to the next exercise. Opening it again draws the lines from the stored
 * rows, and redo removes both.
 */
#include "listen_fixture.h"

#include "content/unit_info.h"
#include "records/edition_data.h"
#include "shell/tab_bar.h"
#include "workbook/answer_bar.h"
#include "workbook/banner.h"
#include "workbook/exercise_audio.h"
#include "workbook/pager.h"
#include "workbook/unit_paty6_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;
using testing::ElementsAre;

const QString MATCH = QStringLiteral("745131");
// Rows: cat (0) and carrot (1, "A"), dog (2) and fish (3, "B"), rabbit (4) and bone (5, "C"); the keys
// are B, C, A: cat-fish, dog-bone, rabbit-carrot.
const QStringList IDS{"7451311", "7451312", "7451313"};

class ListenMatchTest : public ListenTest {
protected:
    UnitPaty6Screen& screen() const { return shownAs<UnitPaty6Screen>(); }
    UnitPaty6Item& page() const { return dynamic_cast<UnitPaty6Item&>(*screen().pages().at(0)); }
    UnitPaty6ChildItem& picture(int index) const { return *page().pictures().at(size_t(index)); }
    // Either side may come first: join(5, 2) draws the same pair as join(2, 5).
    void join(int from, int to) {
        tap(picture(from));
        tap(picture(to));
    }
    // Each finished line is one child of the drawing, so the number of children is the number of
    // pairs.
    int lines() const { return page().drawing().numChildren(); }
};

TEST_F(ListenMatchTest, AllPairsRightScoreEveryRow100) {
    open(MATCH);
    ASSERT_EQ(page().pictures().size(), 6u);
    // A pair is written as question id, index of the left picture and letter of the right one. Cat
    // is picture 0 and its key is fish, "B", which gives 7451311-0-B.
    EXPECT_THAT(screen().command().modelPairs(), ElementsAre("7451311-0-B", "7451312-2-C", "7451313-4-A"));
    join(0, 3);
    join(2, 5);
    join(4, 1);
    EXPECT_EQ(lines(), 3);
    EXPECT_FALSE(row(IDS[0])) << "graded when the page is left";
    events.clear();
    next();
    // The page holds three questions but is left once, so there is one "P", with the id of the
    // first question.
    EXPECT_THAT(events, ElementsAre("P" + IDS[0], "T", "C"));
    // What each row stores: record is the index of the right picture, such as 3 for fish, and
    // record1 is the pair as text.
    const std::vector<std::pair<int, QString>> rows{
        {3, "7451311-0-B"}, {5, "7451312-2-C"}, {1, "7451313-4-A"}};
    for (int each = 0; each < 3; ++each) {
        ASSERT_TRUE(row(IDS[each]));
        EXPECT_EQ(row(IDS[each])->integer("score"), 100);
        EXPECT_EQ(row(IDS[each])->integer("record"), rows[size_t(each)].first);
        EXPECT_EQ(row(IDS[each])->text("record1"), rows[size_t(each)].second);
    }
    // The next exercise is a match too: the same screen builds it anew.
    EXPECT_EQ(shownScreen(), UnitPaty6Screen::NAME);
    EXPECT_EQ(screen().banner().titleText(), "水果和颜色连线 Match the colours");
    EXPECT_EQ(lines(), 0);
}

TEST_F(ListenMatchTest, AMissingPairScoresTheDrawnRows0) {
    open(MATCH);
    join(0, 3);
    join(5, 2);
    // A start without an end. Both finished pairs are right, yet they score 0, because a right
    // pair earns nothing while the match is incomplete.
    tap(picture(4));
    next();
    EXPECT_EQ(row(IDS[0])->integer("score"), 0);
    EXPECT_EQ(row(IDS[1])->integer("score"), 0);
    EXPECT_EQ(row(IDS[1])->text("record1"), "7451312-2-C") << "right first draws the same pair";
    EXPECT_FALSE(row(IDS[2])) << "a half-drawn line writes nothing";
}

TEST_F(ListenMatchTest, APictureOfTheSameSideMovesTheStart) {
    open(MATCH);
    tap(picture(0));
    // Dog is on the left like cat, so it becomes the new start instead of forming a pair.
    tap(picture(2));
    EXPECT_FALSE(picture(0).marked());
    EXPECT_TRUE(picture(2).marked());
    tap(picture(2));
    EXPECT_TRUE(picture(2).marked());
    // step() is 1 while a start waits for its partner and 0 when no line is begun. Tapping the
    // start a second time does not cancel it.
    EXPECT_EQ(screen().command().step(), 1);
    tap(picture(5));
    EXPECT_THAT(screen().command().drawnPairs(), ElementsAre("7451312-2-C"));
    // A joined picture takes no taps.
    tap(picture(2));
    EXPECT_EQ(screen().command().step(), 0);
    EXPECT_EQ(lines(), 1);
}

TEST_F(ListenMatchTest, RedoClearsTheLinesAndTheirRows) {
    storeRow(IDS[0], 0, 3, "7451311-0-B");
    open(MATCH);
    EXPECT_EQ(lines(), 1) << "the stored line comes back";
    EXPECT_FALSE(picture(0).accepting());
    join(2, 5);
    // Redo takes away the restored line and the new one, and deletes the stored row at once
    // without waiting for a turn.
    tap("重做");
    EXPECT_EQ(lines(), 0);
    EXPECT_FALSE(row(IDS[0]));
    for (const UnitPaty6ChildItem* each : page().pictures()) {
        EXPECT_TRUE(each->accepting());
        EXPECT_FALSE(each->marked());
    }
    // Shows that pictures which were joined before can be joined again. Cat with carrot is a wrong
    // pair, stored as record 1 with score 0.
    join(0, 1);
    next();
    EXPECT_EQ(row(IDS[0])->integer("score"), 0);
    EXPECT_EQ(row(IDS[0])->integer("record"), 1);
}

TEST_F(ListenMatchTest, ReopeningShowsTheStoredLinesAndGradesThemAgain) {
    open(MATCH);
    join(0, 3);
    join(2, 5);
    join(4, 1);
    next();
    open(MATCH);
    EXPECT_EQ(lines(), 3);
    for (const UnitPaty6ChildItem* each : page().pictures()) {
        EXPECT_FALSE(each->accepting());
        EXPECT_TRUE(each->marked());
    }
    // Deleted while the screen is open, so a row found after the turn can only come from the lines
    // on the page.
    QuestionData::deleteQuestion(IDS[2].toInt());
    next();
    EXPECT_EQ(row(IDS[2])->integer("score"), 100) << "the restored lines are written again";
}

TEST_F(ListenMatchTest, NumbersTheButtonsOfSeveralRecordings) {
    // A second recording turns the button's label into numbers. With one recording the button
    // reads 题目录音, and with none only redo is left.
    question(IDS[2])->mp3 = "q7451213.mp3";
    open(MATCH);
    EXPECT_THAT(screen().barLabels(), ElementsAre("1", "2", "重做"));
    tap("2");
    EXPECT_EQ(screen().audio().started(), "q7451213.mp3");
    question(IDS[0])->mp3 = "";
    question(IDS[2])->mp3 = "";
    open(MATCH);
    EXPECT_THAT(screen().barLabels(), ElementsAre("重做"));
}

TEST_F(ListenMatchTest, InAnswerModeShowsTheModelPairsUnderThePictures) {
    open(MATCH);
    EXPECT_THAT(screen().barLabels(), ElementsAre("题目录音 ", "重做"));
    EXPECT_FALSE(page().resultView());
    workbook::UnitInfo::isAnswer = true;
    open(MATCH);
    EXPECT_FALSE(screen().audioBar().visible());
    // This screen leaves the answer bar hidden even in answer mode; the model pairs stand in the
    // page's result view instead.
    EXPECT_FALSE(screen().answerBar()->visible());
    ASSERT_TRUE(page().resultView());
    EXPECT_TRUE(ui->findContaining("正确答案"));
    join(0, 1);
    next();
    EXPECT_EQ(row(IDS[0])->integer("score"), 0) << "answer mode still grades";
}

TEST_F(ListenMatchTest, Screenshots) {
    open(MATCH);
    screenshot("listen_match_fresh");
    join(0, 3);
    join(2, 5);
    // Leaves one picture marked without a line, so that the screenshot shows that state beside two
    // finished pairs.
    tap(picture(4));
    screenshot("listen_match_answered");
    next();
    workbook::UnitInfo::isAnswer = true;
    open(MATCH);
    screenshot("listen_match_answer_mode");
    // The model pairs stand below the pictures: the page scrolls to them.
    reveal(*page().resultView()->getChildAt(0));
    EXPECT_TRUE(ui->findContaining("正确答案"));
    screenshot("listen_match_answer_mode_scrolled");
}

} // namespace
} // namespace oralnest::test
