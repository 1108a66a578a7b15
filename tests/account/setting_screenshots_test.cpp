/*
 * Takes one pupil through registration, agreement, settings, profile, class and statement screens
 * and saves a picture at each stop, once per screen size. It is a single journey, so the order
 * matters: the class has to be joined before the settings list can be shown with it. Only the
 * pictures' dimensions are checked, not what they show.
 */
#include "account/class_screen.h"
#include "account/policy_page.h"
#include "account/register_journey.h"
#include "account/register_screen.h"
#include "account/setting_screen.h"
#include "shell/known_screens.h"
#include "support/ui/screen_sizes.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>

namespace oralnest::test {
namespace {

/// Every account screen as a pupil sees it, on a small and on a large phone.
class AccountScreenshots : public AccountJourney, public testing::WithParamInterface<QSize> {
protected:
    AccountScreenshots() : AccountJourney(GetParam()) { QCoreApplication::setApplicationVersion("1.0.7"); }

    void shoot(const QString& name) {
        // Gives popups and screen changes time to finish, so callers can shoot straight after a
        // tap.
        ui().step(1s);
        const QString path = ui().screenshot(
            QString("account-%1-%2x%3").arg(name).arg(GetParam().width()).arg(GetParam().height()));
        const QImage image(path);
        // An image that cannot be loaded has size 0 by 0, so a missing or broken file fails here
        // too.
        EXPECT_EQ(image.size(), GetParam()) << path.toStdString();
    }
    /// The browser draws in its own time, not on the app's clock.
    static void paintPage() {
        QElapsedTimer painting;
        painting.start();
        // The condition depends on nothing but elapsed real time, which makes this a fixed wait of
        // 1.5 seconds.
        EXPECT_TRUE(spinUntil([&] { return painting.elapsed() > 1500; }));
    }
    void go(const QString& id, const ScreenClass* screenClass = nullptr) {
        ScreenManager::gotoScreen(id, screenClass);
        ASSERT_TRUE(app_.waitForScreen(id));
    }
};

TEST_P(AccountScreenshots, EachScreen) {
    ASSERT_TRUE(tapInto("注册", "registerScreen"));
    auto* form = shown<RegisterScreen>();
    fill(*form->nameInput(), "pupil05");
    // The space makes the form refuse the password, so the picture includes the message line.
    // Nobody is registered by this tap, and pupil05 is still free for the real attempt below.
    fill(*form->passwordInput(), "my secret");
    ui().tap("注册");
    shoot("register");

    ui().tap(RegisterScreen::AGREEMENT);
    ASSERT_TRUE(app_.waitForScreen("policyScreen"));
    auto* page = shown<PolicyScreen>();
    EXPECT_TRUE(spinUntil([&] { return page->webView()->title() == "OralNest服务协议"; }));
    paintPage();
    shoot("policy");

    ui().tap(*ui().findByName("back"));
    ASSERT_TRUE(app_.waitForScreen("registerScreen"));
    form = shown<RegisterScreen>();
    fill(*form->nameInput(), "pupil05");
    fill(*form->passwordInput(), PUPIL_PASSWORD);
    ui().tap("注册");
    ASSERT_TRUE(waitUntil([] { return StateManager::studentId > 0; }, 10s));
    // Set directly to give the pictures a name, a book and a school. The school's seventeen
    // characters exceed the fifteen that its row shows, so the cut label is pictured as well.
    StateManager::realname = QStringLiteral("王小明");
    StateManager::bookName = QStringLiteral("英语三年级上册");
    SchoolInfo::schoolName = QStringLiteral("北京市东城区新华小学实验分校附属班");
    // Before the registration's own change to school choice, which belongs to another part of the app.

    go("SettingScreen", KnownScreens::SettingScreen);
    shoot("settings");

    go("profileScreen");
    shoot("profile");
    ui().tap("修改密码");
    shoot("password");
    answerPopup("取消");

    go("classScreen");
    auto* join = shown<ClassScreen>();
    // This number is refused, which puts the error line into the first class picture; 310101 then
    // succeeds and gives the second one its popup.
    fill(*join->input(), "999999");
    ui().tap("确定");
    awaitReplies();
    shoot("class");
    join->input()->setText({});
    fill(*join->input(), "310101");
    ui().tap("确定");
    awaitReplies();
    shoot("class-joined");
    answerPopup("确定");

    go("SettingScreen", KnownScreens::SettingScreen);
    shoot("settings-with-class");
    ui().tap(*shown<SettingScreen>()->list().row(8)->labelField());
    shoot("clean");
    // Cancelled, as the picture needs only the question and not the cleaning.
    answerPopup("取消");

    go("classStatementScreen");
    auto* statement = dynamic_cast<PolicyPage*>(ScreenManager::navigator()->activeScreen());
    ASSERT_TRUE(statement);
    // No fixed title is expected here. The wait ends when the title no longer contains the local
    // server's address.
    EXPECT_TRUE(spinUntil([&] { return !statement->webView()->title().contains("127.0.0.1"); }));
    paintPage();
    shoot("class-statement");
}

INSTANTIATE_TEST_SUITE_P(Phones, AccountScreenshots, screenSizes(), sizeName);

} // namespace
} // namespace oralnest::test
