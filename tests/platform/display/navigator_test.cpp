/*
 * Checks how screens replace one another and how the stage scales, layers and passes on the back
 * key. Pages write to a shared log when they reach the stage and when they are destroyed, and the
 * navigator's completion events go into the same log or a list, so one comparison covers both what
 * happened and in which order. Time moves in explicit steps, which lets a test look at a slide
 * halfway through.
 */
#include "platform/display/screen_navigator.h"
#include "platform/display/shapes.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "support/ui/ui.h"

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

/// A screen that tells when it is built and destroyed.
class Page : public Sprite {
public:
    // Keeps a reference to the caller's log and writes to it from the destructor, so the log must
    // outlive the page.
    Page(const QString& title, QStringList& log) : log_(log), title_(title) {
        make<Quad>(640, 920, Qt::white);
        make<TextField>(title, TextFormat{.size = 36});
        // Written when the page joins the stage, not when it is constructed, so a shared page that
        // waits off the display logs nothing yet.
        addEventListener(ADDED_TO_STAGE, *this, [this] { log_ << "built " + title_; });
    }
    ~Page() override { log_ << "gone " + title_; }

private:
    QStringList& log_;
    QString title_;
};

} // namespace

TEST(ScreenNavigator, SlidesScreensAndTellsWhenEachChangeIsComplete) {
    // Declared before the stage, so it is destroyed after it and pages still alive at the end can
    // write to it.
    QStringList log;
    test::Ui ui;
    auto* navigator = ui.gpu().make<ScreenNavigator>(640, 920);
    // A factory makes a new page for a visit, whereas the shared screen below is handed over once
    // and kept.
    navigator->addScreen("UnitScreen", [&] { return std::make_unique<Page>("Units", log); });
    navigator->addScreen("courseScreen", [&] { return std::make_unique<Page>("Lessons", log); });
    Sprite* settings = nullptr;
    {
        auto shared = std::make_unique<Page>("Settings", log);
        // Taken before the move, since the unique pointer is empty afterwards.
        settings = shared.get();
        navigator->addScreen("SettingScreen", std::move(shared));
    }
    const Owner owner;
    navigator->addEventListener(ScreenNavigator::TRANSITION_COMPLETE, owner,
                                [&](const QString& id) { log << "complete " + id; });

    // There is no earlier screen to slide away, so this change is complete within 50 ms.
    navigator->showScreen("UnitScreen");
    ui.step(50ms);
    EXPECT_EQ(log, QStringList({"built Units", "complete UnitScreen"}));
    log.clear();

    Sprite* lessons = navigator->showScreen("courseScreen");
    EXPECT_DOUBLE_EQ(lessons->x(), 640) << "a new screen comes in from the right";
    // Halfway: the slide is still running after 150 ms and is over by 350 ms.
    ui.step(150ms);
    EXPECT_GT(lessons->x(), 0);
    EXPECT_LT(lessons->x(), 640);
    EXPECT_EQ(navigator->numChildren(), 2) << "both show during the slide";
    ui.step(200ms);
    // The leaving page is destroyed after completion is announced, so the log needs this extra
    // turn to hold "gone Units".
    ui.settle();
    EXPECT_EQ(log, QStringList({"built Lessons", "complete courseScreen", "gone Units"}));
    EXPECT_EQ(navigator->showScreen("courseScreen"), nullptr) << "the shown screen is not shown again";
    log.clear();

    navigator->showScreen("SettingScreen");
    ui.step(400ms);
    ui.settle();
    EXPECT_EQ(navigator->stack(), (std::vector<QString>{"UnitScreen", "courseScreen", "SettingScreen"}));
    // The id is already in the stack, so this goes back to it and drops the two entries above. The
    // page itself is new, because the first one was destroyed on leaving.
    Sprite* units = navigator->showScreen("UnitScreen");
    EXPECT_DOUBLE_EQ(units->x(), -640) << "going back, the screen comes in from the left";
    ui.step(400ms);
    ui.settle();
    // There is no "gone Settings" here: the navigator keeps the shared page.
    EXPECT_EQ(log, QStringList({"built Settings", "complete SettingScreen", "gone Lessons", "built Units",
                                "complete UnitScreen"}));
    EXPECT_EQ(navigator->instance("SettingScreen"), settings) << "a shared screen is kept off the display";
    EXPECT_EQ(settings->stage(), nullptr);
    EXPECT_EQ(navigator->stack(), std::vector<QString>{"UnitScreen"});
    EXPECT_THROW(navigator->showScreen("rankScreen"), std::out_of_range);
}

