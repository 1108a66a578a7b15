/*
 * Follows screens derived from ScreenBaseQX through real navigation and checks when they update
 * and how their back area behaves. Each test screen writes its `update()` calls to two lists
 * shared by the whole file, and the fixture starts the managers, registers the screens and empties
 * the lists. The tests then request screens or tap, step the clock past the slide, and read the
 * lists, the current page and the history.
 */
#include "base/unit_message.h"
#include "shell/known_screens.h"
#include "shell/popup_manager.h"
#include "shell/screen_base_qx.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "support/ui/ui.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

// Grows in step with the list below: entry i of both belongs to the same call. Both outlive a
// single test, hence the clearing in `SetUp()`.
std::vector<std::string> updates;
/// For each update, whether its screen was the one that the navigator shows at that moment.
std::vector<bool> updatedWhileShown;

// The name is a template argument so that each name yields a type of its own, and with it a screen
// class of its own to register.
template <const char* Name>
struct Edition : ScreenBaseQX {
    static inline const QString NAME = Name;
    Edition() : ScreenBaseQX(nullptr, nullptr, NAME) { title(NAME); }
    void update() override {
        updates.push_back(NAME.toStdString());
        updatedWhileShown.push_back(ScreenManager::navigator()->activeScreen() == this);
    }
};
// Named arrays because a string literal cannot be a template argument.
constexpr char GRADE[] = "GradeScreen", BOOK[] = "ChooseBookScreen", PARTY[] = "PracticePartyScreen",
               PATY[] = "UnitPaty4Screen";

class ScreenBaseTest : public testing::Test {
protected:
    void SetUp() override {
        TextureManager::init();
        UiManager::init(ui.stage());
        std::vector<ScreenRegistration> registrations;
        add<GRADE>(registrations);
        add<BOOK>(registrations);
        add<PARTY>(registrations);
        add<PATY>(registrations);
        ScreenManager::init(ui.stage(), logic, {}, registrations);
        PopupManager::init(ui.gpu());
        // The same class that is registered under "PracticePartyScreen", so that both ways of
        // reaching the screen mean one class.
        KnownScreens::PracticePartyScreen = &screenClassOf<Edition<PARTY>>();
        UnitMessage::dispatch().addEventListener(UnitMessage::T_SOUND_EVENT, Owner::app(),
                                                 [this] { ++stops; });
        updates.clear();
        updatedWhileShown.clear();
    }
    // Popups go before the screens, the reverse of the start.
    void TearDown() override {
        PopupManager::shutdown();
        ScreenManager::shutdown();
    }
    template <const char* Name>
    static void add(std::vector<ScreenRegistration>& registrations) {
        registrations.push_back({Name, &screenClassOf<Edition<Name>>(), true});
    }
    // One second outlasts the slide, so the change is complete on return. Tests that need a change
    // still under way call `gotoScreen()` themselves.
    void go(const QString& id) {
        ScreenManager::gotoScreen(id);
        ui.step(1s);
    }
    // Relies on the header being the last child of the active screen and on the back area being
    // its first left item. The cast is unchecked, so a screen with another last child would break
    // it.
    display::Sprite& backArea() {
        auto* screen = ScreenManager::navigator()->activeScreen();
        return *static_cast<display::Header*>(screen->getChildAt(screen->numChildren() - 1))
                    ->leftItems()
                    .front();
    }

    test::Ui ui;
    LogicManager logic;
    int stops = 0;
};

// Four requests give three updates: the second one for "ChooseBookScreen" finds that screen
// already shown and changes nothing.
TEST_F(ScreenBaseTest, UpdatesOnceForEachCompletedChangeThatEndsOnTheScreen) {
    go("GradeScreen");
    go("ChooseBookScreen");
    go("ChooseBookScreen");
    go("GradeScreen");
    EXPECT_THAT(updates, ElementsAre("GradeScreen", "ChooseBookScreen", "GradeScreen"));
    EXPECT_TRUE(ui.find("GradeScreen"));
}

TEST_F(ScreenBaseTest, ARequestWhileAChangeSlidesUpdatesTheScreenItShowsOnceWhenItHasArrived) {
    go("GradeScreen");
    go("ChooseBookScreen");
    updates.clear();
    updatedWhileShown.clear();

    // Both screens were shown before, so both hear every change that completes.
    ScreenManager::gotoScreen("GradeScreen");
    // Stops in the middle of the slide, so the next request arrives before "GradeScreen" has. That
    // screen gets no update, and "ChooseBookScreen" gets one, not two.
    ui.step(100ms);
    ScreenManager::gotoScreen("ChooseBookScreen");
    ui.step(1s);
    EXPECT_THAT(updates, ElementsAre("ChooseBookScreen"));
    EXPECT_THAT(updatedWhileShown, ElementsAre(true));
    EXPECT_EQ(ScreenManager::navigator()->activeScreenId(), "ChooseBookScreen");

    go("GradeScreen");
    EXPECT_THAT(updates, ElementsAre("ChooseBookScreen", "GradeScreen")) << "the next change as before";
}

TEST_F(ScreenBaseTest, TwoQuickTapsOnTheBackAreaStepBackOnce) {
    go("GradeScreen");
    go("ChooseBookScreen");
    go("PracticePartyScreen");
    // Taken once, before the first tap, so that both taps hit the same point whatever the first
    // one sets off. Two steps back would end on "GradeScreen".
    const QPointF back = test::Ui::centreOf(backArea());
    ui.tapAt(back);
    ui.tapAt(back);
    ui.step(1s);
    EXPECT_EQ(ScreenManager::PAGE_CUR, "ChooseBookScreen");
    EXPECT_THAT(ScreenManager::history().entries(), ElementsAre("GradeScreen", "ChooseBookScreen"));
}

TEST_F(ScreenBaseTest, AnExerciseAsksBeforeItIsLeft) {
    go("PracticePartyScreen");
    go("UnitPaty4Screen");
    ui.tap(backArea());
    ui.step(1s);
    ASSERT_TRUE(ui.find("退出练习并保存成绩吗？"));
    ui.tap("取消");
    ui.step(1s);
    EXPECT_EQ(ScreenManager::PAGE_CUR, "UnitPaty4Screen");
    // Cancelling must leave the back mark clear, or the next ordinary request would count as a
    // step back.
    EXPECT_FALSE(ScreenManager::isBack);

    ui.tap(backArea());
    ui.step(1s);
    ui.tap("退出");
    ui.step(1s);
    EXPECT_EQ(ScreenManager::PAGE_CUR, "PracticePartyScreen");
    // The sound event came once over both questions, the cancelled one and the confirmed one.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ScreenManager::history().entries().back(), "PracticePartyScreen") << "a back step";
    EXPECT_FALSE(ScreenManager::history().entries().contains("UnitPaty4Screen"));
    ui.screenshot("screen_base");
}

} // namespace
} // namespace oralnest
