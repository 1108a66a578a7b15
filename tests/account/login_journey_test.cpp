/*
 * Drives the whole app against its local server, from the login to the screens behind it. Accounts
 * are written directly into the server's store, then the pupil logs in through the real login
 * screen and the tests read both the local records and what is on screen. The long journey
 * downloads a unit, practises a lesson and synchronises, then restarts the app into a second test
 * that checks the same data folder. The remaining tests cover where a login leads, what a later
 * login may overwrite, an abandoned login, a refusal and the back area.
 */
#include "account/login_screen.h"
#include "platform/display/header.h"
#include "platform/display/text_input.h"
#include "platform/system/key_value_store.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "server/accounts.h"
#include "server/store.h"
#include "shell/controller_ui.h"
#include "shell/known_screens.h"
#include "shell/message.h"
#include "shell/popup_controller.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "shell/user_header.h"
#include "support/app/app_harness.h"
#include "support/app/app_steps.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "textbook/course_item.h"
#include "textbook/course_screen.h"
#include "textbook/home_screen.h"
#include "textbook/practice_screen.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

struct ServerPupil {
    qint64 id = 0;
    QString name;
    QString password = QStringLiteral("secret1");
};

/// The whole app from an empty data folder, a pupil whose account the server already holds, and the login.
class LoginJourney : public testing::Test {
protected:
    LoginJourney() {
        app_.waitUntilReady();
        // Made only if the app has not brought its own.
        if (!PopupManager::controller)
            PopupManager::controller = std::make_unique<PopupController>();
    }
    // The body runs before app_ is destroyed, so the popup controller goes while the app still
    // exists.
    ~LoginJourney() override { PopupManager::controller.reset(); }

    Ui& ui() { return app_.ui(); }
    template <class S>
    S* shown() const {
        // Null while another kind of screen is active, so callers wait for the screen before they
        // use the result.
        return dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
    }

    /// An account on the server, with the book, class and school that the school screens would have set.
    static ServerPupil makePupil(const QString& name, qint64 bookId = 0, int grade = 0, int classNo = 0,
                                 const QString& school = {}) {
        // Opens the server's own data folder, so the account is there for the next login without
        // any request.
        server::Store store(QDir(scratchDir().filePath("server")));
        server::Accounts accounts(store.database());
        ServerPupil pupil{.name = name};
        const auto made = accounts.registerPupil(name, pupil.password);
        // Thrown because a gtest ASSERT cannot be used in a function that returns a value.
        if (!made.value)
            throw std::runtime_error(made.refusal.toStdString());
        pupil.id = made.value->id;
        // Zero or empty arguments leave the account without that detail, which is how the tests
        // get pupils who still lack a book, class or school.
        if (bookId)
            accounts.setBook(pupil.id, bookId, 1, QStringLiteral("一年级下册"));
        if (grade)
            accounts.setClass(pupil.id, grade, classNo);
        if (!school.isEmpty())
            accounts.setSchool(pupil.id, 1, school, 1, 1, 1);
        return pupil;
    }

    void logIn(const ServerPupil& pupil) {
        if (app_.screen() != LoginScreen::NAME) {
            ScreenManager::gotoScreen(LoginScreen::NAME);
            // A failed ASSERT leaves only this helper; the calling test runs on and fails at its
            // own checks.
            ASSERT_TRUE(app_.waitForScreen(LoginScreen::NAME));
        }
        // Qualified because the member of the same name hides the free function.
        test::logIn(app_, pupil.name, pupil.password);
    }

    void tap(const display::Sprite& sprite) {
        ui().tap(sprite);
        ui().step(300ms);
    }

    std::vector<UnitItem*> units() { return shown<UnitScreen>()->items(); }

    App app_;
};

