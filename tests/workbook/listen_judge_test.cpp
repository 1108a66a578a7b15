/*
 * Checks the right-or-wrong screen on exercise 745122: the layout of a page, the grading, stored
 * choices, answer mode and the audio. A tap frames one of two judgements and the score is written
 * when the page is left forward, so a new row is looked up after the turn. judge() acts on the
 * page in view, while frames() can read a page that is out of view.
 */
#include "listen_fixture.h"

#include "content/unit_info.h"
#include "shell/tab_bar.h"
#include "workbook/answer_bar.h"
#include "workbook/banner.h"
#include "workbook/pager.h"
#include "workbook/unit_paty7_item.h"
#include "workbook/unit_paty7_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;
using testing::ElementsAre;

const QString JUDGE = QStringLiteral("745122");
// cat.png "对", dog.png "错", "I can see a red apple." "0", "Good morning, Miss Green." "1".
const QStringList IDS{"7451221", "7451222", "7451223", "7451224"};
// These are positions in options(), not stored values. The record column has them the other way
// round: right is option 0 but stored as 1, wrong is option 1 but stored as 0.
constexpr int RIGHT = 0, WRONG = 1;

class ListenJudgeTest : public ListenTest {
protected:
    UnitPaty7Screen& screen() const { return shownAs<UnitPaty7Screen>(); }
    UnitPaty7Item& page(int index) const {
        return dynamic_cast<UnitPaty7Item&>(*screen().pages().at(size_t(index)));
    }
    void judge(int option) { tap(*page(screen().pager().currentIndex()).options().at(size_t(option))); }
    // The frame of "right" comes first: {true, false} means judged right, and {false, false} that
    // no choice is shown.
    std::vector<bool> frames(int index) const {
        return {page(index).options()[0]->framed(), page(index).options()[1]->framed()};
    }
};

TEST_F(ListenJudgeTest, APictureStandsAtTheTopWithTheTwoJudgementsSpreadEvenlyBelowIt) {
    open(JUDGE);
    ASSERT_EQ(screen().pages().size(), 4u);
    const display::Sprite* picture = page(0).questionArea();
    ASSERT_TRUE(picture);
    // A picture 200 wide in the middle of a width of 640 starts at (640 - 200) / 2 = 220.
    EXPECT_EQ(QRectF(picture->x(), picture->y(), picture->width(), picture->height()),
              QRectF(220, 0, 200, 200));
    // Two boxes of 130 leave 380 of the 640, split into three gaps of about 126.67. The boxes thus
    // start at about 126.67 and 383.33.
    const double gap = (640 - 2 * 130) / 3.0;
    for (int option : {RIGHT, WRONG}) {
        const UnitPaty7ChildItem& judgement = *page(0).options().at(size_t(option));
        EXPECT_DOUBLE_EQ(judgement.x(), gap + option * (130 + gap));
        // The frame stands out 5 above its box, so the box has to start at 205 or lower down to
        // clear the picture, which ends at 200.
        EXPECT_GE(judgement.y() - 5, 200) << "the frame of option " << option << " reaches the picture";
    }
}

TEST_F(ListenJudgeTest, GradesTheJudgementWhenThePageIsLeft) {
    open(JUDGE);
    ASSERT_EQ(screen().pages().size(), 4u);
    judge(RIGHT);
    EXPECT_THAT(frames(0), ElementsAre(true, false));
    EXPECT_FALSE(row(IDS[0]));
    next();
    EXPECT_EQ(row(IDS[0])->integer("score"), 100);
    EXPECT_EQ(row(IDS[0])->integer("record"), 1);
    EXPECT_EQ(row(IDS[0])->text("record1"), "");

    // Right, then wrong: only the last one counts.
    judge(RIGHT);
    judge(WRONG);
    EXPECT_THAT(frames(1), ElementsAre(false, true));
    next();
    EXPECT_EQ(row(IDS[1])->integer("score"), 100);
    EXPECT_EQ(row(IDS[1])->integer("record"), 0);

    // "0" means wrong: judging the sentence right scores 0.
    EXPECT_TRUE(ui->find("I can see a red apple."));
    judge(RIGHT);
    next();
    EXPECT_EQ(row(IDS[2])->integer("score"), 0);
    EXPECT_EQ(row(IDS[2])->integer("record"), 1);

    // A page left without a tap stores nothing.
    swipe(-300);
    EXPECT_FALSE(row(IDS[3]));
    // The turn past the last page opens the next exercise even though this page has no answer.
    EXPECT_EQ(shownScreen(), "UnitPaty5Screen");
}

TEST_F(ListenJudgeTest, AStoredChoiceShowsFramedAndStaysWithoutATap) {
    // The second question judged right against its key "错", hence the score of 0.
    storeRow(IDS[1], 0, 1);
    open(JUDGE);
    next();
    EXPECT_THAT(frames(1), ElementsAre(true, false));
    // The first page was passed without a tap and has no row, so the choice stored for the second
    // must not show on it.
    EXPECT_THAT(frames(0), ElementsAre(false, false));
    next();
    EXPECT_EQ(row(IDS[1])->integer("record"), 1);
    EXPECT_EQ(row(IDS[1])->integer("score"), 0);
}

TEST_F(ListenJudgeTest, InAnswerModeShowsRightOrWrongAndStillGrades) {
    workbook::UnitInfo::isAnswer = true;
    // Counted from 0: 3 opens the fourth page when the exercise is entered from the result.
    workbook::UnitInfo::backOrder = 3;
    open(JUDGE, WhereState::RESULT);
    EXPECT_EQ(screen().banner().counterText(), "4/4");
    EXPECT_FALSE(screen().audioBar().visible());
    ASSERT_TRUE(screen().answerBar()->visible());
    // The key "1" of the fourth question reads 对 (right). One page back the key "0" reads 错
    // (wrong), so judging that one wrong scores 100.
    EXPECT_EQ(screen().answerBar()->answerText(), "对 ");
    swipe(300);
    EXPECT_EQ(screen().answerBar()->answerText(), "错 ");
    judge(WRONG);
    next();
    EXPECT_EQ(row(IDS[2])->integer("score"), 100);
}

TEST_F(ListenJudgeTest, PlaysEachPagesOwnRecordingAndStopsOnATurn) {
    open(JUDGE);
    EXPECT_THAT(screen().barLabels(), ElementsAre("题目录音 "));
    tap("题目录音 ");
    EXPECT_TRUE(screen().playsFrom(0));
    next();
    EXPECT_FALSE(screen().playsFrom(0));
    // Still the one start made by the tap: the turn stops the recording and does not start that of
    // the next page.
    EXPECT_EQ(sound->played.size(), 1u);
}

TEST_F(ListenJudgeTest, Screenshots) {
    open(JUDGE);
    screenshot("listen_judge_fresh");
    judge(RIGHT);
    next();
    next();
    judge(WRONG);
    screenshot("listen_judge_answered");
    workbook::UnitInfo::isAnswer = true;
    // Opened again because the flag was set while the exercise was already showing.
    open(JUDGE);
    screenshot("listen_judge_answer_mode");
}

} // namespace
} // namespace oralnest::test
