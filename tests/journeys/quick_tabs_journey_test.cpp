// Tabs changed faster than the screens slide.
#include "account/login_screen.h"
#include "account/setting_screen.h"
#include "base/unit_message.h"
#include "records/state_manager.h"
#include "shell/ui_manager.h"
#include "support/app/journey.h"
#include "workbook/practice_qx_screen.h"

namespace oralnest::test {
namespace {

using QuickTabs = AppJourney;

TEST_F(QuickTabs, TheSettingsListAskedForWhileTheWorkbookSlidesInBuildsOnceWhenItHasArrived) {
    const QString login = LoginScreen::NAME, settings = SettingScreen::NAME;
    ASSERT_EQ(app_.screen(), login);
    // The settings list has been shown once, so that it hears every change that completes.
    UiManager::gotoScreen(settings);
    ASSERT_TRUE(app_.waitForScreen(settings));
    UiManager::gotoScreen(login);
    ASSERT_TRUE(app_.waitForScreen(login));

    // Each arrival of an edition screen is announced once on the edition bus, just before it builds.
    int arrivals = 0;
    const Owner listening;
    UnitMessage::dispatch().addEventListener(UnitMessage::screenEvent(settings), listening,
                                             [&] { ++arrivals; });
    UiManager::gotoScreen(workbook::PracticeQXScreen::NAME);
    ui().step(100ms);
    UiManager::gotoScreen(settings);
    EXPECT_EQ(arrivals, 0) << "the list is not on the stage yet";
    ASSERT_TRUE(app_.waitForScreen(settings));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(StateManager::currentScreen, settings);
    EXPECT_EQ(StateManager::previousScreen, login);
}

} // namespace
} // namespace oralnest::test
