/*
 * Drives the picture and text choice screen through exercise 745121 with taps, swipes and the
 * header's button, and checks the marks, the stored rows, the audio and the events sent. A tap
 * only marks an option; the row is written when the page is left forward, so the checks on a new
 * row follow next() or a swipe to the left. choose() acts on the page the pager shows, while
 * marks() and option() take a page index and can look at a page that is out of view.
 */
#include "listen_fixture.h"

#include "base/unit_message.h"
#include "content/unit_info.h"
#include "platform/display/text_field.h"
#include "shell/tab_bar.h"
#include "workbook/answer_bar.h"
#include "workbook/banner.h"
#include "workbook/exercise_audio.h"
#include "workbook/pager.h"
#include "workbook/unit_paty4_item.h"
#include "workbook/unit_paty4_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;
using testing::ElementsAre;

const QString CHOOSE = QStringLiteral("745121");

class ListenChooseTest : public ListenTest {
protected:
    // Looked up anew on each call, so it follows the navigator after a second open(); it throws
    // when a screen of another type shows.
    UnitPaty4Screen& screen() const { return shownAs<UnitPaty4Screen>(); }
    UnitPaty4Item& page(int index) const {
        return dynamic_cast<UnitPaty4Item&>(*screen().pages().at(size_t(index)));
    }
    AddImg4Item& option(int pageIndex, int index) const {
        return *page(pageIndex).options().at(size_t(index));
    }
    void choose(int index) { tap(*option(screen().pager().currentIndex(), index).cover()); }
    // Collected in option order, so the position of the true value is the index that the record
    // column stores.
    std::vector<bool> marks(int pageIndex) const {
        std::vector<bool> shown;
        for (const AddImg4Item* each : page(pageIndex).options())
            shown.push_back(each->marked());
        return shown;
    }
};

TEST_F(ListenChooseTest, GradesTheChoiceWhenThePageIsLeftForward) {
    open(CHOOSE);
    ASSERT_EQ(screen().pages().size(), 4u);
    EXPECT_EQ(screen().banner().counterText(), "1/4");
    EXPECT_TRUE(ui->find("What does Sam have?"));
    choose(1);
    EXPECT_THAT(marks(0), ElementsAre(false, true, false));
    EXPECT_FALSE(row("7451211")) << "nothing is stored before the page is left";
    next();
    EXPECT_EQ(screen().banner().counterText(), "2/4");
    ASSERT_TRUE(row("7451211"));
    // Option 1 was tapped and is the right one: score is 100 and record holds its index counted
    // from 0. record1 stays empty for a choice.
    EXPECT_EQ(row("7451211")->integer("score"), 100);
    EXPECT_EQ(row("7451211")->integer("record"), 1);
    EXPECT_EQ(row("7451211")->integer("isDo"), 1);
    EXPECT_EQ(row("7451211")->text("record1"), "");

    // The last one tapped counts; tapping it again keeps it.
    choose(0);
    choose(2);
    choose(2);
    EXPECT_THAT(marks(1), ElementsAre(false, false, true));
    // Dragging the strip 300 pixels to the left turns forward, and grades the page just as next()
    // does.
    swipe(-300);
    EXPECT_EQ(screen().pager().currentIndex(), 2);
    EXPECT_EQ(row("7451212")->integer("score"), 100);
    EXPECT_EQ(row("7451212")->integer("record"), 2);

    // A wrong choice, then a turn back: nothing is graded until the page is left forward.
    choose(0);
    swipe(300);
    EXPECT_EQ(screen().pager().currentIndex(), 1);
    EXPECT_FALSE(row("7451213"));
    swipe(-300);
    EXPECT_FALSE(row("7451213")) << "the choice was made on the earlier visit of the page";
    // A tap on the present visit makes the page count again. Option 0 is wrong here, so a row with
    // score 0 and record 0 appears, which is not the same as having no row.
    choose(0);
    next();
    EXPECT_EQ(row("7451213")->integer("score"), 0);
    EXPECT_EQ(row("7451213")->integer("record"), 0);
}

TEST_F(ListenChooseTest, ShowsTheStoredChoiceAndKeepsItWhenNothingIsTapped) {
    // Stored before open(), so that the mark checked right after it can come from the row: option
    // 2, score 0.
    storeRow("7451211", 0, 2);
    open(CHOOSE);
    EXPECT_THAT(marks(0), ElementsAre(false, false, true));
    next();
    EXPECT_EQ(row("7451211")->integer("record"), 2);

    // Opened again to show that the row outlived a visit without a tap; the new tap then replaces
    // record 2 with 0.
    open(CHOOSE);
    EXPECT_THAT(marks(0), ElementsAre(false, false, true));
    choose(0);
    EXPECT_THAT(marks(0), ElementsAre(true, false, false));
    next();
    EXPECT_EQ(row("7451211")->integer("record"), 0);
    EXPECT_EQ(row("7451211")->integer("score"), 0);
}

