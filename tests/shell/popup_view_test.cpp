/*
 * Exercises the popups from the single progress bar up to whole cards on a stage. The first tests
 * place one component in a bare Ui and read its numbers back; the later ones open popups through
 * PopupManager on a PopupStage, measure the one on top and close it again. Time moves only by
 * `ui.step()` and `ui.settle()`, so a test has to step after showing or disposing something before
 * it looks at the result.
 */
#include "popup_support.h"
#include "shell/animation_manager.h"
#include "shell/message.h"
#include "shell/popup_progress_bar.h"
#include "shell/popup_rules.h"
#include "shell/popup_view.h"
#include "shell/texture_manager.h"
#include "support/ui/screen_sizes.h"
#include "support/ui/ui.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

// The rows run in order on one bar, so each starts from the state that the row before it left. The
// cast cuts 99.9 to 99, and 99 % of 338 is 334.62, still without a right cap. At 100 the cap
// appears at 356 and stays there when the value falls to 30 (101.4). The -5 changes nothing: the
// fill keeps the 101.4 of the row before.
TEST(ProgressBarTest, FillsFromTheLeftAndClosesOnlyAtAHundred) {
    test::Ui ui;
    test::useKit(ui);
    auto* bar = ui.gpu().make<ProgressBar>();
    struct Step {
        double value;
        double fill;
        bool shown;
        std::optional<double> rightCap;
    };
    // The default bar spans 338 units between its caps; the left cap stands at 2 and is 18 wide.
    const std::vector<Step> steps{
        {0, 0, false, {}},     {50, 169, true, {}},    {99.9, 334.62, true, {}},
        {100, 338, true, 356}, {30, 101.4, true, 356}, {-5, 101.4, true, 356},
    };
    Popup popup("", {}, Popup::PROGRESS);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        bar->setProgress(int(step.value));
        EXPECT_NEAR(bar->fillWidth(), step.fill, 1e-9);
        EXPECT_EQ(bar->fillShown(), step.shown);
        EXPECT_EQ(bar->rightCapX(), step.rightCap);
    }
    // The popup takes a fraction and hands the bar a whole number, cut and not rounded: 99.9
    // arrives as 99, so the bar cannot close before the work is done.
    popup.updateProgress(99.9);
    EXPECT_EQ(popup.progressBar()->progress(), 99);
}

TEST(ProgressBarTest, StoresItsProgressUntilItReachesTheDisplay) {
    test::Ui ui;
    test::useKit(ui);
    // Made without a parent, unlike the bar in the test above, so that it is still off the display
    // when the progress is set.
    auto bar = std::make_unique<ProgressBar>();
    bar->setProgress(100);
    EXPECT_FALSE(bar->built());
    // Ownership moves to the layer and `bar` is empty from here on; the checks go through the
    // returned pointer. Joining the display builds the bar, which then applies the stored 100.
    auto* shown = ui.gpu().addChild(std::move(bar));
    EXPECT_TRUE(shown->built());
    EXPECT_DOUBLE_EQ(shown->fillWidth(), 338);
    EXPECT_EQ(shown->rightCapX(), 356);
}

TEST(PopupViewTest, ThePasswordFormIsValidOnlyWithBothPasswordsAndAnExactRepetition) {
    test::Ui ui;
    test::useKit(ui);
    auto* form =
        ui.gpu().make<Popup>("修改密码", std::vector<std::unique_ptr<display::Button>>{}, Popup::PASSWORD);
    struct Case {
        QString old, fresh, repeated;
        bool valid;
    };
    // The old password and the new one must both have text, and the repetition must match to the
    // character: "abc " with a trailing space fails. A new password equal to the old one is
    // accepted.
    const std::vector<Case> cases{
        {"", "abc", "abc", false},   {"old", "", "", false},      {"old", "abc", "abc ", false},
        {"old", "abc", "abc", true}, {"old", "old", "old", true},
    };
    // One form serves all rows, so the texts of the last row are still in the inputs when the
    // getters are read after the loop.
    for (const Case& c : cases) {
        form->input(0)->setText(c.old);
        form->input(1)->setText(c.fresh);
        form->input(2)->setText(c.repeated);
        EXPECT_EQ(form->isPasswordValid(), c.valid) << c.old.toStdString() << "/" << c.fresh.toStdString();
    }
    EXPECT_EQ(form->oldPassword(), "old");
    EXPECT_EQ(form->newPassword(), "old");
    // A second message takes the place of the first: the form reports the new text, and the old
    // one is no longer found on the display.
    form->shoValidateMsg("第一");
    form->shoValidateMsg("第二");
    EXPECT_EQ(form->validateMsg(), "第二");
    EXPECT_EQ(ui.find("第一"), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(form->input(i)->isPassword());
        EXPECT_EQ(form->input(i)->maxChars(), 15);
    }
}

