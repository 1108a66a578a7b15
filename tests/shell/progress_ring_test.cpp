#include "base/frame_ticker.h"
#include "kit_fixture.h"
#include "shell/evaluating_animation.h"
#include "shell/progress_ring.h"
#include "shell/texture_manager.h"

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

class ProgressTest : public testing::Test {
protected:
    KitWindow kit;
    Ui& ui = kit.ui;
};

TEST_F(ProgressTest, TheRingFollowsTheClockAndEndsFull) {
    auto* ring = ui.gpu().make<PicToAnimation>();
    ring->start(TextureManager::PROGRESS_RING_FRAMES, PicToAnimation::ATACTIC, TextureManager::PROGRESS_RING);
    // One picture whose region changes, not one object per frame.
    EXPECT_LE(ring->bounds().width(), 80);
    ring->showSp(true, false);
    ring->play(3000ms);
    ui.step(1500ms + FrameTicker::INTERVAL);
    EXPECT_EQ(ring->shownIndex(), 50);
    ui.step(1500ms);
    EXPECT_EQ(ring->shownIndex(), 99);
    EXPECT_FALSE(ring->running());
    ui.step(1000ms);
    EXPECT_EQ(ring->shownIndex(), 99);

    // Hidden halfway and run again, it starts empty and fills over the new time.
    ring->play(2000ms);
    ui.step(1000ms);
    ring->showSp(false, true);
    EXPECT_FALSE(ring->showing());
    ring->showSp(true, false);
    ring->play(1000ms);
    ui.step(100ms);
    EXPECT_LE(ring->shownIndex(), 12);
    ui.step(900ms);
    EXPECT_EQ(ring->shownIndex(), 99);

    // Run while hidden, it shows nothing.
    ring->showSp(false, false);
    ring->play(1000ms);
    ui.step(500ms);
    EXPECT_EQ(ring->shownIndex(), -1);
    EXPECT_FALSE(ring->showing());
}

TEST_F(ProgressTest, TheEvaluatingAnimationKeepsOneTimerAndResumesWhereItStopped) {
    auto* animation = ui.gpu().make<AuditAnimation>();
    // The pictures shown, frame by frame, over a span.
    const auto watch = [&](Millis span) {
        std::vector<int> shown;
        for (Millis t = 0ms; t < span; t += FrameTicker::INTERVAL) {
            ui.step(FrameTicker::INTERVAL);
            if (shown.empty() || shown.back() != animation->shownIndex())
                shown.push_back(animation->shownIndex());
        }
        return shown;
    };
    animation->play();
    animation->play();
    EXPECT_EQ(animation->shownIndex(), -1);
    // One entry of 60 ms: about ten pictures in 640 ms, each the next one.
    std::vector<int> shown = watch(640ms);
    ASSERT_GE(shown.size(), 10u);
    EXPECT_LE(shown.size(), 11u);
    EXPECT_EQ(shown.front(), -1);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], int(i) - 1);
    const int last = shown.back();
    animation->stop();
    EXPECT_EQ(animation->shownIndex(), -1);
    ui.step(200ms);
    animation->play();
    shown = watch(1000ms);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1], last + 1);
    // Past the last picture it begins again.
    EXPECT_NE(std::find(shown.begin(), shown.end(), 0), shown.end());
}

} // namespace
} // namespace oralnest::test