TEST(ScreenNavigator, AChangeDuringASlideFinishesTheFirstAtOnce) {
    QStringList log;
    test::Ui ui;
    auto* navigator = ui.gpu().make<ScreenNavigator>(640, 920);
    for (const char* id : {"a", "b", "c"})
        navigator->addScreen(id, [&, id] { return std::make_unique<Page>(id, log); });
    QStringList completed;
    const Owner owner;
    navigator->addEventListener(ScreenNavigator::TRANSITION_COMPLETE, owner,
                                [&](const QString& id) { completed << id; });
    navigator->showScreen("a");
    ui.step(20ms);
    navigator->showScreen("b");
    ui.step(100ms);
    // The slide to b is only 100 ms in. It is completed on the spot, so b is still announced, and
    // before c.
    navigator->showScreen("c");
    ui.step(1s);
    EXPECT_EQ(completed, QStringList({"a", "b", "c"}));
    EXPECT_EQ(navigator->activeScreen()->x(), 0);
    EXPECT_EQ(navigator->numChildren(), 1);
}

TEST(ScreenNavigator, TheLeavingScreenTakesNoTouchUntilItShowsAgain) {
    QStringList log;
    test::Ui ui;
    auto* navigator = ui.gpu().make<ScreenNavigator>(640, 920);
    auto shared = std::make_unique<Page>("Settings", log);
    Sprite* settings = shared.get();
    navigator->addScreen("SettingScreen", std::move(shared));
    navigator->addScreen("courseScreen", [&] { return std::make_unique<Page>("Lessons", log); });
    // The hit may be the page or something inside it, such as its background, so the check asks
    // whether the page contains it.
    const auto hitsSettings = [&](QPointF point) {
        Sprite* hit = ui.gpu().hitTest(point);
        return hit && settings->contains(hit);
    };
    navigator->showScreen("SettingScreen");
    ui.step(50ms);
    ASSERT_TRUE(hitsSettings({5, 460}));

    navigator->showScreen("courseScreen");
    ui.step(60ms);
    // The page is 640 wide, so while its x is above -635 its right edge is beyond 5 and it still
    // covers the tested point. Without this the next check would prove nothing.
    ASSERT_GT(settings->x(), -635) << "still showing at the left edge";
    EXPECT_FALSE(hitsSettings({5, 460}));
    ui.step(400ms);
    // Going back reuses the same kept page, so the touch block put on it while leaving must be
    // lifted again.
    navigator->showScreen("SettingScreen");
    ui.step(400ms);
    EXPECT_TRUE(hitsSettings({320, 460})) << "a kept screen takes touches again when it comes back";
}

TEST(Stage, SendsTheBackKeyAndScalesTheCanvasToItsWidth) {
    test::Ui ui({768, 1024});
    // The canvas is 640 units wide, so the scale is 768 / 640 = 1.2.
    EXPECT_DOUBLE_EQ(ui.stage().canvas().scale, 1.2);
    // The height left over against 920 units, cut towards zero: 1024 / 1.2 - 920 = -66.67 gives
    // -66. Likewise 1920 / 1.6875 - 920 = 217.78 gives 217.
    EXPECT_EQ(ui.stage().canvas().offetHeight, -66);
    EXPECT_EQ(Canvas::forStage(1080, 1920).offetHeight, 217);
    EXPECT_EQ(Canvas::forStage(640, 960).offetHeight, 40);
    int backs = 0;
    const Owner owner;
    ui.stage().addEventListener(Stage::BACK_KEY, owner, [&] { ++backs; });
    // Escape counts as the back key, while the A after it must not add to the count.
    ui.pressKey(Qt::Key_Escape);
    ui.pressKey(Qt::Key_A);
    EXPECT_EQ(backs, 1);
    const QImage shot(ui.screenshot("empty"));
    // The picture has the stage's own pixels, not canvas units.
    EXPECT_EQ(shot.size(), QSize(768, 1024));
}

TEST(Stage, KeepsTheNativeLayerAboveTheScreens) {
    test::Ui ui;
    ui.stage().nativeLayer().make<Quad>(100, 100, Qt::black);
    // Added later than the black square and larger, yet it must stay beneath it: the layer
    // decides, not the order of adding.
    ui.gpu().make<Quad>(200, 200, Qt::red);
    const QImage shown = ui.stage().grab();
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(150, 150), QColor(Qt::red));
    // Touches follow the same order, so the point finds the native layer's square.
    EXPECT_EQ(ui.stage().nativeLayer().hitTest({50, 50})->parent(), &ui.stage().nativeLayer());
}
