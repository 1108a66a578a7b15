/*
 * Checks what lies over the popups: short toasts, the loading overlay with its time-out, and the
 * watch that warns about memory. The tests show an overlay or toast, step the time past its limits
 * and then look at position, opacity or the list of shown messages. A time-out can itself raise a
 * toast, so that list also tells whether an overlay ended silently. The last test goes through the
 * hooks by which remote calls open and close the shared overlay.
 */
#include "base/frame_ticker.h"
#include "base/timer_manager.h"
#include "popup_support.h"
#include "remote/proxy_base.h"
#include "shell/loading_hooks.h"
#include "shell/loading_window.h"
#include "shell/message.h"
#include "shell/message_memory_watch.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OverlayTest : public testing::Test {
protected:
    test::PopupStage stage;
    display::Sprite& toasts() { return *stage.toastLayer; }
};

TEST_F(OverlayTest, AToastStaysTwoSecondsThenRisesAndFades) {
    Message::show("没有内容", toasts());
    display::Sprite* toast = toasts().getChildAt(0);
    const double y = toast->y();
    // 920 / 2 = 460 is the middle of the design height; the clearance moves the toast below the
    // overlay's spinner.
    EXPECT_EQ(y, std::floor(920 / 2 + Message::SPINNER_CLEARANCE));
    stage.ui.step(1990ms);
    EXPECT_EQ(toast->y(), y);
    EXPECT_EQ(toast->alpha(), 1);
    // Reaches 2.5 s, in the middle of the fade, so the toast is still listed. At 3.1 s it is gone.
    stage.ui.step(510ms);
    EXPECT_LT(toast->y(), y);
    EXPECT_LT(toast->alpha(), 1);
    EXPECT_THAT(Message::shown(), ElementsAre("没有内容"));
    stage.ui.step(600ms);
    EXPECT_THAT(Message::shown(), IsEmpty());
}

TEST_F(OverlayTest, TheFirstToastsFadeTakesTheLaterOnesWithIt) {
    Message::show("第一", toasts());
    stage.ui.step(1s);
    Message::show("第二", toasts());
    stage.ui.step(1500ms);
    // At 2.5 s the first toast is fading and the second, 1.5 s old, is untouched. At 3.1 s both
    // are gone, although the second has been up for just 2.1 s.
    EXPECT_EQ(toasts().getChildAt(1)->alpha(), 1);
    EXPECT_THAT(Message::shown(), ElementsAre("第一", "第二"));
    stage.ui.step(600ms);
    EXPECT_THAT(Message::shown(), IsEmpty());
}

TEST_F(OverlayTest, ALaterToastNeverFadesOnItsOwn) {
    // Stays for 2 s and fades for 10, so it ends at 12 s. The second toast is 5 s old at the 6 s
    // check and still has not moved; at 13 s both are gone.
    Message::show("慢慢消失", toasts(), 2, 10);
    stage.ui.step(1s);
    Message::show("第二", toasts());
    display::Sprite* second = toasts().getChildAt(1);
    const double y = second->y();
    stage.ui.step(5s);
    EXPECT_EQ(second->alpha(), 1);
    EXPECT_EQ(second->y(), y);
    stage.ui.step(7s);
    EXPECT_THAT(Message::shown(), IsEmpty());
    // A toast shown while an earlier one fades goes when that fade ends.
    Message::show("第一", toasts(), 2, 1);
    stage.ui.step(2500ms);
    Message::show("第三", toasts());
    // The first toast ends at 3 s and takes this one with it after half a second.
    stage.ui.step(600ms);
    EXPECT_THAT(Message::shown(), IsEmpty());
}

TEST_F(OverlayTest, AToastWidensWithItsTextAndStaysCentred) {
    Message::show("短", toasts());
    Message::show("一句很长很长的提示，让盒子跟着文字变宽", toasts());
    for (int i = 0; i < 2; ++i) {
        display::Sprite* toast = toasts().getChildAt(i);
        const display::Sprite* box = toast->getChildAt(0);
        const auto* text = dynamic_cast<const display::TextField*>(toast->getChildAt(1));
        // Child 0 is the box and child 1 the text; the box is 20 wider than the text, whatever its
        // length.
        EXPECT_DOUBLE_EQ(box->width(), text->textWidth() + 20);
        EXPECT_DOUBLE_EQ(box->height(), 40);
        EXPECT_NEAR(toast->x() + box->width() / 2, 320, 1);
    }
    EXPECT_GT(toasts().getChildAt(1)->getChildAt(0)->width(), toasts().getChildAt(0)->getChildAt(0)->width());
}