TEST_F(ListenChooseTest, LettersTheTextOptionsAndStacksMixedOptions) {
    open(CHOOSE);
    // Two turns lead from the first page to page index 2, the one with text options.
    next();
    next();
    EXPECT_TRUE(ui->find("cat"));
    EXPECT_TRUE(ui->find("A"));
    EXPECT_TRUE(ui->find("C"));
    // The key is C: tapping its letter chooses it as its box does.
    tap(*ui->find("C"));
    EXPECT_THAT(marks(2), ElementsAre(false, false, true));
    next();
    EXPECT_EQ(row("7451213")->integer("score"), 100);

    // Pictures and a text box, one below the other without overlapping.
    double bottom = 0;
    for (const AddImg4Item* each : page(3).options()) {
        // Each option has to begin at least 20 below the end of the one before it. As bottom
        // starts at 0, the first has to stand at y 20 or more.
        EXPECT_GE(each->y(), bottom + 20);
        bottom = each->y() + each->vo().height;
    }
    EXPECT_TRUE(option(3, 0).vo().isDis);
    EXPECT_FALSE(option(3, 1).vo().isDis);
}

TEST_F(ListenChooseTest, PagesThatShareARecordingLetItPlayOn) {
    open(CHOOSE);
    EXPECT_THAT(screen().barLabels(), ElementsAre("题目录音 "));
    tap("题目录音 ");
    EXPECT_TRUE(screen().playsFrom(0));
    EXPECT_EQ(screen().audio().started(), "story.mp3");
    next();
    EXPECT_TRUE(screen().playsFrom(0)) << "page 2 has no audio of its own";
    // Stopped by hand so that the second tap has to start a recording itself instead of finding
    // one that still plays.
    screen().audio().stopSound();
    tap("题目录音 ");
    EXPECT_EQ(screen().audio().started(), "story.mp3") << "page 2 plays the recording of page 1";
    next();
    EXPECT_FALSE(screen().audio().playing()) << "page 3 has its own";
    tap("题目录音 ");
    EXPECT_EQ(screen().audio().started(), "q7451213.mp3");
    // The three starts are story.mp3 on page 1, story.mp3 again on page 2 and q7451213.mp3 on page
    // 3; the turns between them start nothing.
    EXPECT_EQ(sound->played.size(), 3u);

    // Back to a page without audio of its own: what plays goes on. Leaving the exercise stops it there too.
    swipe(300);
    EXPECT_TRUE(screen().audio().playing());
    UnitMessage::disTerminatorSound();
    EXPECT_FALSE(screen().audio().playing());
}

TEST_F(ListenChooseTest, InAnswerModeShowsTheKeyAndStillGrades) {
    // Set before open(), because the bars are checked as soon as the exercise shows: the answer
    // bar then takes the place of the audio bar.
    workbook::UnitInfo::isAnswer = true;
    open(CHOOSE);
    EXPECT_FALSE(screen().audioBar().visible());
    ASSERT_TRUE(screen().answerBar()->visible());
    // The key shows as a letter: B is option 1 on this page and C is option 2 on the next.
    // Choosing option 2 here is therefore wrong and scores 0.
    EXPECT_EQ(screen().answerBar()->answerText(), "B ");
    choose(2);
    next();
    EXPECT_EQ(screen().answerBar()->answerText(), "C ");
    EXPECT_EQ(row("7451211")->integer("score"), 0);
}

TEST_F(ListenChooseTest, PastTheLastPageOpensTheNextExercise) {
    open(CHOOSE);
    for (int page = 0; page < 3; ++page)
        next();
    // Dropped so that the list holds the events of the last turn alone, not those of the three
    // turns that led here.
    events.clear();
    choose(1);
    next();
    // A turn forward sends the id of the question left first, then the sound event, then the
    // change of page. The turn back further down has no "P", which is why it grades nothing.
    EXPECT_THAT(events, ElementsAre("P7451214", "T", "C"));
    EXPECT_EQ(shownScreen(), "UnitPaty7Screen");
    EXPECT_EQ(row("7451214")->integer("score"), 100);

    // Back from the first page of the next exercise: the last page, nothing graded for the page left.
    events.clear();
    swipe(300);
    EXPECT_EQ(shownScreen(), "UnitPaty4Screen");
    EXPECT_EQ(screen().pager().currentIndex(), 3);
    EXPECT_EQ(screen().banner().counterText(), "4/4");
    EXPECT_THAT(events, ElementsAre("T", "C"));
}

TEST_F(ListenChooseTest, Screenshots) {
    open(CHOOSE);
    screenshot("listen_choose_fresh");
    choose(1);
    screenshot("listen_choose_answered_picture");
    next();
    next();
    tap(*ui->find("C"));
    screenshot("listen_choose_answered");
    workbook::UnitInfo::isAnswer = true;
    // Entered as from the unit result: backOrder counts from 0, so 3 opens the fourth page and the
    // counter reads 4/4.
    workbook::UnitInfo::wherePaty = WhereState::RESULT;
    workbook::UnitInfo::backOrder = 3;
    open(CHOOSE, WhereState::RESULT);
    EXPECT_EQ(screen().banner().counterText(), "4/4");
    screenshot("listen_choose_answer_mode");
}

} // namespace
} // namespace oralnest::test
