/*
 * Checks the score badge, the record and play buttons and the title banner one at a time, without
 * an app around them. A test makes an item on the fixture's display, then calls it or sends it a
 * message. Where an animation matters, it moves the clock by hand with ui->step before reading the
 * picture index. The items share global state, the loaded atlases and the message dispatcher, so
 * the fixture loads the atlases before it creates the display.
 */
#include "base/unit_message.h"
#include "platform/display/text_field.h"
#include "shell/animation_manager.h"
#include "shell/evaluating_animation.h"
#include "shell/progress_ring.h"
#include "shell/texture_manager.h"
#include "support/environment.h"
#include "support/ui/ui.h"
#include "workbook/banner.h"
#include "workbook/read_aloud_command.h"
#include "workbook/record_item.h"
#include "workbook/score_item.h"
#include "workbook/user_play_item.h"

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

using namespace workbook;

/// The atlases that the build drew, linked into the application folder and loaded.
void useBuiltAtlases() {
    // The link comes first, because both managers load from the folder it fills.
    linkBuilt("atlas");
    TextureManager::init();
    AnimationManager::init();
}

class AudioItems : public testing::Test {
protected:
    void SetUp() override {
        useBuiltAtlases();
        ui = std::make_unique<Ui>();
    }
    template <class T>
    T& add() {
        return *ui->gpu().make<T>();
    }
    std::unique_ptr<Ui> ui;
};

TEST_F(AudioItems, TheBadgeColoursScoresByTheWorkbookBands) {
    struct Case {
        int score;
        QString background;
    };
    // Each limit is tested from both sides: 60 is still pink and 61 orange, 80 still orange and 81
    // green. The -1 follows the green 100, so its pink has to be set afresh and cannot be left
    // over.
    const std::vector<Case> cases{
        {0, TextureManager::SCORE_BG_PINK},    {60, TextureManager::SCORE_BG_PINK},
        {61, TextureManager::SCORE_BG_ORANGE}, {80, TextureManager::SCORE_BG_ORANGE},
        {81, TextureManager::SCORE_BG_GREEN},  {100, TextureManager::SCORE_BG_GREEN},
        {-1, TextureManager::SCORE_BG_PINK}};
    auto& badge = add<ScoreItem>();
    // An unscored badge differs from a score of 0, which shows the text "0" on pink.
    EXPECT_EQ(badge.text(), "");
    EXPECT_EQ(badge.background(), "");
    EXPECT_TRUE(ui->texts().isEmpty());
    for (const Case& each : cases) {
        badge.updateScore(each.score);
        EXPECT_EQ(badge.text(), QString::number(each.score));
        EXPECT_EQ(badge.background(), each.background) << each.score;
    }
}

TEST_F(AudioItems, TheEvaluatingAnimationRunsOnceAndResumesWhereItStopped) {
    auto& button = add<RecordItem>();
    ReadAloudCommand command;
    command.buttonTag = RecordItem::ID;
    button.command = &command;
    button.showRecordFinish();
    EXPECT_EQ(button.shownPicture(), TextureManager::FINISH);
    button.audit();
    button.audit();
    button.audit();
    ui->step(200ms); // a single 60 ms entry: three pictures, not nine
    // The index is kept because the exact picture may vary from 1 to 3; the check after resuming
    // is relative to it.
    const int shown = button.animation().shownIndex();
    EXPECT_TRUE(button.animation().shown());
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 3);
    button.showRecord();
    EXPECT_FALSE(button.animation().playing());
    EXPECT_EQ(button.shownPicture(), TextureManager::RECORD);
    EXPECT_TRUE(command.buttonTag.isEmpty());
    // 100 ms holds one 60 ms entry but not a second, so the index grows by exactly one: a stop at
    // 3 resumes at 4, where a restart would begin again from the first picture.
    button.audit();
    ui->step(100ms);
    EXPECT_EQ(button.animation().shownIndex(), shown + 1);
}

TEST_F(AudioItems, TheRingStaysFullUntilTheButtonIsIdleAndAButtonWithoutCommandOnlyChangesItsLook) {
    auto& button = add<PlayItem>();
    button.showPause();
    button.showProAnimation(true, true);
    button.progress(3000ms);
    ui->step(1500ms);
    // Half of the 3000 ms has passed, so the ring is about half way; the tolerance of 2 allows for
    // frame timing.
    EXPECT_NEAR(button.ring().shownIndex(), 50, 2);
    ui->step(2000ms);
    // 3500 ms have now passed. The ring has stopped by itself yet keeps its last picture, and only
    // showPlay() takes it away, giving index -1.
    EXPECT_EQ(button.ring().shownIndex(), TextureManager::PROGRESS_RING_FRAMES - 1);
    EXPECT_FALSE(button.ring().running());
    ui->step(1000ms);
    EXPECT_EQ(button.ring().shownIndex(), TextureManager::PROGRESS_RING_FRAMES - 1);
    button.showPlay();
    EXPECT_EQ(button.ring().shownIndex(), -1);
    EXPECT_EQ(button.shownPicture(), TextureManager::MIG);
}

TEST_F(AudioItems, TheOwnRecordingButtonShowsForItsOwnQuestionOnlyAndStopsListeningWhenDestroyed) {
    auto& button = add<UserPlayItem>();
    auto own = std::make_shared<QuestionVO>();
    own->id = "11";
    auto other = std::make_shared<QuestionVO>();
    other->id = "12";
    button.creat(own);
    ReadAloudCommand command;
    command.buttonTag = RecordItem::ID;
    button.command = &command;
    EXPECT_FALSE(button.showing());
    // A button that does not show must not take touches either.
    EXPECT_EQ(ui->gpu().hitTest(Ui::centreOf(button)), nullptr);

    UnitMessage::dispatch().dispatchEvent(ReadAloudCommand::END_RECORD, other);
    EXPECT_FALSE(button.showing());
    EXPECT_EQ(command.buttonTag, RecordItem::ID);
    UnitMessage::dispatch().dispatchEvent(ReadAloudCommand::END_RECORD, own);
    EXPECT_TRUE(button.showing());
    EXPECT_EQ(button.shownPicture(), TextureManager::PLAY_ORIGINAL);
    EXPECT_TRUE(command.buttonTag.isEmpty());
    EXPECT_EQ(ui->gpu().hitTest(Ui::centreOf(button))->parent(), &button);

    // The button shows at this point, so the last check needs two things: init() and destory()
    // together hide it, and the later END_RECORD for its own question does not bring it back.
    button.init();
    button.destory();
    UnitMessage::dispatch().dispatchEvent(ReadAloudCommand::END_RECORD, own);
    EXPECT_FALSE(button.showing());
}

TEST_F(AudioItems, TheBannersTitleLineTakesTheBandLeftOfTheBadge) {
    // The sample unit's exercise names that fill most of that band; each keeps to one line.
    for (const double height : {130.0, 140.0}) {
        for (const QString& name : {QStringLiteral("听问题，回答 Listen and answer"),
                                    QStringLiteral("听录音，选图 Listen and choose")}) {
            auto& banner = *ui->gpu().make<UnitTitle>("1", QString(), "1", height, 30);
            banner.changeTitle(name);
            // A height of 130 leaves 510 for the title and 140 leaves 500, so the taller banner is
            // the tighter fit.
            EXPECT_EQ(banner.titleLine().width(), 640 - height);
            EXPECT_EQ(banner.titleLine().numLines(), 1) << name.toStdString() << " at " << height;
        }
    }
}

} // namespace
} // namespace oralnest::test
