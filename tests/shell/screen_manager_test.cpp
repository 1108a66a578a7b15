/*
 * Checks how ScreenManager turns requests into placed, refreshed and completed screens, and what
 * it keeps for the way back. The test screens, the overlay hook and the navigator's completion
 * event all write to one list, so the tests can check the order across them. The fixture swaps the
 * overlay for a note in that list; the last test sets everything up by itself and uses the real
 * overlay window.
 */
#include "base/frame_ticker.h"
#include "shell/animation_manager.h"
#include "shell/screen_base_name.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "support/environment.h"
#include "support/ui/ui.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

std::vector<std::string> events;

void note(const QString& event) {
    events.push_back(event.toStdString());
}

// Notes its refreshes and its placement under its name. The data is appended as text: 4 gives
// "UnitPaty5Screen refresh 4", and empty data leaves the space at the end that the last test
// expects.
struct Counting : Screen {
    explicit Counting(QString name) : name_(std::move(name)) {}
    void refresh(const QVariant& data) override { note(name_ + " refresh " + data.toString()); }
    void initialize() override { note(name_ + " placed"); }
    QString name_;
};

// Each screen is a separate type that can be built without arguments, because `screenClassOf` is
// given nothing but the type.
struct UnitScreen : Counting {
    static inline const QString NAME = "UnitScreen";
    UnitScreen() : Counting(NAME) {}
};
struct GradeScreen : Counting {
    static inline const QString NAME = "GradeScreen";
    GradeScreen() : Counting(NAME) {}
};
struct UnitPaty5Screen : Counting {
    static inline const QString NAME = "UnitPaty5Screen";
    UnitPaty5Screen() : Counting(NAME) {}
};

class ScreenManagerTest : public testing::Test {
protected:
    void SetUp() override {
        ScreenManager::init(ui.stage(), logic,
                            {&screenClassOf<GradeScreen>(), &screenClassOf<UnitPaty5Screen>()},
                            {{"UnitScreen", &screenClassOf<UnitScreen>()},
                             {"GradeScreen", &screenClassOf<GradeScreen>(), true},
                             {"UnitPaty5Screen", &screenClassOf<UnitPaty5Screen>(), true}});
        ScreenManager::showLoadingOverlay = [] { note("overlay"); };
        ScreenManager::navigator()->addEventListener(
            display::ScreenNavigator::TRANSITION_COMPLETE, Owner::app(),
            [] { note("complete " + ScreenManager::navigator()->activeScreenId()); });
        // Emptied last, so that the list starts with what the test itself causes.
        events.clear();
    }
    // The manager's state is static and would otherwise reach into the next test with a stage that
    // is gone.
    void TearDown() override { ScreenManager::shutdown(); }

    test::Ui ui;
    LogicManager logic;
};

TEST_F(ScreenManagerTest, ShowsScreensBySlidingAndRefreshesOnlyWhenAsked) {
    ScreenManager::gotoScreen("UnitScreen");
    // The first screen has nothing to slide over: it is complete after a millisecond, and no
    // overlay is noted for it.
    ui.step(1ms);
    EXPECT_THAT(events, ElementsAre("UnitScreen placed", "complete UnitScreen"));
    events.clear();

    ScreenManager::gotoScreen("UnitPaty5Screen", nullptr, 3);
    // The name changes with the request, before the slide has moved.
    EXPECT_EQ(ScreenBaseName::ALLNAME, "UnitPaty5Screen");
    // One frame more than the 300 ms of the slide, so that the tick that ends it has run.
    ui.step(300ms + FrameTicker::INTERVAL);
    // The screen is already shown, so the data refreshes it in place, with an overlay but without
    // a transition. The 3 sent with the first request caused no refresh, and the request for
    // "GradeScreen" below, repeated without data, brings only the overlay.
    ScreenManager::gotoScreen("UnitPaty5Screen", nullptr, 4);
    ScreenManager::gotoScreen("GradeScreen");
    ui.step(300ms + FrameTicker::INTERVAL);
    ScreenManager::gotoScreen("GradeScreen");
    EXPECT_THAT(events, ElementsAre("overlay", "UnitPaty5Screen placed", "complete UnitPaty5Screen",
                                    "overlay", "UnitPaty5Screen refresh 4", "overlay", "GradeScreen placed",
                                    "complete GradeScreen", "overlay"));
    // The screens that slid out are gone from the display; just the current one is left.
    EXPECT_EQ(ui.gpu().numChildren(), 1);
    EXPECT_EQ(ScreenManager::navigator()->numChildren(), 1);
}

