/*
 * Walks through the three read-aloud screens as a pupil does and checks what is shown against what
 * is stored. Most tests read with synthesised speech through record(), after which
 * expectRecorded() compares the page, the database row and the sound file. Reopening an exercise
 * with UnitInfo::isAnswer set then shows whether the stored state comes back. The last tests cover
 * opening from the unit result, the rule that one action runs at a time, and the tip after low
 * scores, which is fed by messages instead of speech.
 */
#include "read_aloud_fixture.h"
#include "support/environment.h"
#include "support/waiting.h"

#include "content/question_store.h"
#include "content/unit_info.h"
#include "platform/display/image.h"
#include "platform/display/text_field.h"
#include "records/data_manager.h"
#include "shell/evaluating_animation.h"
#include "shell/item_base.h"
#include "shell/progress_ring.h"
#include "shell/texture_manager.h"
#include "workbook/banner.h"
#include "workbook/pager.h"
#include "workbook/read_aloud_command.h"
#include "workbook/read_aloud_page.h"
#include "workbook/read_aloud_screen.h"
#include "workbook/record_item.h"
#include "workbook/score_item.h"
#include "workbook/unit_paty2_item.h"
#include "workbook/unit_paty3_item.h"
#include "workbook/user_play_item.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

using namespace workbook;

// Uses the id as it stands, which fits the plain whole-number ids of the sample unit.
QString recordingOf(const QString& questionId) {
    return DataManager::getResourceRecord().filePath(questionId + ".wav");
}

class ReadAloudScreens : public ReadAloudTest {
protected:
    /// Records the page shown, expecting a score at least `atLeast` (or below `below`), with the badge, the
    /// own-recording button, the stored row and the kept recording to match.
    void expectRecorded(int score, bool withBadge) {
        ReadAloudPage& shownPage = currentPage();
        const QString id = shownPage.vo()->id;
        EXPECT_TRUE(shownPage.userPlayItem().showing());
        // The record button shows its resting picture again and the tag is empty, so no action is
        // left running that would block the next tap.
        EXPECT_EQ(shownPage.recordItem().shownPicture(), TextureManager::RECORD);
        EXPECT_TRUE(shown()->command().buttonTag.isEmpty());
        if (withBadge) {
            ASSERT_NE(shownPage.scoreItem(), nullptr);
            EXPECT_TRUE(shownPage.scoreItem()->visible());
            EXPECT_EQ(shownPage.scoreItem()->text(), QString::number(score));
        } else {
            // Pages that hide the score have no badge object at all, not an invisible one. The
            // score is stored all the same, as the row checks below require.
            EXPECT_EQ(shownPage.scoreItem(), nullptr);
        }
        const std::optional<Row> stored = row(id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->integer("isRecord"), 1);
        EXPECT_EQ(stored->integer("isDo"), 1);
        EXPECT_EQ(stored->integer("score"), score);
        EXPECT_EQ(stored->integer("record"), 0);
        EXPECT_EQ(stored->text("record1"), "");
        // A missing file has size 0, so this fails for it as well as for a file of 44 bytes or
        // less.
        EXPECT_TRUE(QFileInfo(recordingOf(id)).size() > 44) << id.toStdString();
    }
};

