/*
 * Checks how a score is presented, first as plain lookups from score to picture and sound, then on
 * a disc placed on the stage. The stored setting chooses between level pictures and numbers each
 * time the disc is shown.
 */
#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "practice_fixture.h"
#include "records/data_manager.h"
#include "shell/texture_manager.h"
#include "textbook/score_disc.h"

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

TEST(ScoreLookTest, LevelsAndNumbersHaveTheirOwnBandsAndSounds) {
    struct Case {
        // The same score in both forms; each look is a picture name and a sound file.
        int score;
        ScoreLook level, number;
    };
    // The forms do not share their sounds: 70 is not_bad as a level but good as a number. Numbers
    // have three bands, split at 60 and 80, whereas levels split again at 90 and 100.
    const std::vector<Case> cases{
        {0, {"icon-score-5", "try_again.mp3"}, {"score-bg-pink", "try_again.mp3"}},
        {59, {"icon-score-5", "try_again.mp3"}, {"score-bg-pink", "try_again.mp3"}},
        {60, {"icon-score-4", "not_bad.mp3"}, {"score-bg-orange", "good.mp3"}},
        {70, {"icon-score-4", "not_bad.mp3"}, {"score-bg-orange", "good.mp3"}},
        {80, {"icon-score-3", "good.mp3"}, {"score-bg-green", "very_good.mp3"}},
        {89, {"icon-score-3", "good.mp3"}, {"score-bg-green", "very_good.mp3"}},
        {95, {"icon-score-2", "very_good.mp3"}, {"score-bg-green", "very_good.mp3"}},
        {99, {"icon-score-2", "very_good.mp3"}, {"score-bg-green", "very_good.mp3"}},
        {100, {"icon-score-1", "excellent.mp3"}, {"score-bg-green", "very_good.mp3"}},
        // Outside 0 to 100 the nearest band is taken.
        {-5, {"icon-score-5", "try_again.mp3"}, {"score-bg-pink", "try_again.mp3"}},
        {120, {"icon-score-1", "excellent.mp3"}, {"score-bg-green", "very_good.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(levelLook(c.score), c.level);
        EXPECT_EQ(numberLook(c.score), c.number);
    }
}

class ScoreDiscTest : public PracticeTest {};

TEST_F(ScoreDiscTest, ShowsLevelsUnlessTheSettingAsksForNumbers) {
    // The level look of 85 plays good.mp3, so that file has to exist before the disc is shown.
    writeMp3(Folders::storage().filePath("assets/good.mp3"), silence(300ms));
    auto* disc = ui->gpu().make<PracticeItemScore>(0);
    EXPECT_EQ(disc->width(), 64);
    // An unscored disc holds a single space, not an empty text.
    EXPECT_EQ(disc->text(), " ");
    EXPECT_TRUE(disc->pictureName().isEmpty());

    // With the key missing, the setting becomes levels.
    KeyValueStore::reset();
    disc->show(85, true, true);
    EXPECT_EQ(disc->pictureName(), TextureManager::ICON_SCORE_3);
    EXPECT_EQ(disc->text(), " ");
    // Reading the setting after the reset gives levels, the same as the disc chose.
    EXPECT_TRUE(DataManager::getIsShowIcon());
    pass(100ms);
    EXPECT_EQ(sound->played.size(), 1u);
    // The level picture grows to the disc's size.
    pass(600ms);
    // The picture is the last child added, and it is measured only after 700 ms, when its growth
    // is over.
    EXPECT_EQ(disc->getChildAt(disc->numChildren() - 1)->width(), 64);

    DataManager::setIsShowIcon(false);
    // Without the two flags the score appears silently, so the number of played sounds below stays
    // at 1.
    disc->show(70);
    EXPECT_EQ(disc->pictureName(), TextureManager::SCORE_BG_ORANGE);
    EXPECT_EQ(disc->text(), "70");
    pass(100ms);
    EXPECT_EQ(sound->played.size(), 1u);
    // As a number, 100 has no picture of its own and shares the green one with 80 and above.
    disc->show(100, true, true);
    EXPECT_EQ(disc->pictureName(), TextureManager::SCORE_BG_GREEN);
    EXPECT_EQ(disc->text(), "100");
}

} // namespace
} // namespace oralnest::test
