/*
 * Plays whole sessions in the running app: opens an exercise from the part list, answers it by
 * taps and drags, and checks the result page, the scores and the way back in. The helpers join,
 * choose, judge and number look up the screen shown and cast its page, so the matching screen has
 * to be in view when they are called; arrive() is used to make sure of that. The answers are
 * picked so that the scores on the result page can be worked out by hand.
 */
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "download/package_unpack.h"
#include "part_list_journey.h"
#include "platform/display/scroll_container.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/app/app_steps.h"
#include "support/waiting.h"
#include "workbook/answer_bar.h"
#include "workbook/pager.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_command.h"
#include "workbook/unit_paty25_screen.h"
#include "workbook/unit_paty4_item.h"
#include "workbook/unit_paty4_screen.h"
#include "workbook/unit_paty5_screen.h"
#include "workbook/unit_paty6_screen.h"
#include "workbook/unit_paty7_item.h"
#include "workbook/unit_paty7_screen.h"
#include "workbook/unit_result_screen.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

using testing::ElementsAre;

/// The whole app on the local server with the sample unit on the device, from its part list through the
/// listening part to the unit result and back into an exercise in answer mode.
class ListenJourney : public PartListJourney {
protected:
    void swipeLeft() {
        ui().drag({500, 300}, {-300, 0});
        step();
    }
    /// Scrolls the page until the sprite shows, then taps it.
    void tapOnPage(const display::Sprite& sprite) {
        test::scrollIntoView(ui(), sprite);
        tap(sprite);
    }
    // The pictures are counted row by row, left before right, so even indexes are on the left.
    // join(0, 3) ties the left picture of the first row to the right one of the second.
    void join(int from, int to) {
        auto& page = dynamic_cast<UnitPaty6Item&>(*shown<UnitPaty6Screen>().pages().at(0));
        tapOnPage(*page.pictures().at(size_t(from)));
        tapOnPage(*page.pictures().at(size_t(to)));
    }
    void choose(int option) {
        auto& screen = shown<UnitPaty4Screen>();
        auto& page = dynamic_cast<UnitPaty4Item&>(*screen.currentPage());
        tapOnPage(*page.options().at(size_t(option))->cover());
    }
    void judge(int option) {
        auto& page = dynamic_cast<UnitPaty7Item&>(*shown<UnitPaty7Screen>().currentPage());
        tap(*page.options().at(size_t(option)));
    }
    // Rows count from 0 but values from 1: number(0, 3) taps orders()[2]. A value of 0 would wrap
    // round to a huge index, which at() refuses.
    void number(int row, int value) {
        auto& page = dynamic_cast<UnitPaty5Item&>(*shown<UnitPaty5Screen>().pages().at(0));
        tapOnPage(*page.rows().at(size_t(row))->orders().at(size_t(value - 1)));
    }
};