TEST_F(OverlayTest, TheNavigatorsOverlayClosesSilentlyAfterTenSeconds) {
    LoadingWindow window;
    window.show("", false);
    EXPECT_TRUE(window.isShown());
    EXPECT_EQ(window.view()->parent(), stage.tipLayer);
    // The two steps bracket the limit: still shown at 9.99 s, closed at 10.01 s.
    stage.ui.step(9990ms);
    EXPECT_TRUE(window.isShown());
    stage.ui.step(20ms);
    EXPECT_FALSE(window.isShown());
    EXPECT_THAT(Message::shown(), IsEmpty());
}

TEST_F(OverlayTest, TheCallOverlayEndsItsTimeOutWithOneToast) {
    LoadingWindow::instance().show(LoadingWindow::content);
    stage.ui.step(10010ms);
    EXPECT_FALSE(LoadingWindow::instance().isShown());
    EXPECT_THAT(Message::shown(), ElementsAre("服务器没有响应"));
    // A late reply closes the hidden overlay again, which changes nothing.
    LoadingWindow::instance().close();
    stage.ui.step(20s);
    EXPECT_THAT(Message::shown(), IsEmpty());
}

TEST_F(OverlayTest, ShowingTwiceAndClosingOnceLeavesNothingRunning) {
    LoadingWindow window;
    window.show();
    stage.ui.step(200ms);
    EXPECT_GT(window.frameIndex(), 0);
    // The second show must not start another animation that the single close would miss. A
    // leftover one would move frameIndex off 0 or keep the ticker running.
    window.show();
    window.close();
    EXPECT_FALSE(window.isShown());
    EXPECT_EQ(window.frameIndex(), 0);
    stage.ui.step(30s);
    EXPECT_EQ(window.frameIndex(), 0);
    EXPECT_THAT(Message::shown(), IsEmpty());
    EXPECT_FALSE(FrameTicker::instance().ticking());
}

TEST_F(OverlayTest, TheAnimationTurnsOnTheFrameTimerAndStartsAgainAfterAClose) {
    LoadingWindow window;
    window.show();
    stage.ui.step(30ms);
    EXPECT_EQ(window.frameIndex(), 0);
    stage.ui.step(LoadingWindow::FRAME_INTERVAL * 1ms * 25);
    EXPECT_GE(window.frameIndex(), 1);
    // The index is 0 until the first turn and then lies between 1 and FRAMES, inclusive.
    EXPECT_LE(window.frameIndex(), LoadingWindow::FRAMES);
    window.close();
    window.show();
    EXPECT_EQ(window.frameIndex(), 0);
}

TEST_F(OverlayTest, AFaintShowingLastsOnlyThatShowing) {
    LoadingWindow window;
    window.show("", false, 0.1);
    EXPECT_DOUBLE_EQ(window.maskAlpha(), 0.1);
    window.close();
    window.show();
    // The 0.1 passed to the earlier show is not kept; a show without an opacity goes back to 0.9.
    EXPECT_DOUBLE_EQ(window.maskAlpha(), 0.9);
    EXPECT_DOUBLE_EQ(window.maskHeight(), 920 + stage.ui.stage().canvas().offetHeight);
}

TEST_F(OverlayTest, ACloseWhileHiddenOnlyShowsTheToastWhenAsked) {
    LoadingWindow window;
    window.close();
    EXPECT_THAT(Message::shown(), IsEmpty());
    // Passing true asks for the toast, and it appears even though there was no overlay to close.
    window.close(true);
    EXPECT_THAT(Message::shown(), ElementsAre("服务器没有响应"));
}

TEST_F(OverlayTest, ToastsLieOverTheOverlayWhichLiesOverThePopups) {
    PopupManager::netWorkPopup();
    LoadingWindow window;
    window.show();
    Message::show("没有内容", toasts());
    stage.ui.step(100ms);

    // A tap on the popup's button reaches the overlay, not the popup beneath it, nor the toast above.
    display::Button* ok = stage.top()->button("确定");
    const QPointF point = test::Ui::centreOf(*ok);
    // Searches from the parent of the popup layer, so the toast's layer takes part in the search
    // as well.
    display::Sprite* hit = stage.ui.stage().gpuLayer().parent()->hitTest(point);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(window.view()->contains(hit));
    stage.ui.tapAt(point);
    EXPECT_EQ(PopupManager::popups().size(), 1u);
    EXPECT_EQ(stage.screenTaps, 0);

    // In drawing order: popups, then overlay, then the toast on the native layer above the screens.
    const auto texts = stage.ui.texts();
    EXPECT_EQ(texts.back(), "没有内容");
    stage.ui.screenshot("stacking");

    window.close();
    // The point was taken before the overlay closed; the same tap now reaches the button and
    // closes the popup.
    stage.ui.tapAt(point);
    EXPECT_TRUE(PopupManager::popups().empty());
}

