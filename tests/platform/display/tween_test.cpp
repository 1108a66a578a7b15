/*
 * Checks that tweens follow virtual time and that a window at rest is not redrawn. Tweens change a
 * sprite while the shared frame ticker runs, so the tests also check that the ticker stops once
 * nothing is left to move. The last test compares the frame counters of two windows, one still and
 * one changing.
 */
#include "base/frame_ticker.h"
#include "platform/display/shapes.h"
#include "platform/display/tween.h"
#include "support/ui/ui.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

TEST(Tween, EasesOutOnVirtualTimeAndCompletesOnce) {
    test::Ui ui;
    auto* toast = ui.gpu().make<Quad>(300, 40, Qt::black);
    toast->setY(440);
    int completed = 0;
    Tween::to(
        *toast, 1000ms, {.y = 240, .alpha = 0}, Ease::Out, [&] { ++completed; }, 2000ms);
    // The last argument above is a delay, so nothing has changed after 2000 ms. Another 500 ms is
    // the middle of the run, and 600 ms more is past its end at 3000 ms.
    ui.step(2000ms);
    EXPECT_DOUBLE_EQ(toast->alpha(), 1);
    ui.step(500ms);
    EXPECT_NEAR(toast->alpha(), 1 - Tween::eased(Ease::Out, 0.5), 0.02);
    EXPECT_NEAR(toast->y(), 440 - 200 * Tween::eased(Ease::Out, 0.5), 4);
    ui.step(600ms);
    EXPECT_DOUBLE_EQ(toast->alpha(), 0);
    EXPECT_DOUBLE_EQ(toast->y(), 240);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(FrameTicker::instance().ticking());
}

TEST(Tween, EndsWithItsTargetOrWhenKilled) {
    test::Ui ui;
    auto* gone = ui.gpu().make<Quad>(10, 10);
    auto* kept = ui.gpu().make<Quad>(10, 10);
    bool completed = false;
    Tween::to(*gone, 500ms, {.height = 100}, Ease::Linear, [&] { completed = true; });
    Tween::to(*kept, 500ms, {.width = 100}, Ease::Linear, [&] { completed = true; });
    ui.step(250ms);
    // Half way from 10 to 100 is 55, and killing the tween must leave the width there.
    EXPECT_NEAR(kept->width(), 55, 2);
    Tween::killTweensOf(*kept);
    gone->dispose();
    ui.step(1000ms);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(kept->width(), 55, 2);
    EXPECT_EQ(Tween::running(), 0);
}

TEST(Stage, AnIdleWindowDrawsNoFrames) {
    test::Ui ui;
    auto* box = ui.gpu().make<Quad>(100, 100, Qt::red);
    // A second window that changes twice gives the first as long to draw as drawing twice takes.
    test::Ui witness({200, 200});
    auto* other = witness.gpu().make<Quad>(10, 10, Qt::red);
    const auto letWindowsDraw = [&] {
        const int before = witness.stage().framesDrawn();
        for (const QColor colour : {Qt::blue, Qt::red}) {
            other->setColor(colour);
            // Read after the colour change, so a frame counted earlier cannot end the wait.
            const int after = witness.stage().framesDrawn();
            ASSERT_TRUE(test::spinUntil([&] { return witness.stage().framesDrawn() > after; }));
        }
        EXPECT_GT(witness.stage().framesDrawn(), before);
    };
    letWindowsDraw();
    // Read after a first wait, so that the frames of opening the window are already counted.
    const int drawn = ui.stage().framesDrawn();
    EXPECT_GT(drawn, 0);

    ui.step(30s);
    EXPECT_FALSE(FrameTicker::instance().ticking());
    letWindowsDraw();
    EXPECT_EQ(ui.stage().framesDrawn(), drawn);

    box->setColor(Qt::blue);
    EXPECT_TRUE(test::spinUntil([&] { return ui.stage().framesDrawn() > drawn; }));
}