TEST(PopupViewTest, ADisposedSpinnerStopsTurning) {
    test::Ui ui;
    test::useKit(ui);
    auto* popup = ui.gpu().make<Popup>("同步需要一会儿，请耐心等待",
                                       std::vector<std::unique_ptr<display::Button>>{}, Popup::SPINNER);
    display::Sprite* holder = popup->spinner();
    // The negative vertical scale mirrors the holder, and the rotation below runs negative too: 50
    // ms of clock time bring it to -15 degrees.
    EXPECT_DOUBLE_EQ(holder->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(holder->scaleY(), -1.5);
    ui.step(50ms);
    EXPECT_DOUBLE_EQ(holder->rotation(), -15);
    EXPECT_TRUE(popup->spinning());
    // The weak pointer watches the popup without keeping it alive, so it turns empty once disposal
    // has run its course in `settle()`.
    Weak<Popup> gone(popup);
    popup->dispose();
    ui.settle();
    EXPECT_FALSE(gone);
    // The clock is shared by the whole process. With no timer pending at all, the spinner cannot
    // have left one behind that would still call into the destroyed popup.
    EXPECT_FALSE(Clock::untilNextTimer().has_value());
}

// A Chinese character counts as one unit, like a digit. Eight units stay whole; a ninth is cut off
// and three dots follow the first eight, so the result can be longer than the name was.
TEST(PopupRulesTest, CutsNamesAtEightUnits) {
    EXPECT_EQ(cutName(""), "");
    EXPECT_EQ(cutName("12345678"), "12345678");
    EXPECT_EQ(cutName("123456789"), "12345678...");
    EXPECT_EQ(cutName("一二三四五六七八九"), "一二三四五六七八...");
}

/// Every kind of popup, on both window sizes: the text lies whole on the card, above the buttons, and every
/// button lies on the card. The screenshots are for looking.
class PopupLookTest : public testing::TestWithParam<QSize> {};

TEST_P(PopupLookTest, TextAndButtonsStayOnTheCardWithoutOverlapping) {
    test::PopupStage stage(GetParam());
    const std::vector<std::pair<const char*, std::function<void()>>> kinds{
        {"message", PopupManager::showSynchronizeSuccessPopup},
        {"tips", PopupManager::showRecordTipPopup},
        {"question", [] { PopupManager::showRedoPopup(); }},
        {"profile-tips", [] { PopupManager::showProfileTips(); }},
        {"school", [] { PopupManager::chooseSchoolPopup({}, "北京市海淀区第一实验小学"); }},
        {"real-name", [] { PopupManager::setRealNamePopup({}, "欧阳小明"); }},
        {"clean", PopupManager::showCleanPopup},
        {"progress", [] { PopupManager::showQXDownloadProgressPopup()->updateProgress(62); }},
        {"password",
         [] { PopupManager::showPasswordPopup()->shoValidateMsg("密码为空或两次密码输入不一致"); }},
        {"spinner", PopupManager::showLoadingPopup},
    };
    // The size becomes part of the screenshot's name, as in "popup-tips-640x920", so the runs for
    // different windows do not overwrite each other.
    const QString size = QString("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    for (const auto& [name, show] : kinds) {
        SCOPED_TRACE(name);
        show();
        stage.ui.step(100ms);
        Popup* popup = stage.top();
        ASSERT_NE(popup, nullptr);
        // The card is the popup's first child. All rectangles are taken in the same outer
        // coordinates, which is what allows comparing them with each other and with the window's
        // rectangle below.
        const QRectF card = popup->getChildAt(0)->boundsIn(nullptr);
        const QRectF text = stage.ui.find(popup->message())->boundsIn(nullptr);
        EXPECT_TRUE(card.contains(text)) << name;
        for (const display::Button* button : popup->buttons()) {
            const QRectF area = button->boundsIn(nullptr);
            EXPECT_TRUE(card.contains(area));
            // Touching is allowed: the text may end exactly where a button begins.
            EXPECT_LE(text.bottom(), area.top());
        }
        EXPECT_TRUE(QRectF(0, 0, GetParam().width(), GetParam().height()).contains(card));
        stage.ui.screenshot(QString("popup-%1-%2").arg(name, size));
        // Closed and settled before the next kind opens, so that `top()` and `find()` cannot pick
        // up the popup of the previous round.
        PopupManager::close(*popup);
        stage.ui.settle();
    }

    // The overlay with a toast over it.
    LoadingWindow window;
    window.show();
    Message::show("服务器没有响应", *stage.toastLayer);
    stage.ui.step(200ms);
    stage.ui.screenshot("overlay-toast-" + size);
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopupLookTest, test::screenSizes());

TEST(PopupViewTest, AMessageThatMissesOneLineByALittleShrinksOntoIt) {
    test::PopupStage stage({640, 920});
    // Opens a popup, measures the height of its message and closes it, so only one popup is open
    // per measurement.
    const auto heightOf = [&](const std::function<void()>& show) {
        show();
        stage.ui.step(100ms);
        Popup* popup = stage.top();
        const double height = stage.ui.find(popup->message())->boundsIn(nullptr).height();
        PopupManager::close(*popup);
        stage.ui.settle();
        return height;
    };
    // The short success message serves as the yardstick for one line. The download message may not
    // be taller, which holds only if it was shrunk and not wrapped; the record tip must be taller,
    // which shows that shrinking has a limit.
    const double oneLine = heightOf(PopupManager::showSynchronizeSuccessPopup);
    EXPECT_LE(heightOf(PopupManager::showDownloadPopup), oneLine) << "新内容需要下载，建议使用WIFI下载！";
    EXPECT_GT(heightOf(PopupManager::showRecordTipPopup), oneLine) << "a long message still wraps";
}

} // namespace
} // namespace oralnest
