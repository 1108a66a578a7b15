/*
 * Walks a new pupil from the login through the registration form: texts the form refuses, no
 * network, a taken name, a silent server and at last success. The checks read the form's message
 * line, StateManager and the stored student row, to show that failed attempts store nobody and a
 * good one fills both. Submitting only settles the screen, so a test that needs the server's
 * answer waits for it separately, by the pending calls or the student id. The agreement page and
 * the ways back to the login come last.
 */
#include "account/policy_page.h"
#include "account/register_journey.h"
#include "account/register_rules.h"
#include "account/register_screen.h"
#include "base/messager.h"
#include "records/student_data.h"
#include "shell/message.h"
#include "shell/ui_manager.h"

namespace oralnest::test {
namespace {

class RegisterJourney : public AccountJourney {
protected:
    RegisterScreen& openForm() {
        EXPECT_EQ(app_.screen(), "loginScreen") << "a new pupil meets the login first";
        EXPECT_TRUE(tapInto("注册", "registerScreen"));
        RegisterScreen* form = shown<RegisterScreen>();
        // The ASSERT macros need a void function and this one returns a reference, so a missing
        // form is reported by an exception, which googletest turns into a failed test.
        if (!form)
            throw std::runtime_error("the registration form did not open");
        return *form;
    }
    // Empties both fields first, so an attempt never builds on the texts of the one before. On
    // return only the form's immediate reaction can be checked; a reply may still be on its way.
    void submit(RegisterScreen& form, const QString& name, const QString& password) {
        form.nameInput()->setText({});
        form.passwordInput()->setText({});
        fill(*form.nameInput(), name);
        fill(*form.passwordInput(), password);
        ui().tap("注册");
        ui().settle();
    }
};

TEST_F(RegisterJourney, APupilRegistersPastTheRefusalsAndIsStored) {
    // Another pupil took one name already.
    ServiceManager::registerStudent("taken01", PUPIL_PASSWORD);
    // The name has to be taken on the server before the form tries it. This direct call leaves the
    // app on the login screen, where openForm() expects to start.
    awaitReplies();
    RegisterScreen& form = openForm();

    submit(form, "pupil01", "my secret");
    EXPECT_EQ(form.messageLine()->text(), RegisterRules::PASSWORD_SYMBOLS);
    // The form's own rules come before the network: a refused text sends nothing.
    EXPECT_EQ(ServiceManager::pendingCalls(), 0);
    submit(form, "pupil01", "my-secret");
    EXPECT_EQ(form.messageLine()->text(), "密码不能包含空格、连字符或中文字符！");
    // Six characters, so the name is long enough and it is the hyphen that gets refused.
    submit(form, "pu-il1", PUPIL_PASSWORD);
    EXPECT_EQ(form.messageLine()->text(), RegisterRules::NAME_SYMBOLS);

    goOffline();
    submit(form, "pupil01", PUPIL_PASSWORD);
    EXPECT_TRUE(popupSays("请打开网络连接！"));
    EXPECT_EQ(ServiceManager::pendingCalls(), 0);
    EXPECT_EQ(form.messageLine()->text(), RegisterRules::NAME_SYMBOLS) << "an offline tap leaves the line";
    answerPopup("确定");
    goOnline();

    submit(form, "taken01", PUPIL_PASSWORD);
    // The old refusal is cleared once the texts pass, before the answer is in. The server's
    // refusal then comes through Message and not in this line.
    EXPECT_TRUE(form.messageLine()->text().isEmpty());
    awaitReplies();
    EXPECT_TRUE(Message::shown().contains("该用户名已被注册，请换一个"));
    EXPECT_EQ(form.nameInput()->text(), "taken01") << "the form keeps its texts";
    EXPECT_FALSE(StudentData::hasStudent());

    {
        const SilentServer silent;
        Settings::setServer(silent.address());
        submit(form, "pupil01", PUPIL_PASSWORD);
        ui().step(20s);
        EXPECT_EQ(app_.screen(), "registerScreen");
        EXPECT_FALSE(StudentData::hasStudent());
        // The calls run out while the silent server still exists, and only then does the address
        // change back, so the next attempt reaches the real server.
        ASSERT_TRUE(waitUntil([] { return ServiceManager::pendingCalls() == 0; }, 200s));
        Settings::setServer(app_.serverAddress());
    }
    EXPECT_EQ(app_.screen(), "registerScreen") << "no answer changes nothing";

    submit(form, "pupil01", PUPIL_PASSWORD);
    ASSERT_TRUE(waitUntil([] { return StateManager::studentId > 0; }, 10s));
    EXPECT_EQ(StateManager::username, "pupil01");
    const auto row = StudentData::getStudent();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer("id"), StateManager::studentId);
    EXPECT_EQ(row->text("username"), "pupil01");
    EXPECT_GT(row->integer("createTime"), 0);
    // School choice is checked only where the navigator knows that screen; otherwise the test ends
    // with the stored row.
    if (ScreenManager::navigator()->hasScreen("SchoolMainScreen")) {
        EXPECT_TRUE(app_.waitForScreen("SchoolMainScreen")) << "school choice follows";
    }
}

// The row of pupil 77 is there before the registration. The new pupil takes over its id and user
// name, while real name, school, book and class stay as seeded.
TEST_F(RegisterJourney, AnotherPupilsRowKeepsItsOtherColumns) {
    Student before;
    before.id = 77;
    before.username = "older";
    before.realname = "李小红";
    before.schoolName = "东城区新华小学";
    before.bookId = 3;
    before.classNo = "2";
    StudentData::addStudent(before);
    RegisterScreen& form = openForm();
    submit(form, "pupil02", PUPIL_PASSWORD);
    // A positive id alone could be the seeded 77, so the wait also asks for a different one.
    ASSERT_TRUE(waitUntil([] { return StateManager::studentId > 0 && StateManager::studentId != 77; }, 10s));
    const auto row = StudentData::getStudent();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer("id"), StateManager::studentId);
    EXPECT_EQ(row->text("username"), "pupil02");
    EXPECT_EQ(row->text("realname"), "李小红");
    EXPECT_EQ(row->text("schoolName"), "东城区新华小学");
    EXPECT_EQ(row->integer("bookId"), 3);
    EXPECT_EQ(row->text("classNo"), "2");
}