TEST_F(LoginJourney, APupilLogsInDownloadsAUnitPractisesSynchronisesAndFindsItAllAfterARestart) {
    const ServerPupil pupil = makePupil("pupil01", 33, 3, 2, QStringLiteral("实验小学"));
    ASSERT_EQ(app_.screen(), LoginScreen::NAME) << "a first start without a pupil";
    ui().screenshot("login-640x920");
    logIn(pupil);
    ASSERT_TRUE(app_.waitForScreen(UnitScreen::NAME)) << app_.screen().toStdString();

    EXPECT_EQ(StateManager::studentId, pupil.id);
    EXPECT_EQ(StateManager::bookId, 33);
    EXPECT_EQ(StateManager::bookName, "一年级下册");
    // Grade 3 and class 2, as makePupil set them on the server.
    EXPECT_EQ(KeyValueStore::named("GradeScreen").value("grade").toList(), (QVariantList{3, 2}));
    EXPECT_EQ(UnitInfoData::getUnitInfo(UnitInfoData::ID)->name, "一年级下册");
    EXPECT_EQ(SchoolData::getSchool()->name, "实验小学");
    EXPECT_EQ(StudentData::getStudent()->text("username"), "pupil01");

    // The first unit's download, its bar moving, then its own cover.
    ASSERT_EQ(units().size(), 2u);
    UnitItem* first = units()[0];
    ASSERT_FALSE(first->isDownload());
    tap(*first);
    // The first tap on a unit not yet downloaded starts the download and stays on the list. At
    // least two progress values show that the bar moved instead of jumping to the end.
    const std::vector<int> progress = downloadWatchingTheBar(ui(), [&] { return first->isDownload(); });
    EXPECT_GE(progress.size(), 2u) << testing::PrintToString(progress);
    EXPECT_EQ(app_.screen(), UnitScreen::NAME);
    ui().screenshot("journey-unit-list-640x920");

    // A lesson practised to its end, and its result.
    tap(*first);
    ASSERT_TRUE(app_.waitForScreen(CourseScreen::NAME));
    auto lessons = shown<CourseScreen>()->items();
    ASSERT_EQ(lessons.size(), 3u);
    EXPECT_EQ(lessons[0]->data().name, "I like dogs");
    tap(*lessons[0]);
    ASSERT_TRUE(app_.waitForScreen(PracticeScreen::NAME));
    practiseLesson(app_);
    // Given a full minute, as the result comes only after the lesson's last step.
    ASSERT_TRUE(app_.waitForScreen("resultScreen", 60s)) << app_.screen().toStdString();
    EXPECT_GT(StateManager::currentScore, 0);
    EXPECT_NE(ui().find(QStringLiteral("继续OralNest")), nullptr);
    ui().screenshot("journey-result-640x920");

    // The day in the footprint, and the synchronisation from its header.
    ScreenManager::gotoScreen(HomeScreen::NAME);
    ASSERT_TRUE(app_.waitForScreen(HomeScreen::NAME));
    // One entry for the one day practised.
    EXPECT_EQ(shown<HomeScreen>()->items().size(), 1u);
    EXPECT_NE(ui().findContaining("I like dogs"), nullptr);
    display::Button* sync = nullptr;
    // Several headers may exist at once; the first one that has a synchronisation button is used.
    for (auto* header : ui().all<display::Header>())
        if (!sync)
            sync = UserHeaderParts::syncButton(*header);
    ASSERT_NE(sync, nullptr);
    tap(*sync);
    ASSERT_TRUE(waitUntil([&] { return ui().find(QStringLiteral("数据同步成功！")) != nullptr; }))
        << ui().texts().join("|").toStdString();
    ui().tap(QStringLiteral("确定"));
    ui().step(300ms);

    // Runs the test below by name in a restarted app. It comes last, since that test relies on the
    // downloaded unit, the practised day and the synchronisation made here.
    EXPECT_TRUE(app_.restartInto("LoginJourney", "TheRestartedAppShowsTheUnitAndTheDayAgain"));
}

// The DISABLED_ prefix keeps it out of a normal run, where the data folder would be empty and its
// first check would fail.
TEST_F(LoginJourney, DISABLED_TheRestartedAppShowsTheUnitAndTheDayAgain) {
    ASSERT_EQ(app_.screen(), UnitScreen::NAME);
    ASSERT_TRUE(app_.waitForScreen(UnitScreen::NAME));
    ASSERT_EQ(units().size(), 2u);
    EXPECT_TRUE(units()[0]->isDownload());
    tap(*units()[0]);
    ASSERT_TRUE(app_.waitForScreen(CourseScreen::NAME)) << "no download is offered again";
    ScreenManager::gotoScreen(HomeScreen::NAME);
    ASSERT_TRUE(app_.waitForScreen(HomeScreen::NAME));
    EXPECT_EQ(shown<HomeScreen>()->items().size(), 1u);
    EXPECT_NE(ui().findContaining("I like dogs"), nullptr);
    // Above 0 only if the time of the synchronisation survived the restart.
    EXPECT_GT(StateManager::syncTime, 0);
}