class ToastPlaceTest : public testing::TestWithParam<QSize> {};

TEST_P(ToastPlaceTest, AToastKeepsClearOfTheOverlaysSpinner) {
    // Built here and not in a fixture, because the window size comes from the test parameter.
    test::PopupStage stage(GetParam());
    LoadingWindow window;
    window.show();
    stage.ui.step(200ms);
    Message::show("服务器没有响应", *stage.toastLayer);
    stage.ui.step(100ms);
    // The spinner and the toast lie on different layers, so both are measured in window
    // coordinates before they are compared.
    const QRectF spinner = window.view()->getChildAt(1)->boundsIn(nullptr);
    const QRectF toast = stage.toastLayer->getChildAt(0)->boundsIn(nullptr);
    ASSERT_FALSE(spinner.isEmpty());
    EXPECT_GT(toast.top(), spinner.bottom());
    EXPECT_LT(toast.bottom(), stage.ui.stage().stageHeight() * 0.7) << "still about the middle";
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ToastPlaceTest,
                         testing::Values(QSize(640, 960), QSize(768, 1024), QSize(1080, 1920)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             // Names each run by its size, such as 768x1024; GoogleTest would
                             // otherwise number them.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

TEST(MemoryToastTest, WarnsOnceNearThePeakAndHintsARestartAtMostOnceAMinute) {
    MemoryWarnings said;
    EXPECT_EQ(memoryToast(400'000'000, 0ms, said), std::nullopt);
    // The first reading above both lines only warns.
    EXPECT_EQ(memoryToast(700'000'000, 1s, said), "接近内存峰值");
    EXPECT_EQ(memoryToast(700'000'000, 2s, said), "建议重启应用");
    // The last hint came at 2 s, so 59 s have passed and it is still too early. At 62 s the minute
    // is up, but 600 million bytes bring no hint while 700 million do.
    EXPECT_EQ(memoryToast(700'000'000, 61s, said), std::nullopt);
    EXPECT_EQ(memoryToast(600'000'000, 62s, said), std::nullopt);
    EXPECT_EQ(memoryToast(700'000'000, 62s, said), "建议重启应用");
}

TEST_F(OverlayTest, TheMemoryWatchReadsOnASlowTimerAndLeavesAnIdleWindowAlone) {
    quint64 bytes = 100'000'000;
    int reads = 0;
    // Declared after bytes and reads, which its reader refers to, so it is destroyed before them.
    MemoryWatch watch;
    watch.start(toasts(), [&] { return ++reads, bytes; });
    stage.ui.settle();
    const int frames = stage.ui.stage().framesDrawn();
    stage.ui.step(10s);
    // Five reads in ten seconds make one every two seconds. The frame count was taken after things
    // settled, so an unchanged count proves that reading alone draws nothing.
    EXPECT_EQ(reads, 5);
    EXPECT_EQ(stage.ui.stage().framesDrawn(), frames);
    EXPECT_FALSE(FrameTicker::instance().ticking());

    bytes = 700'000'000;
    stage.ui.step(MemoryWatch::INTERVAL);
    EXPECT_THAT(Message::shown(), ElementsAre("接近内存峰值"));
    stage.ui.step(MemoryWatch::INTERVAL);
    EXPECT_THAT(Message::shown(), ElementsAre("接近内存峰值", "建议重启应用"));
}

TEST_F(OverlayTest, AProxysOverlayWaitsForItsOwnCallOnly) {
    connectProxyLoading();
    ProxyBase::loading.show(0, LoadingWindow::content, true);
    EXPECT_FALSE(LoadingWindow::instance().isShown());

    ProxyBase::loading.show(4, LoadingWindow::content, true);
    ProxyBase::loading.show(5, LoadingWindow::content, true);
    // Call 5 has taken over the overlay from call 4, so closing 4 leaves it up. Just the close for
    // 5 hides it. The show for 0 above opened nothing.
    ProxyBase::loading.close(4);
    EXPECT_TRUE(LoadingWindow::instance().isShown());
    ProxyBase::loading.close(5);
    EXPECT_FALSE(LoadingWindow::instance().isShown());
    // Goes past the 10 s limit by just one second, so a time-out left running would still have its
    // toast on view.
    stage.ui.step(11s);
    EXPECT_THAT(Message::shown(), IsEmpty());
    // The hooks are static, so they are cleared for the tests that follow.
    ProxyBase::loading = {};
}

} // namespace
} // namespace oralnest
