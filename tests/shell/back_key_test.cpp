/*
 * Presses the back key on empty screens that bear the app's screen names and checks where
 * ScreenManager goes, when a hint appears and when the app is told to exit. On a root screen the
 * first press hints and a second one soon after exits; on other screens a press runs the current
 * hook, sends the sound event and steps back. Time is the test window's own, moved on by step().
 */
#include "base/unit_message.h"
#include "shell/android_back_key.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"
#include "support/ui/ui.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

// Each name makes a type of its own, which gives every screen a separate class to register. The
// names are arrays because a string literal cannot be a template argument.
template <const char* Name>
struct Plain : Screen {
    static inline const QString NAME = Name;
};
constexpr char UNIT[] = "UnitScreen", COURSE[] = "courseScreen", SETTING[] = "SettingScreen",
               SCHOOL[] = "SchoolMainScreen", GRADE[] = "GradeScreen", PARTY[] = "PracticePartyScreen",
               PATY[] = "UnitPaty4Screen";

class BackKeyTest : public testing::Test {
protected:
    void SetUp() override {
        std::vector<ScreenRegistration> registrations;
        registerScreen<UNIT>(registrations, false);
        registerScreen<COURSE>(registrations, false);
        registerScreen<SETTING>(registrations, true);
        registerScreen<SCHOOL>(registrations, true);
        registerScreen<GRADE>(registrations, true);
        registerScreen<PARTY>(registrations, true);
        registerScreen<PATY>(registrations, true);
        ScreenManager::init(ui.stage(), logic, {}, registrations);
        // The key has to know the school choice by its class, so the known class is set to the one
        // registered here.
        KnownScreens::SchoolMainScreen = &screenClassOf<Plain<SCHOOL>>();
        key.showHint = [this](const QString& text) { hints.push_back(text); };
        key.exitApp = [this] { ++exits; };
        key.startBack(2000ms);
        UnitMessage::dispatch().addEventListener(UnitMessage::T_SOUND_EVENT, Owner::app(),
                                                 [this] { ++stops; });
    }
    void TearDown() override { ScreenManager::shutdown(); }

    template <const char* Name>
    static void registerScreen(std::vector<ScreenRegistration>& registrations, bool shared) {
        registrations.push_back({Name, &screenClassOf<Plain<Name>>(), shared});
    }
    // The second that follows lets the change of screen finish before the next press.
    void go(const QString& id) {
        ScreenManager::gotoScreen(id);
        ui.step(1s);
    }
    // Since a second passes after each press, two calls with 0ms are one second apart.
    void pressAfter(Millis wait) {
        ui.step(wait);
        key.press();
        ui.step(1s);
    }

    test::Ui ui;
    LogicManager logic;
    AndroidBackKey& key = AndroidBackKey::instance();
    QStringList hints;
    int exits = 0, stops = 0;
};

TEST_F(BackKeyTest, TwoPressesOnRootScreensEndTheAppAndAStepBackStartsTheCountAgain) {
    go("UnitScreen");
    key.press();
    go("SettingScreen");
    pressAfter(0ms);
    EXPECT_EQ(exits, 1) << "the count survives moves between root screens";

    go("courseScreen");
    pressAfter(0ms);
    EXPECT_EQ(ScreenManager::PAGE_CUR, "SettingScreen");
    pressAfter(0ms);
    EXPECT_EQ(exits, 1) << "a step back starts the count again";
    // One hint is from UnitScreen, the other from the press after the step back. The exit and the
    // step back themselves show none.
    EXPECT_EQ(hints.size(), 2);
}

TEST_F(BackKeyTest, SchoolChoiceIsARootScreenUntilTheSettingsHaveBeenSeen) {
    go("UnitScreen");
    // Going through GradeScreen first gives the school choice a screen to step back to once the
    // flag below is set.
    go("GradeScreen");
    go("SchoolMainScreen");
    key.press();
    EXPECT_EQ(hints.size(), 1);
    KnownScreens::gradeScreenIsBack = true;
    pressAfter(3000ms);
    EXPECT_EQ(ScreenManager::PAGE_CUR, "GradeScreen");
    pressAfter(0ms);
    EXPECT_EQ(ScreenManager::PAGE_CUR, "SchoolMainScreen")
        << "the grade screen leads back to the school choice";
}

TEST_F(BackKeyTest, AnExerciseLeavesForThePartListAndAFirstScreenWithoutTargetStays) {
    go("GradeScreen");
    key.press();
    EXPECT_EQ(ScreenManager::PAGE_CUR, "GradeScreen");
    go("PracticePartyScreen");
    go("UnitPaty4Screen");
    pressAfter(0ms);
    EXPECT_EQ(ScreenManager::PAGE_CUR, "PracticePartyScreen");
    // The single event belongs to the step out of the exercise; the press on GradeScreen, which
    // had nowhere to go, sent none.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(ScreenManager::isBack);
}

TEST_F(BackKeyTest, TheCurrentScreensHookRunsBeforeTheStepBackAndOnlyWhileItsOwnerLives) {
    go("UnitScreen");
    go("courseScreen");
    QStringList seen;
    UnitMessage::dispatch().addEventListener(UnitMessage::T_SOUND_EVENT, Owner::app(),
                                             [&] { seen.push_back("stop"); });
    {
        Owner screen;
        // The hook notes isBack and the page: when it runs, the step back has been declared but
        // the screen being left is still the current one.
        key.setPreBack(screen, [&] {
            seen.push_back(ScreenManager::isBack ? "hook on " + *ScreenManager::PAGE_CUR : "hook");
        });
        pressAfter(0ms);
        EXPECT_THAT(seen, testing::ElementsAre("hook on courseScreen", "stop"));
        EXPECT_EQ(ScreenManager::PAGE_CUR, "UnitScreen");
        pressAfter(0ms);
        EXPECT_EQ(seen.size(), 2) << "an exit press steps nowhere and runs no hook";

        go("courseScreen");
        Owner other;
        // The hook stays with the owner that set it, so the next press adds both "hook" and
        // "stop", from 2 entries to 4.
        key.clearPreBack(other);
        pressAfter(0ms);
        EXPECT_EQ(seen.size(), 4) << "another owner does not clear the hook";
        go("courseScreen");
        key.clearPreBack(screen);
        pressAfter(0ms);
        EXPECT_EQ(seen.size(), 5);
        // Set again just before its owner goes out of scope. The press after the block adds only
        // "stop", from 5 entries to 6.
        key.setPreBack(screen, [&] { seen.push_back("hook"); });
        go("courseScreen");
    }
    pressAfter(0ms);
    EXPECT_EQ(seen.size(), 6) << "a hook whose owner is gone never runs";
    EXPECT_EQ(seen.back(), "stop");
}

} // namespace
} // namespace oralnest
