/*
 * Opens exercise 745123, taps its numbers and checks both what the page shows and what is stored
 * for each picture. The fixture's helpers go from the shown screen to its first page, then to a
 * row and a number in it, so a test names a number by row and value. Each test opens the exercise
 * itself, and some open it twice to see what comes back from the stored rows. The look of a number
 * and its stored row are checked apart, because a tap can change one and leave the other.
 */
#include "listen_fixture.h"

#include "content/unit_info.h"
#include "shell/tab_bar.h"
#include "shell/texture_manager.h"
#include "workbook/answer_bar.h"
#include "workbook/banner.h"
#include "workbook/exercise_audio.h"
#include "workbook/pager.h"
#include "workbook/play_item.h"
#include "workbook/unit_paty5_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;
using testing::ElementsAre;

const QString NUMBER = QStringLiteral("745123");
// The pictures in row order and their right numbers: sun 3, star 2, cloud 4, moon 1.
const QStringList IDS{"7451231", "7451232", "7451233", "7451234"};

class ListenNumberTest : public ListenTest {
protected:
    UnitPaty5Screen& screen() const { return shownAs<UnitPaty5Screen>(); }
    UnitPaty5Item& page() const { return dynamic_cast<UnitPaty5Item&>(*screen().pages().at(0)); }
    // Rows count from 0 but numbers from 1: number(0, 3) is the third entry of the first row,
    // orders().at(2).
    OrderItem& number(int row, int value) const {
        return *page().rows().at(size_t(row))->orders().at(size_t(value - 1));
    }
    void give(int row, int value) { tap(number(row, value)); }
    /// The numbers shown as chosen in a row.
    std::vector<int> chosen(int row) const {
        std::vector<int> shown;
        // Collects all the numbers that look chosen instead of stopping at the first, so a row
        // that kept two of them would fail ElementsAre(4).
        for (const OrderItem* each : page().rows().at(size_t(row))->orders())
            if (each->chosenLook())
                shown.push_back(each->vo().order);
        return shown;
    }
};

TEST_F(ListenNumberTest, GradesEachNumberAtOnce) {
    open(NUMBER);
    ASSERT_EQ(screen().pages().size(), 1u);
    EXPECT_EQ(screen().banner().counterText(), "1/1");
    ASSERT_EQ(page().rows().size(), 4u);
    // The rows stand 5 apart from the top of the page, centred: the picture at 10, the numbers from 170.
    for (size_t i = 0; i < page().rows().size(); ++i) {
        const UnitPaty5ChildItem* row = page().rows()[i];
        EXPECT_EQ(row->y(), double(i) * (UnitPaty5ChildItem::PICTURE + 5)) << "row " << i;
        // A row is 170 + 4 * 70 + 60 = 510 wide: five numbers 70 apart, the last one 60 wide. That
        // leaves (640 - 510) / 2 = 65 at its left.
        EXPECT_EQ(row->x(), (640 - (170 + 4 * 70 + 60)) / 2.0) << "row " << i;
        EXPECT_EQ(row->orders().size(), 5u);
    }

    give(0, 3);
    ASSERT_TRUE(row(IDS[0]));
    EXPECT_EQ(row(IDS[0])->integer("score"), 100);
    EXPECT_EQ(row(IDS[0])->integer("record"), 3);
    EXPECT_EQ(row(IDS[0])->text("record1"), "");

    // Another number of the same picture replaces it; other pictures keep theirs, even the same number.
    give(1, 2);
    // 2 was right for this picture, so the later 4 must also bring the stored score down from 100
    // to 0.
    give(1, 4);
    give(2, 3);
    EXPECT_THAT(chosen(1), ElementsAre(4));
    EXPECT_THAT(chosen(0), ElementsAre(3));
    EXPECT_THAT(chosen(2), ElementsAre(3));
    EXPECT_EQ(row(IDS[1])->integer("record"), 4);
    EXPECT_EQ(row(IDS[1])->integer("score"), 0);
    EXPECT_EQ(row(IDS[2])->integer("score"), 0);
}

