/*
 * Drives a registered pupil through the profile and class screens and compares the screen texts,
 * the global StateManager and the stored student row after each step. SetUp registers pupil03
 * through the real form and moves on to the settings list, so each test starts there with a
 * positive student id. Server answers arrive later than the tap that asks for them, so the tests
 * wait for a popup, a screen or an empty call queue before they read results. A test that swaps in
 * a silent server also puts the real address back.
 */
#include "account/class_screen.h"
#include "account/profile_screen.h"
#include "account/register_journey.h"
#include "account/register_screen.h"
#include "account/setting_screen.h"
#include "base/messager.h"
#include "records/student_data.h"
#include "shell/known_screens.h"
#include "shell/loading_window.h"
#include "shell/message.h"

namespace oralnest::test {
namespace {

/// A pupil registered by the form, then on the settings list.
class ProfileJourney : public AccountJourney {
protected:
    void SetUp() override {
        ASSERT_TRUE(tapInto("注册", "registerScreen"));
        auto* form = shown<RegisterScreen>();
        ASSERT_TRUE(form);
        fill(*form->nameInput(), "pupil03");
        fill(*form->passwordInput(), PUPIL_PASSWORD);
        ui().tap("注册");
        // The id turns positive when the registration has been answered, which makes it the signal
        // that the pupil exists and the settings list can be opened as a logged-in one.
        ASSERT_TRUE(waitUntil([] { return StateManager::studentId > 0; }, 10s));
        ScreenManager::gotoScreen("SettingScreen", KnownScreens::SettingScreen);
        ASSERT_TRUE(app_.waitForScreen("SettingScreen"));
    }
    void openProfile() {
        auto* settings = shown<SettingScreen>();
        ASSERT_TRUE(settings);
        // Row 1 leads to the profile only with a pupil logged in; without one it leads to the
        // login. The registration in SetUp provides that.
        ui().tap(*settings->list().row(1)->labelField());
        ASSERT_TRUE(app_.waitForScreen("profileScreen"));
    }
    void tapBack() { ui().tap(*ui().findByName("back")); }
};

TEST_F(ProfileJourney, ShowsThePupilAndChangesThePassword) {
    openProfile();
    EXPECT_TRUE(ui().find("用户名：pupil03"));
    EXPECT_TRUE(ui().find("真实姓名："));

    ui().tap("修改密码");
    ui().settle();
    ASSERT_EQ(PopupManager::popups().size(), 1u);
    answerPopup("取消");
    EXPECT_FALSE(PopupManager::isShowing());

    ui().tap("修改密码");
    ui().settle();
    // This pointer is used across the refused attempt: a wrong old password leaves the same form
    // open, with the refusal in its message.
    Popup* form = PopupManager::popups().back();
    ASSERT_EQ(form->kind(), Popup::PASSWORD);
    fill(*form->input(0), "wrong_1");
    fill(*form->input(1), "better_2");
    fill(*form->input(2), "better_2");
    ui().tap(*form->button("确定"));
    awaitReplies();
    EXPECT_EQ(form->validateMsg(), "重置失败，请输入正确的密码");

    // Only the old password is typed again. The two fields for the new one still hold better_2
    // from the refused attempt.
    form->input(0)->setText({});
    fill(*form->input(0), PUPIL_PASSWORD);
    ui().tap(*form->button("确定"));
    awaitReplies();
    EXPECT_TRUE(popupSays("修改密码成功"));
    answerPopup("确定");

    // The new password is the one that logs in now.
    std::optional<AmfValue> reply;
    // Registered before the call so that the answer cannot arrive unheard.
    Messager::getInstance().addEventListenerOnce(ServiceEvent::LOGIN_COMPLETE, Owner::app(),
                                                 [&](const ServiceEvent& event) { reply = event.data; });
    ServiceManager::login("pupil03", "better_2");
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }, 10s));
    EXPECT_EQ((*reply)["err_no"].toInt(-1), 0);
}

TEST_F(ProfileJourney, LeavingSendsTheRealNameAndStoresWhatTheServerReturns) {
    // The outer spaces tell the two sources apart: the name sent has them, the name returned does
    // not. Finding the short form in both places proves that the reply was stored, not the text
    // that went out.
    StateManager::realname = QStringLiteral("  王小明 ");
    openProfile();
    EXPECT_TRUE(ui().find("真实姓名：  王小明 "));
    tapBack();
    ASSERT_TRUE(app_.waitForScreen("SettingScreen"));
    EXPECT_FALSE(LoadingWindow::instance().isShown());
    EXPECT_EQ(StateManager::realname, "王小明") << "the server's trimmed name replaces the one sent";
    EXPECT_EQ(StudentData::getStudent()->text("realname"), "王小明");
}

TEST_F(ProfileJourney, ARefusedNameStoresNothingAndStillLeaves) {
    // A name of blanks only is refused, so the three spaces stay in StateManager and the stored
    // row keeps its empty name.
    StateManager::realname = QStringLiteral("   ");
    openProfile();
    tapBack();
    ASSERT_TRUE(app_.waitForScreen("SettingScreen"));
    EXPECT_EQ(StateManager::realname, "   ");
    EXPECT_EQ(StudentData::getStudent()->text("realname"), "");
    EXPECT_FALSE(LoadingWindow::instance().isShown());
}