TEST_F(ReadAloudScreens, APupilReadsAloudIsScoredReplaysPagesOnAndFindsTheScoresInAnswerMode) {
    ReadAloudScreen& screen = open("745111");
    EXPECT_EQ(shownScreen(), "UnitPaty1Screen");
    EXPECT_EQ(screen.banner().counterText(), "1/3");
    EXPECT_NE(ui->find("跟读句子 Read aloud"), nullptr);
    ASSERT_EQ(screen.pages().size(), 3u);
    EXPECT_FALSE(page(0).userPlayItem().showing());
    EXPECT_FALSE(page(0).scoreItem()->visible());
    EXPECT_EQ(page(0).textField()->text(), "Hello!\nI'm Lily.");
    screenshot("read_aloud_fresh");

    listen();
    EXPECT_EQ(page(0).playItem().shownPicture(), TextureManager::MIG);

    const int right = record("Hello! I'm Lily.", [&] { screenshot("read_aloud_evaluating"); });
    EXPECT_GE(right, 80);
    expectRecorded(right, true);
    EXPECT_EQ(page(0).scoreItem()->background(), TextureManager::SCORE_BG_GREEN);
    // The space after the word lies inside the span, so it has to be part of the text searched
    // for.
    EXPECT_TRUE(page(0).sentenceHtml().contains("<span class='green'>Hello! </span>"))
        << page(0).sentenceHtml().toStdString();
    screenshot("read_aloud_scored");
    replay();

    next();
    EXPECT_EQ(screen.banner().counterText(), "2/3");
    // This question accepts "Good morning" or "Morning". The sentence shown afterwards is the
    // wording that matched, hence no "Good" in it.
    const int alternative = record("Morning!");
    EXPECT_GE(alternative, 80);
    expectRecorded(alternative, true);
    EXPECT_TRUE(page(1).sentenceHtml().contains("Morning!"));
    EXPECT_FALSE(page(1).sentenceHtml().contains("Good"));

    next();
    // A sentence with quite different words is still a complete recording: it is stored and badged
    // like a good one, with a low score and in pink.
    const int wrong = record("The weather is cold today.");
    EXPECT_LT(wrong, 40);
    expectRecorded(wrong, true);
    EXPECT_EQ(page(2).scoreItem()->background(), TextureManager::SCORE_BG_PINK);

    // Answer mode: the part list reopens the exercise, which has its scores now.
    workbook::UnitInfo::isAnswer = true;
    open("745111");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(page(i).userPlayItem().showing()) << i;
        EXPECT_TRUE(page(i).scoreItem()->visible()) << i;
    }
    EXPECT_EQ(page(0).scoreItem()->text(), QString::number(right));
    EXPECT_EQ(page(2).scoreItem()->text(), QString::number(wrong));
    EXPECT_EQ(page(0).textField()->text(), "Hello!\nI'm Lily.");
    screenshot("read_aloud_answer");
    replay();
}

TEST_F(ReadAloudScreens, APupilReadsUnderPicturesAndPagesIntoTheNextExerciseOnTheSameScreen) {
    ReadAloudScreen& screen = open("745112");
    EXPECT_EQ(shownScreen(), "UnitPaty2Screen");
    ASSERT_EQ(screen.pages().size(), 2u);
    auto& first = dynamic_cast<UnitPaty2Item&>(page(0));
    ASSERT_NE(first.picture(), nullptr);
    EXPECT_TRUE(first.playItem().visible());
    screenshot("look_and_read_fresh");
    listen();

    const int score = record("I have a cat.", [&] { screenshot("look_and_read_evaluating"); });
    EXPECT_GE(score, 70);
    expectRecorded(score, true);
    screenshot("look_and_read_scored");
    replay();

    next();
    next(); // past the last page: type 6 is shown by the same screen, rebuilt in place
    EXPECT_EQ(shownScreen(), "UnitPaty2Screen");
    EXPECT_EQ(workbook::UnitInfo::pVo->id, "745113");
    // The reference screen is still good because the same screen object stays and its pages are
    // replaced; pages taken earlier, such as first, belong to the former exercise.
    EXPECT_EQ(screen.banner().counterText(), "1/2");
    ASSERT_EQ(screen.pages().size(), 2u);
    const int before = results;
    // The score is left open here. What counts is that one recording on the rebuilt screen gives
    // exactly one result and leaves no tip.
    record("An apple, please.");
    EXPECT_EQ(results, before + 1);
    EXPECT_EQ(currentPage().tipCount(), 0);

    next();
    auto& pictureOnly = dynamic_cast<UnitPaty2Item&>(currentPage());
    ASSERT_NE(pictureOnly.picture(), nullptr);
    EXPECT_EQ(pictureOnly.textField(), nullptr);
    // With no text on the page the picture is centred, the free height of the card being split
    // evenly above and below.
    EXPECT_DOUBLE_EQ(pictureOnly.picture()->y(),
                     (UnitPaty2Item::CARD_HEIGHT - UnitPaty2Item::PICTURE_HEIGHT) / 2);

    workbook::UnitInfo::isAnswer = true;
    open("745112");
    EXPECT_TRUE(page(0).scoreItem()->visible());
    EXPECT_EQ(page(0).scoreItem()->text(), QString::number(score));
    // The second page was turned past without reading, so it has neither badge nor replay button.
    EXPECT_FALSE(page(1).scoreItem()->visible());
    EXPECT_FALSE(page(1).userPlayItem().showing());
    screenshot("look_and_read_answer");
}

