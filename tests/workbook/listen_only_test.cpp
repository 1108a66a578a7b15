/*
 * Walks through an exercise that has nothing to answer: two pages that send the pupil to the
 * printed workbook and play a recording. Each page names its audio file, and the sound goes on
 * across a page turn while the name stays the same. It stops when the next page names another
 * file. Tests change the loaded questions to get a different or an empty name.
 */
#include "listen_fixture.h"

#include "content/unit_info.h"
#include "shell/tab_bar.h"
#include "shell/ui_manager.h"
#include "workbook/banner.h"
#include "workbook/exercise_audio.h"
#include "workbook/pager.h"
#include "workbook/unit_paty25_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;
using testing::ElementsAre;

const QString SING = QStringLiteral("745144");

class ListenOnlyTest : public ListenTest {
protected:
    UnitPaty25Screen& screen() const { return shownAs<UnitPaty25Screen>(); }
};

TEST_F(ListenOnlyTest, TellsWhereToOpenTheWorkbookAndStoresNothing) {
    open(SING);
    ASSERT_EQ(screen().pages().size(), 2u);
    EXPECT_EQ(screen().banner().bannerHeight(), 140);
    EXPECT_THAT(screen().barLabels(), ElementsAre("题目录音"));
    EXPECT_TRUE(ui->find(Exercise25Item::NOTICE));
    EXPECT_TRUE(ui->findContaining("请翻开练习册到：第4页"));
    next();
    EXPECT_TRUE(ui->findContaining("第5页"));
    EXPECT_EQ(screen().banner().counterText(), "2/2");
    next();
    EXPECT_EQ(shownScreen(), UNIT_RESULT);
    // Checked after both pages were seen and the exercise was left, so leaving stores no row
    // either.
    EXPECT_TRUE(tableRows("question").empty());
}

TEST_F(ListenOnlyTest, TheRecordingPlaysOnAcrossPagesOfTheSameFile) {
    open(SING);
    tap("题目录音");
    EXPECT_EQ(screen().audio().started(), "song.mp3");
    next();
    EXPECT_TRUE(screen().playsFrom(0)) << "page 2 names the same file";
    // Back to page 1: turning in this direction must not touch the sound either.
    swipe(300);
    EXPECT_TRUE(screen().playsFrom(0));

    // A page of another file stops it.
    question("7451442")->mp3 = "q7451411.mp3";
    next();
    EXPECT_FALSE(screen().audio().playing());
    tap("题目录音");
    EXPECT_EQ(screen().audio().started(), "q7451411.mp3");
    // Leaving past the last page stops it too.
    next();
    EXPECT_EQ(shownScreen(), UNIT_RESULT);
    // A lower bound, since the changed page and the leaving may each stop the sound.
    EXPECT_GE(sound->stops, 1);
}

TEST_F(ListenOnlyTest, InAnswerModeThePlayButtonStillShowsAndPlays) {
    // Answer mode: the part has a result, as on every visit after the first.
    workbook::UnitInfo::isAnswer = true;
    open(SING);
    EXPECT_TRUE(screen().audioBar().visible());
    EXPECT_DOUBLE_EQ(screen().stripHeight(), 920 - 230 - 90 + UiManager::offetHeight)
        << "the pages end above the bar";
    ASSERT_TRUE(ui->find(UnitPaty25Screen::PLAY_LABEL));
    tap(UnitPaty25Screen::PLAY_LABEL);
    EXPECT_TRUE(screen().playsFrom(0));
    EXPECT_EQ(screen().audio().started(), "song.mp3");
    // Two seconds go by before the list is read, so a sound that begins a little after the tap
    // still counts.
    pass(2s);
    EXPECT_FALSE(sound->played.empty());
}

TEST_F(ListenOnlyTest, AMissingFileShowsTheNoAudioToast) {
    // An empty name stands for the missing file. The tap must start nothing and say so with the
    // toast.
    question("7451441")->mp3 = "";
    open(SING);
    tap("题目录音");
    EXPECT_FALSE(screen().audio().playing());
    EXPECT_TRUE(ui->find("没有音频"));
    EXPECT_TRUE(sound->played.empty());
}

TEST_F(ListenOnlyTest, Screenshots) {
    open(SING);
    screenshot("listen_only_fresh");
    tap("题目录音");
    screenshot("listen_only_answered");
    workbook::UnitInfo::isAnswer = true;
    open(SING);
    screenshot("listen_only_answer_mode");
}

} // namespace
} // namespace oralnest::test