TEST_F(RegisterJourney, TheAgreementOpensInTheWebViewAndLeadsBack) {
    RegisterScreen& form = openForm();
    goOffline();
    ui().tap(RegisterScreen::AGREEMENT);
    ui().settle();
    EXPECT_TRUE(popupSays("请打开网络连接！"));
    EXPECT_EQ(app_.screen(), "registerScreen");
    answerPopup("确定");
    goOnline();
    Q_UNUSED(form)

    ui().tap(RegisterScreen::AGREEMENT);
    ASSERT_TRUE(app_.waitForScreen("policyScreen"));
    auto* page = shown<PolicyScreen>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(ui().find(PolicyScreen::TITLE));
    display::WebView* web = page->webView();
    ASSERT_TRUE(web);
    EXPECT_TRUE(spinUntil([&] { return web->isStarted(); }));
    EXPECT_EQ(web->url(), Settings::current().agreementPage);
    // The title comes from the loaded page, so it proves that the page arrived and not just that
    // the address was set.
    EXPECT_TRUE(spinUntil([&] { return web->title() == "OralNest服务协议"; })) << web->title().toStdString();

    ui().tap(*ui().findByName("back"));
    ASSERT_TRUE(app_.waitForScreen("registerScreen"));
    // The detour must not change where the form itself leads back to: still the login, not the
    // agreement.
    EXPECT_EQ(ScreenManager::PAGE_UP, "loginScreen");

    // The hardware back key leaves the page too, and the browser goes with it.
    ui().tap(RegisterScreen::AGREEMENT);
    ASSERT_TRUE(app_.waitForScreen("policyScreen"));
    // A weak handle does not keep the view alive and turns null when it is destroyed, which is
    // what the check after the back key looks for.
    const Weak<display::WebView> browser = shown<PolicyScreen>()->webView();
    ASSERT_TRUE(browser);
    ui().pressKey(Qt::Key_Back);
    ASSERT_TRUE(app_.waitForScreen("registerScreen"));
    EXPECT_FALSE(browser);

    // The form's own back area leads to the login.
    ui().tapAt({40 * UiManager::scale, 45 * UiManager::scale});
    EXPECT_TRUE(app_.waitForScreen("loginScreen"));
}

} // namespace
} // namespace oralnest::test