TEST_F(LoginJourney, LeadsOnBySchoolClassAndBook) {
    struct Case {
        const char* name;
        qint64 book;
        int grade, classNo;
        const char* school;
        const char* next;
    };
    // A book leads straight to the units, even without a class. Without one, a known school or
    // class leads to the grade screen, and a pupil with neither starts at the school choice.
    const Case cases[] = {{"nobody01", 0, 0, 0, "", "SchoolMainScreen"},
                          {"school01", 0, 0, 0, "实验小学", "GradeScreen"},
                          {"class001", 0, 2, 1, "", "GradeScreen"},
                          {"booked01", 33, 0, 0, "实验小学", "UnitScreen"}};
    for (const Case& c : cases) {
        // School choice and the grade screen come with their own folder; without them there is nothing to
        // reach.
        if (!ScreenManager::navigator()->hasScreen(c.next))
            continue;
        // Each round logs in a new pupil; logIn first returns to the login screen from wherever
        // the round before ended.
        logIn(makePupil(c.name, c.book, c.grade, c.classNo, QString::fromUtf8(c.school)));
        EXPECT_TRUE(app_.waitForScreen(c.next)) << c.name << " " << app_.screen().toStdString();
    }
}

TEST_F(LoginJourney, AReplyWithoutABookKeepsTheBookStoredBeforeAndOnlyRenamesTheSchool) {
    const ServerPupil pupil = makePupil("pupil02", 33, 0, 0, QStringLiteral("实验小学"));
    logIn(pupil);
    ASSERT_TRUE(app_.waitForScreen(UnitScreen::NAME));
    {
        server::Store store(QDir(scratchDir().filePath("server")));
        server::Accounts accounts(store.database());
        // Takes the book away on the server only, so the second login's reply has none while the
        // app still holds 33.
        accounts.setBook(pupil.id, 0, 0, {});
        accounts.setSchool(pupil.id, 2, QStringLiteral("第二小学"), 1, 1, 1);
    }
    logIn(pupil);
    // Waits for the new name and not for a screen, because the name is what proves that the second
    // reply has been stored.
    ASSERT_TRUE(waitUntil([&] { return SchoolData::getSchool()->name == QStringLiteral("第二小学"); }));
    EXPECT_TRUE(app_.waitForScreen(UnitScreen::NAME));
    EXPECT_EQ(StateManager::bookId, 33);
    EXPECT_EQ(SchoolData::getSchool()->id, 1) << "the one school row, renamed";
}

TEST_F(LoginJourney, AFollowUpStillToComeWhenTheLoginIsLeftIsDropped) {
    const ServerPupil pupil = makePupil("pupil03", 33, 0, 0, QStringLiteral("实验小学"));
    logIn(pupil);
    // The id appears once the login reply is stored, which is the moment between the login and its
    // follow-up; leaving any earlier would test something else.
    ASSERT_TRUE(waitUntil([&] { return StateManager::studentId == pupil.id; }, 10s));
    ScreenManager::gotoScreen("SettingScreen", KnownScreens::SettingScreen);
    ASSERT_TRUE(app_.waitForScreen("SettingScreen"));
    // Long enough for a follow-up that was not dropped to pull the app to another screen.
    ui().step(3s);
    EXPECT_EQ(app_.screen(), "SettingScreen") << "the login's own values are stored, and the pupil stays";
    EXPECT_EQ(StudentData::getStudent()->text("username"), "pupil03");
}

TEST_F(LoginJourney, ARefusedLoginShowsTheServersTextAndStoresNothing) {
    logIn({.name = "nosuchpupil", .password = "wrong11"});
    ui().step(2s);
    EXPECT_EQ(app_.screen(), LoginScreen::NAME);
    EXPECT_FALSE(StudentData::hasStudent());
    // Some text is enough: the wording belongs to the server.
    EXPECT_FALSE(Message::shown().isEmpty());
}

TEST_F(LoginJourney, TheBackAreaOfALoginOpenedAtStartDoesNothingAndTheNoticeGivesTheNumber) {
    // The point is given in design units and scaled to the window. No screen precedes a login
    // opened at start, so the tap leads nowhere; the same tap on the password screen further down
    // goes back to the login.
    ui().tapAt(QPointF(85, 45) * UiManager::scale);
    ui().step(1s);
    EXPECT_EQ(app_.screen(), LoginScreen::NAME);
    ui().tap(QStringLiteral("找回密码"));
    ASSERT_TRUE(app_.waitForScreen("FindPasswordScreen"));
    EXPECT_NE(ui().findContaining(QStringLiteral("请致电 :")), nullptr)
        << ui().texts().join("|").toStdString();
    ui().screenshot("find-password-640x920");
    ui().tapAt(QPointF(85, 45) * UiManager::scale);
    EXPECT_TRUE(app_.waitForScreen(LoginScreen::NAME));
}

} // namespace
} // namespace oralnest::test