TEST_F(ListenNumberTest, ASecondTapClearsTheLookButKeepsTheRow) {
    open(NUMBER);
    give(2, 4);
    give(2, 4);
    EXPECT_TRUE(chosen(2).empty());
    EXPECT_EQ(row(IDS[2])->integer("record"), 4);
    EXPECT_EQ(row(IDS[2])->integer("score"), 100);

    // The second opening takes its state from the stored row, so the number whose look was cleared
    // shows as chosen again.
    open(NUMBER);
    EXPECT_THAT(chosen(2), ElementsAre(4));
    // A restored number tapped once stays chosen and is stored again; a second tap clears its look.
    give(2, 4);
    EXPECT_THAT(chosen(2), ElementsAre(4));
    give(2, 4);
    EXPECT_TRUE(chosen(2).empty());
    EXPECT_EQ(row(IDS[2])->integer("record"), 4);
}

TEST_F(ListenNumberTest, RedoDeletesEveryRowAndClearsEveryNumber) {
    open(NUMBER);
    // The recording's label ends with a space here, which the comparison counts.
    EXPECT_THAT(screen().barLabels(), ElementsAre("题目录音 ", "重做"));
    give(0, 3);
    give(3, 1);
    tap("重做");
    EXPECT_FALSE(row(IDS[0]));
    EXPECT_FALSE(row(IDS[3]));
    for (int each = 0; each < 4; ++each)
        EXPECT_TRUE(chosen(each).empty());
    // The numbers choose again at once.
    give(3, 2);
    EXPECT_THAT(chosen(3), ElementsAre(2));
    // This picture was right with 1 before the redo. A score of 0 for 2 shows that the new row is
    // graded afresh.
    EXPECT_EQ(row(IDS[3])->integer("score"), 0);
}

TEST_F(ListenNumberTest, PlaysTheExercisesRecording) {
    open(NUMBER);
    tap("题目录音 ");
    EXPECT_TRUE(screen().playsFrom(0));
    EXPECT_EQ(screen().audio().started(), "count.mp3");
    EXPECT_EQ(sound->played.size(), 1u);
}

TEST_F(ListenNumberTest, ASecondRecordingStopsTheFirst) {
    // Set before open(), so that the screen is built with two recordings and the bar gets a button
    // for each.
    question(IDS[2])->mp3 = "q7451213.mp3";
    open(NUMBER);
    EXPECT_THAT(screen().barLabels(), ElementsAre("题目录音 ", "题目录音 ", "重做"));
    const auto& buttons = screen().audioBar().buttons();
    tap(*buttons[0]);
    EXPECT_TRUE(screen().playsFrom(0));
    tap(*buttons[1]);
    EXPECT_TRUE(screen().playsFrom(1));
    EXPECT_EQ(screen().audio().started(), "q7451213.mp3");
    // Reads the picture at the time of the call, so both checks below see the state after the
    // second tap.
    const auto icon = [&](int index) {
        return dynamic_cast<PlayItem*>(buttons[size_t(index)]->icon())->shownPicture();
    };
    EXPECT_EQ(icon(0), TextureManager::MIG);
    EXPECT_EQ(icon(1), TextureManager::PAUSE);
}

TEST_F(ListenNumberTest, InAnswerModeListsTheRightNumbersAndStillGrades) {
    workbook::UnitInfo::isAnswer = true;
    open(NUMBER);
    EXPECT_FALSE(screen().audioBar().visible());
    ASSERT_TRUE(screen().answerBar()->visible());
    // Every number is followed by a space, the last one too.
    EXPECT_EQ(screen().answerBar()->answerText(), "3 2 4 1 ");
    give(3, 1);
    EXPECT_EQ(row(IDS[3])->integer("score"), 100);
}

TEST_F(ListenNumberTest, ASwipeLeavesTheExerciseForTheUnitResult) {
    open(NUMBER);
    give(0, 3);
    // Drops what opening and answering reported, so that the list below holds only what leaving
    // adds.
    events.clear();
    swipe(-300);
    // Only the answered picture is reported, and before the "T"; the three without an answer add
    // nothing.
    EXPECT_THAT(events, ElementsAre("P" + IDS[0], "T"));
    EXPECT_EQ(shownScreen(), UNIT_RESULT);
    EXPECT_EQ(workbook::UnitInfo::pVo, exercise(NUMBER));
}

TEST_F(ListenNumberTest, Screenshots) {
    open(NUMBER);
    screenshot("listen_number_fresh");
    give(0, 3);
    give(1, 2);
    // The third picture wants 4, so this shot holds two right rows, a wrong one and an empty one.
    give(2, 1);
    screenshot("listen_number_answered");
    workbook::UnitInfo::isAnswer = true;
    open(NUMBER);
    screenshot("listen_number_answer_mode");
}

} // namespace
} // namespace oralnest::test