TEST_F(ScreenManagerTest, KeepsTheClassOfARequestForTheBackStep) {
    ScreenManager::gotoScreen("UnitScreen");
    ScreenManager::gotoScreen("GradeScreen", &screenClassOf<GradeScreen>(), "first");
    ui.step(300ms + FrameTicker::INTERVAL);
    ScreenManager::gotoScreen("UnitPaty5Screen");
    ui.step(300ms + FrameTicker::INTERVAL);
    EXPECT_EQ(ScreenManager::PAGE_UP, "GradeScreen");

    // Has to be set before the request, which uses it up: it is false again afterwards. The
    // history shrinks from three entries to "UnitScreen" and "GradeScreen"; as a forward step the
    // same request would add to it.
    ScreenManager::isBack = true;
    // `PAGE_UP` is dereferenced, so there must be a previous page, as the check above has shown.
    // The class comes from `classObj`, which kept it from the earlier request.
    ScreenManager::gotoScreen(*ScreenManager::PAGE_UP, ScreenManager::classObj["GradeScreen"], "again");
    ui.step(300ms + FrameTicker::INTERVAL);
    EXPECT_THAT(ScreenManager::history().entries(), ElementsAre("UnitScreen", "GradeScreen"));
    EXPECT_FALSE(ScreenManager::isBack);
    EXPECT_EQ(events.back(), "complete GradeScreen") << testing::PrintToString(events);
    EXPECT_EQ(std::ranges::count(events, "GradeScreen refresh again"), 1);
}

// The kit's menu and header change screens through these without start-up connecting anything.
TEST(ScreenManagerDefaults, TheKitAndTheOverlayReachTheRealNavigator) {
    test::Ui ui;
    LogicManager logic;
    ScreenManager::init(
        ui.stage(), logic, {&screenClassOf<GradeScreen>()},
        {{"UnitScreen", &screenClassOf<UnitScreen>()}, {"GradeScreen", &screenClassOf<GradeScreen>(), true}});
    // These managers live as long as the process, and another test may have started them already.
    if (!TextureManager::ready())
        TextureManager::init();
    if (!AnimationManager::ready())
        AnimationManager::init();
    // The window needs a layer to appear on, so the layer is set before the first request can show
    // it.
    LoadingWindow::tipLayer = &ui.gpu();
    VistorQX::loadingWindow = std::make_unique<LoadingWindow>();
    events.clear();

    UiManager::gotoScreen("GradeScreen");
    EXPECT_TRUE(VistorQX::loadingWindow->isShown()) << "the navigator shows its own overlay";
    // Closed by hand, so that the check after the second change can tell whether that change
    // opened it again.
    VistorQX::loadingWindow->close();
    ui.step(1s);
    UiManager::gotoScreen("UnitScreen");
    ui.step(1s);
    // No completion entries here, since this test adds no listener for them. The refresh comes
    // before the placement: the screen has its data when it appears.
    EXPECT_THAT(events, ElementsAre("GradeScreen refresh ", "GradeScreen placed", "UnitScreen placed"))
        << "a shared screen is asked for with its class";
    EXPECT_FALSE(VistorQX::loadingWindow->isShown()) << "none for the unit list";
    EXPECT_EQ(UiManager::currentScreen(), "UnitScreen");
    EXPECT_EQ(ScreenManager::classObj["GradeScreen"], &screenClassOf<GradeScreen>());

    // The window goes first, then the pointer to its layer, both while `ui` still exists.
    VistorQX::loadingWindow.reset();
    LoadingWindow::tipLayer = nullptr;
    ScreenManager::shutdown();
}

} // namespace
} // namespace oralnest