TEST_F(ReadAloudScreens, APupilAnswersAloudWithoutASeenScore) {
    ReadAloudScreen& screen = open("745114");
    // The list of answers is drawn after a delay, so it is looked for once LIST_DELAY has passed.
    pass(UnitPaty3Item::LIST_DELAY);
    EXPECT_EQ(shownScreen(), "UnitPaty3Screen");
    ASSERT_EQ(screen.pages().size(), 2u);
    EXPECT_NE(ui->find(UnitPaty3Item::ANSWERS_LABEL), nullptr);
    EXPECT_NE(ui->find("1.My name is Lily."), nullptr);
    EXPECT_NE(ui->find("2.I'm Lily."), nullptr);
    EXPECT_EQ(page(0).scoreItem(), nullptr);
    screenshot("answer_aloud_fresh");
    listen();

    const int score = record("My name is Lily.", [&] { screenshot("answer_aloud_evaluating"); });
    expectRecorded(score, false);
    EXPECT_GE(score, 70);
    screenshot("answer_aloud_scored");
    replay();

    // The first turn leads to page two, the second past the last page into exercise 745115.
    next();
    next();
    EXPECT_EQ(workbook::UnitInfo::pVo->id, "745115");
    auto& pictures = dynamic_cast<UnitPaty3Item&>(page(0));
    ASSERT_NE(pictures.pictureArea(), nullptr);
    EXPECT_EQ(pictures.pictureArea()->numChildren() > 0, true);
    ASSERT_NE(pictures.caption(), nullptr);
    EXPECT_EQ(pictures.caption()->text(), "What is this?");
    EXPECT_NE(ui->find("1.It's a banana."), nullptr);
    pass(UnitPaty3Item::LIST_DELAY);
    EXPECT_NE(ui->find("2.A banana."), nullptr);
    screenshot("look_and_answer_fresh");

    workbook::UnitInfo::isAnswer = true;
    open("745114");
    // This screen has no badge, so the replay button is what tells an answered question from an
    // open one.
    EXPECT_TRUE(page(0).userPlayItem().showing());
    EXPECT_FALSE(page(1).userPlayItem().showing());
    screenshot("answer_aloud_answer");
}

TEST_F(ReadAloudScreens, FromTheUnitResultTheExerciseOpensOnTheAskedPageWithItsStoredScore) {
    // The row is written directly, without reading aloud. The question then has a score but no
    // engine result to colour the sentence from, which is why no green span is expected below.
    QuestionStore::save(*question("7451113"), {.isRecord = 1, .score = 72, .isDo = 1});
    // Counts from 0: 2 is the third page, shown as 3/3. It has to be set before open(), where
    // RESULT makes the screen start on it.
    workbook::UnitInfo::backOrder = 2;
    ReadAloudScreen& screen = open("745111", WhereState::RESULT);
    pass(200ms);
    EXPECT_EQ(screen.pager().currentIndex(), 2);
    EXPECT_EQ(screen.banner().counterText(), "3/3");
    ScoreItem& badge = *currentPage().scoreItem();
    EXPECT_TRUE(badge.visible());
    EXPECT_EQ(badge.text(), "72");
    EXPECT_EQ(badge.background(), TextureManager::SCORE_BG_ORANGE);
    EXPECT_TRUE(currentPage().userPlayItem().showing());
    EXPECT_FALSE(currentPage().sentenceHtml().contains("class='green'"));
    EXPECT_FALSE(page(0).scoreItem()->visible());
}