TEST_F(ProfileJourney, NamesFromTheServerShowAsText) {
    // Shown as rich text, the label would lose its tags and turn the entity into a bare ampersand.
    StateManager::realname = QStringLiteral("<b>小</b>&amp;");
    openProfile();
    EXPECT_TRUE(ui().find("真实姓名：<b>小</b>&amp;"));
}

TEST_F(ProfileJourney, WithoutAnAnswerItLeavesAfterTenSecondsWithTheToast) {
    // The profile opens while the real server still answers; only the save on leaving meets the
    // silent one.
    openProfile();
    const SilentServer silent;
    Settings::setServer(silent.address());
    tapBack();
    // Nine seconds stay short of the limit, and 1.5 more make 10.5, just past it. The first check
    // proves that the screen still waits, the second that it gives up.
    ui().step(9s);
    EXPECT_EQ(app_.screen(), "profileScreen");
    ui().step(1500ms);
    EXPECT_TRUE(app_.waitForScreen("SettingScreen"));
    EXPECT_TRUE(Message::shown().contains("服务器没有响应"));
    EXPECT_EQ(StudentData::getStudent()->text("realname"), "") << "nothing stored";
    Settings::setServer(app_.serverAddress());
    // The unanswered call can outlast the screen that made it, so the test waits for the count to
    // reach zero before it ends.
    ASSERT_TRUE(waitUntil([] { return ServiceManager::pendingCalls() == 0; }, 200s));
}

TEST_F(ProfileJourney, APupilJoinsAClassAndTheSettingsListShowsIt) {
    auto* settings = shown<SettingScreen>();
    ui().tap(*settings->list().row(4)->labelField());
    ASSERT_TRUE(app_.waitForScreen("classScreen"));
    auto* screen = shown<ClassScreen>();
    ASSERT_TRUE(screen);

    // Offline the tap is stopped at once and no call is made. The typed 310101 is left in the
    // field, and the silent-server block below taps again without retyping it.
    goOffline();
    fill(*screen->input(), "310101");
    ui().tap("确定");
    ui().settle();
    EXPECT_TRUE(popupSays("请打开网络连接！"));
    EXPECT_EQ(ServiceManager::pendingCalls(), 0);
    answerPopup("确定");
    goOnline();

    {
        const SilentServer silent;
        Settings::setServer(silent.address());
        ui().tap("确定");
        ui().step(20s);
        EXPECT_EQ(app_.screen(), "classScreen");
        // Silence is not a refusal: after 20 seconds the screen is still open and its message line
        // still empty.
        EXPECT_TRUE(screen->messageLine()->text().isEmpty());
        Settings::setServer(app_.serverAddress());
        ASSERT_TRUE(waitUntil([] { return ServiceManager::pendingCalls() == 0; }, 200s));
    }

    screen->input()->setText({});
    fill(*screen->input(), "999999");
    ui().tap("确定");
    awaitReplies();
    EXPECT_EQ(screen->messageLine()->text(), "加入失败，请输入正确的班级号");
    EXPECT_FALSE(StateManager::className);

    screen->input()->setText({});
    // The fraction is cut, so 310101.9 joins class 310101, as the id checked below shows.
    fill(*screen->input(), "310101.9");
    ui().tap("确定");
    awaitReplies();
    EXPECT_TRUE(popupSays("你已成功加入班级！"));
    EXPECT_EQ(StateManager::className, "三年级(1)班");
    EXPECT_EQ(StateManager::classId, 310101);
    EXPECT_EQ(StudentData::getStudent()->text("className"), "三年级(1)班");
    EXPECT_EQ(screen->messageLine()->text(), "加入失败，请输入正确的班级号") << "a success leaves the line";
    answerPopup("确定");
    ASSERT_TRUE(app_.waitForScreen("SettingScreen"));
    settings = shown<SettingScreen>();
    EXPECT_EQ(settings->list().row(4)->labelField()->text(), "三年级(1)班");
    EXPECT_TRUE(settings->classButton());

    // A second join on a second visit: one popup for it, and the new class.
    ui().tap(*settings->classButton());
    ASSERT_TRUE(app_.waitForScreen("classScreen"));
    screen = shown<ClassScreen>();
    fill(*screen->input(), "310102");
    ui().tap("确定");
    awaitReplies();
    // A second popup would mean that something left over from the first visit had also handled
    // this reply.
    EXPECT_EQ(PopupManager::popups().size(), 1u);
    EXPECT_EQ(StateManager::className, "三年级(2)班");
    answerPopup("确定");
    ASSERT_TRUE(app_.waitForScreen("SettingScreen"));

    ui().tap(*shown<SettingScreen>()->classButton());
    ASSERT_TRUE(app_.waitForScreen("classScreen"));
    ui().tap("没有班级号");
    EXPECT_TRUE(app_.waitForScreen("SettingScreen"));
}

} // namespace
} // namespace oralnest::test
