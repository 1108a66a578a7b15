// The settings: every row of the list, the profile with the password change, joining a class, and the login
// with the new password.
#include "tour_run.h"

#include "account/class_screen.h"
#include "account/profile_screen.h"
#include "account/setting_screen.h"
#include "platform/display/text_input.h"
#include "platform/display/toggle_switch.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "school/grade_screen.h"
#include "school/school_screens.h"
#include "shell/popup_manager.h"
#include "support/app/app_steps.h"
#include "support/app/telephone_links.h"
#include "support/waiting.h"
#include "textbook/home_screen.h"
#include "textbook/unit_screen.h"

namespace oralnest::tour {

// Expects that one press of the back key leads to the settings, and ends on them again, where
// `profileAndPassword` takes over. Rows are addressed by their index from 0, so a row added or
// moved in the list shifts the numbers used here and in the other steps.
void Tour::settingsRows() {
    back();
    arrive(SettingScreen::NAME);
    auto& settings = shown<SettingScreen>();
    shoot("settings");
    const auto tapRow = [&](int index) {
        tap(*settings.list().row(index)->labelField());
        ui().step(700ms);
    };
    // Requires the settings again after the way back, so the next row is always tapped on the
    // list.
    const auto leaveTo = [&](const QString& screen, const QString& picture) {
        arrive(screen);
        ui().step(500ms);
        shoot(picture);
        back();
        arrive(SettingScreen::NAME);
    };
    // Only the way there and back is checked here; the footprint's contents are the matter of
    // `footprint`.
    tapRow(0);
    arrive(HomeScreen::NAME);
    back();
    arrive(SettingScreen::NAME);
    tapRow(2);
    leaveTo(school::GradeScreen::NAME, "settings-book");
    tapRow(3);
    leaveTo(school::SchoolMainScreen::NAME, "settings-school");

    // The switch is compared with its own earlier state, so the check holds whether icons start
    // shown or hidden. The second tap restores that state for the steps that follow.
    const bool showIcons = DataManager::getIsShowIcon();
    tap(*settings.scoreSwitch());
    need(DataManager::getIsShowIcon() != showIcons, "the score switch changes nothing");
    shoot("settings-score-switch");
    tap(*settings.scoreSwitch());
    need(DataManager::getIsShowIcon() == showIcons, "the score switch does not switch back");

    tapRow(6);
    need(ui().find(QStringLiteral("意见反馈")), "the feedback window does not open");
    shoot("settings-feedback");
    tap(QStringLiteral("取消"));

    {
        const test::TelephoneLinks telephone;
        tapRow(7);
        // The size is tested first, so `front()` is not reached when no link was opened. Two links
        // for one tap would fail as well.
        need(telephone.opened.size() == 1 && telephone.opened.front().scheme() == "tel",
             "the telephone row dials nothing");
    }
    tapRow(8);
    need(popupSays(QStringLiteral("清空缓存会清空所有已下载学习的内容,\n确定吗?")), "clearing asks nothing");
    shoot("settings-clear-question");
    // The question is refused, as the tour goes on with what this device holds.
    test::answerPopup(ui(), QStringLiteral("取消"));
    tapRow(9);
    // `tapRow` has already let 700 ms go by, time in which a change of screen would have begun.
    need(app().screen() == SettingScreen::NAME, "the version row leads away");
}

// Starts and ends on the settings. From here on the pupil's password is `NEW_PASSWORD`, which
// `logInAgain` counts on; a later step that logs in with `PASSWORD` would be refused.
void Tour::profileAndPassword() {
    auto& settings = shown<SettingScreen>();
    tap(*settings.list().row(1)->labelField());
    arrive(ProfileScreen::NAME);
    need(ui().find("用户名：" + PUPIL), "the profile does not name the pupil");
    shoot("profile");
    tap(QStringLiteral("修改密码"));
    // The list is tested before `back()` is called on it, and the kind before the three inputs are
    // used: the old password, then the new one twice.
    need(!PopupManager::popups().empty() && PopupManager::popups().back()->kind() == Popup::PASSWORD,
         "the password form does not open");
    Popup& form = *PopupManager::popups().back();
    fill(*form.input(0), PASSWORD);
    fill(*form.input(1), NEW_PASSWORD);
    fill(*form.input(2), NEW_PASSWORD);
    shoot("password-change");
    tap(*form.button(QStringLiteral("确定")));
    awaitReplies();
    need(popupSays(QStringLiteral("修改密码成功")), "the password was not changed");
    shoot("password-changed");
    test::answerPopup(ui(), QStringLiteral("确定"));
    back();
    arrive(SettingScreen::NAME);
}

// No back key is needed at the end: once the popup is confirmed, the app must return to the
// settings by itself. The class number has to be one that the server knows.
void Tour::joinClass() {
    tap(*shown<SettingScreen>().list().row(4)->labelField());
    arrive(ClassScreen::NAME);
    auto& screen = shown<ClassScreen>();
    shoot("join-class");
    fill(*screen.input(), QStringLiteral("310101"));
    tap(QStringLiteral("确定"));
    awaitReplies();
    need(popupSays(QStringLiteral("你已成功加入班级！")), "the class was not joined");
    shoot("class-joined");
    test::answerPopup(ui(), QStringLiteral("确定"));
    arrive(SettingScreen::NAME);
    // The class name may be unset, so it is tested before it is read; row 4 then has to show
    // exactly that name.
    need(StateManager::className &&
             shown<SettingScreen>().list().row(4)->labelField()->text() == *StateManager::className,
         "the settings do not show the class");
    shoot("settings-with-class");
}

void Tour::logInAgain() {
    // The app has no logout: the login screen is opened as start-up opens it, and the old password fails.
    ScreenManager::gotoScreen(QStringLiteral("loginScreen"));
    arrive(QStringLiteral("loginScreen"));
    test::logIn(app(), PUPIL, PASSWORD);
    awaitReplies();
    ui().step(300ms);
    shoot("login-refused");
    // A login that wrongly succeeded gets 3 more seconds to leave the login screen before the
    // check; testing at once could miss it.
    ui().step(3s);
    need(app().screen() == "loginScreen", "the old password still logs in");
    test::logIn(app(), PUPIL, NEW_PASSWORD);
    arrive(UnitScreen::NAME, 60s);
    ui().step(1s);
    shoot("logged-in-again");
}

} // namespace oralnest::tour
