/*
 * Checks the bottom tab bar through the UiManager calls that show and hide it: which tab a screen
 * marks, how the bar fades, what a tap opens and where the bar sits. Each test builds a window
 * before it asks for the menu. Those that depend on screens also install a Navigator, whose
 * callbacks supply the current screen and record the requests. The tests step the time themselves,
 * so a fade can be checked partway.
 */
#include "kit_fixture.h"
#include "shell/menu_bar.h"

#include <gtest/gtest.h>

using namespace oralnest;
using test::KitWindow;

namespace {

/// Stands in for the navigator: the current screen, and the screens asked for.
struct Navigator {
    QString current = "UnitScreen";
    QStringList asked;

    Navigator() {
        UiManager::currentScreen = [this] { return current; };
        UiManager::gotoScreen = [this](const QString& id) {
            asked << id;
            current = id;
        };
    }
    // Both callbacks are static and capture this, so they are cleared here; otherwise a later test
    // could call into a destroyed Navigator.
    ~Navigator() {
        UiManager::currentScreen = {};
        UiManager::gotoScreen = {};
    }
};

} // namespace

TEST(Menu, MarksTheTabOfTheCurrentScreenWithoutOpeningIt) {
    KitWindow window;
    Navigator navigator;
    Menu* menu = UiManager::menu();
    ASSERT_TRUE(menu && menu->built());
    EXPECT_FALSE(menu->visible()) << "hidden until a screen shows it";
    const std::vector<std::pair<QString, int>> cases{
        {"PracticeQXScreen", 1}, {"UnitScreen", 0},    {"SettingScreen", 2},  {"PracticeLoginQXScreen", 1},
        {"courseScreen", 0},     {"profileScreen", 2}, {"practiceScreen", 0}, {"loginScreen", 0}};
    for (const auto& [screen, tab] : cases) {
        navigator.current = screen;
        UiManager::showMenu();
        EXPECT_EQ(menu->selectedIndex(), tab) << screen;
        UiManager::hideMenu();
        // Outlasts the fade-out, so the next case starts from a hidden bar.
        window.ui.step(600ms);
    }
    menu->setSelectedIndex(2);
    navigator.current = "homeScreen";
    UiManager::showMenu();
    EXPECT_EQ(menu->selectedIndex(), 2) << "the home screen leaves the selection";
    EXPECT_TRUE(navigator.asked.isEmpty()) << navigator.asked.join(",");
}

TEST(Menu, FadesInAndOutAndAShowCancelsAHide) {
    KitWindow window;
    Navigator navigator;
    Menu* menu = UiManager::menu();
    UiManager::showMenu();
    EXPECT_TRUE(menu->visible());
    EXPECT_EQ(menu->alpha(), 0);
    window.ui.step(100ms);
    // Out of 500 ms, a linear fade would have reached just 0.2 here.
    EXPECT_GT(menu->alpha(), 0.6) << "a strong ease-out: a fifth of the time brings two thirds of the way";
    EXPECT_LT(menu->alpha(), 1);
    window.ui.step(450ms);
    EXPECT_EQ(menu->alpha(), 1);

    UiManager::hideMenu();
    window.ui.step(200ms);
    EXPECT_TRUE(menu->visible());
    UiManager::showMenu();
    // A hide still pending from before would have ended within these 600 ms and left the bar
    // invisible.
    window.ui.step(600ms);
    EXPECT_TRUE(menu->visible()) << "the hide was cancelled";
    EXPECT_EQ(menu->alpha(), 1);

    UiManager::hideMenu();
    window.ui.step(600ms);
    EXPECT_FALSE(menu->visible());
    UiManager::hideMenu(); // hidden already: nothing happens
    EXPECT_FALSE(menu->visible());
}

TEST(Menu, TapOnAnotherTabOpensItsScreenAndOnTheMarkedOneNothing) {
    KitWindow window;
    Navigator navigator;
    UiManager::showMenu();
    window.ui.step(600ms);
    window.ui.tap("服务");
    EXPECT_EQ(navigator.asked, QStringList{"SettingScreen"});
    EXPECT_EQ(UiManager::menu()->selectedIndex(), 2);
    // The first tap made SettingScreen current through gotoScreen, so this show marks tab 2 again.
    UiManager::showMenu(); // the settings list shows it again: it stays as it is
    window.ui.tap("服务");
    EXPECT_EQ(navigator.asked, QStringList{"SettingScreen"});
    window.ui.tap("练习");
    window.ui.tap("课文");
    EXPECT_EQ(navigator.asked, (QStringList{"SettingScreen", "PracticeQXScreen", "UnitScreen"}));
}

TEST(Menu, SitsOnTheBottomEdgeOfTheCanvas) {
    for (const QSize size : {QSize(768, 1024), QSize(1080, 1920), QSize(640, 920)}) {
        KitWindow window(size);
        const Menu* menu = UiManager::menu();
        const double designTop = menu->y() / UiManager::scale;
        // At 768 by 1024 the expected 764 means an offetHeight of -66, as 920 - 66 - 90 = 764.
        EXPECT_NEAR(designTop, 920 + UiManager::offetHeight - 90, 1e-9) << size.width();
        EXPECT_NEAR(menu->boundsIn(nullptr).bottom(), size.height(), 1.5) << size.width();
        if (size.width() == 768) {
            EXPECT_NEAR(designTop, 764, 1e-9);
        }
    }
}