TEST_F(ListenJourney, ThroughTheListeningPartToItsResultAndBackInAnswerMode) {
    // The part list's row of "listen and choose", the first exercise of part 2.
    openRow(1, 0);
    arrive(UnitPaty4Screen::NAME);
    EXPECT_FALSE(UnitInfo::isAnswer);

    // The four right choices in turn: option 1, option 2, the letter C and option 1 again. They
    // give the first block its 100.
    choose(1);
    swipeLeft();
    choose(2);
    swipeLeft();
    tap(*ui().find("C"));
    next();
    choose(1);
    next();

    arrive(UnitPaty7Screen::NAME);
    // The keys are right, wrong, wrong, right, with option 0 for right. The second judgement
    // misses, so three of four make the 75 of the second block.
    judge(0);
    next();
    judge(0);
    next();
    judge(1);
    next();
    judge(0);
    next();

    arrive(UnitPaty5Screen::NAME);
    number(0, 3);
    number(1, 2);
    // Two rows are given the value 1. The screen accepts that and can be left, but the exercise
    // ends below 100.
    number(2, 1);
    number(3, 1);
    swipeLeft();

    arrive(QStringLiteral("UnitResultScreen"));
    auto& result = shown<UnitResultScreen>();
    ASSERT_EQ(result.blocks().size(), 3u);
    EXPECT_EQ(result.blocks()[0]->vo().score, 100);
    EXPECT_EQ(result.blocks()[1]->vo().score, 75);
    // The judging exercise has a badge for each of its four questions, so that a single question
    // can be reopened.
    EXPECT_EQ(result.blocks()[1]->badges().size(), 4u);
    // Listen and number: one badge, the mean of its pictures.
    EXPECT_EQ(result.blocks()[2]->vo().score, 75);
    ASSERT_EQ(result.blocks()[2]->badges().size(), 1u);
    EXPECT_EQ(result.blocks()[2]->badges()[0]->label(), "75");
    app_.ui().screenshot("listen_journey_result");

    // The judge's second question, reopened from its badge: answer mode on its page, the choice framed.
    tap(*result.blocks()[1]->badges()[1]);
    arrive(UnitPaty7Screen::NAME);
    auto& judgeScreen = shown<UnitPaty7Screen>();
    EXPECT_TRUE(UnitInfo::isAnswer);
    // The badge's place in the block becomes the page: badge 1 opens page index 1.
    EXPECT_EQ(judgeScreen.pager().currentIndex(), 1);
    ASSERT_TRUE(judgeScreen.answerBar()->visible());
    EXPECT_EQ(judgeScreen.answerBar()->answerText(), "错 ");
    auto& page = dynamic_cast<UnitPaty7Item&>(*judgeScreen.currentPage());
    // The frame marks what the pupil chose, not the key. The key is 错 (wrong), while option 0, the
    // judgement made earlier, stays framed.
    EXPECT_TRUE(page.options()[0]->framed());
    EXPECT_FALSE(page.options()[1]->framed());
}

TEST_F(ListenJourney, MatchesAreFoundAgainAfterLeavingThroughTheBackArea) {
    openRow(2, 0);
    arrive(UnitPaty6Screen::NAME);
    // The three right pairs. The turn after them stores the rows, which give the 100 checked below
    // and bring the lines back at the end.
    join(0, 3);
    join(2, 5);
    join(4, 1);
    next();
    // The colour match follows on the same screen, built anew.
    EXPECT_EQ(app_.screen(), UnitPaty6Screen::NAME);
    EXPECT_EQ(shown<UnitPaty6Screen>().command().drawnPairs().size(), 0u);
    // A pair is drawn but no turn follows, so the exercise is left with an answer that has not
    // been graded.
    join(0, 5);

    // The back area is tapped by its position. It does not leave at once: 退出 (leave) has to be
    // tapped before the part list returns.
    ui().tapAt({40, 45});
    step();
    tap(*ui().find("退出"));
    arrive(PracticePartyScreen::NAME);
    EXPECT_EQ(UnitResultCommand::getScore(7451311), 100);
    EXPECT_EQ(UnitResultCommand::getScore(7451321), 0) << "the colour match was left without a turn";

    openRow(2, 0);
    arrive(UnitPaty6Screen::NAME);
    // Coming from the part list means normal mode even for a finished exercise; the pairs return
    // from the stored rows.
    EXPECT_FALSE(UnitInfo::isAnswer);
    EXPECT_EQ(shown<UnitPaty6Screen>().command().drawnPairs().size(), 3u);
    app_.ui().screenshot("listen_journey_match_reopened");
}

TEST_F(ListenJourney, ListenOnlyPlaysAndLeadsToTheResult) {
    openRow(3, 3);
    arrive(UnitPaty25Screen::NAME);
    tap(*ui().find(UnitPaty25Screen::PLAY_LABEL));
    EXPECT_TRUE(shown<UnitPaty25Screen>().playsFrom(0));
    // It takes two turns to get from this exercise to the unit result.
    next();
    next();
    arrive(QStringLiteral("UnitResultScreen"));
    // Only a lower bound, so the test does not depend on how many recordings were started on the
    // way.
    EXPECT_TRUE(app_.sound().played.size() >= 1u);
}

} // namespace
} // namespace oralnest::workbook