TEST_F(ReadAloudScreens, OneActionAtATimeAndAPageTurnStopsARecordingWithoutTrace) {
    open("745111");
    ReadAloudPage& first = page(0);
    tap(first.playItem());
    // buttonTag names the action in progress and is empty when there is none; while it is set, the
    // page's other buttons do not start theirs.
    EXPECT_EQ(shown()->command().buttonTag, PlayItem::ID);
    tap(first.recordItem()); // ignored while the model audio plays
    EXPECT_EQ(first.recordItem().shownPicture(), TextureManager::RECORD);
    EXPECT_FALSE(shown()->command().recording());
    ASSERT_TRUE(until([&] { return shown()->command().buttonTag.isEmpty(); }));
    EXPECT_EQ(first.playItem().shownPicture(), TextureManager::MIG);

    // The microphone stalls before the pupil speaks; the page is turned meanwhile.
    sound->speak(silence(100ms));
    sound->hold = true;
    const int before = results;
    std::optional<ExpectedStall> stalled{std::in_place}; // the recording's microphone, until it is stopped
    tap(first.recordItem());
    EXPECT_EQ(first.recordItem().shownPicture(), TextureManager::FINISH);
    EXPECT_EQ(shown()->command().buttonTag, RecordItem::ID);
    pass(1s);
    EXPECT_EQ(results, before);
    // The page turn itself ends the recording. The 10 s that pass later give a late result time to
    // arrive, so the unchanged counter and the missing row and file show that the attempt was
    // dropped.
    next();
    EXPECT_EQ(results, before);
    EXPECT_TRUE(shown()->command().buttonTag.isEmpty());
    EXPECT_FALSE(shown()->command().recording());
    stalled.reset();
    pass(10s);
    EXPECT_EQ(results, before);
    EXPECT_FALSE(row("7451111"));
    EXPECT_FALSE(QFileInfo::exists(recordingOf("7451111")));
}

TEST_F(ReadAloudScreens, ThreeLowScoresInARowOpenTheRecordTipOnce) {
    open("745111");
    ReadAloudPage& first = page(0);
    const QuestionPtr asked = first.vo();
    // Sends scores as messages, without microphone or engine, so that exact values can be tried.
    const auto result = [&](int score) {
        asked->score = QString::number(score);
        UnitMessage::send(UnitMessage::RECORD_RESULT, asked);
        ui->step(50ms);
    };
    // Counts the tips on the stage. They are not closed in this test, so a second one adds to the
    // first.
    const auto tips = [&] {
        return int(ui->findAll([](const display::Sprite& s) {
                         return s.shownText().startsWith("录音小助手");
                     }).size());
    };
    result(40);
    result(59);
    EXPECT_EQ(tips(), 0);
    // 40, 59 and 30 make three low scores in a row, so 59 still counts as low. The 20 that follows
    // opens no further tip, and by the end of the three tens there is a second one.
    result(30);
    EXPECT_EQ(tips(), 1);
    result(20);
    EXPECT_EQ(tips(), 1);
    result(60);
    // A score of 60 is still pink, whereas the stored 72 in the unit result test is orange.
    EXPECT_EQ(first.scoreItem()->background(), TextureManager::SCORE_BG_PINK);
    result(10);
    result(10);
    result(10);
    EXPECT_EQ(tips(), 2);
    // An attempt that the engine never scored shows the reference uncoloured.
    EXPECT_FALSE(first.sentenceHtml().contains("class='green'"));
    // The apostrophe may be escaped or plain; both forms are accepted.
    EXPECT_TRUE(first.sentenceHtml().contains("Hello! I&#39;m Lily.") ||
                first.sentenceHtml().contains("Hello! I'm Lily."));
}

} // namespace
} // namespace oralnest::test
