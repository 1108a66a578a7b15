/*
 * Checks what a login stores and which screen follows, by dispatching gateway replies straight to
 * a LoginController. The app runs without a server and is parked on the settings screen, so the
 * controller built in each test is the one under observation. The usual course is a LOGIN_COMPLETE
 * reply, a pause for the follow-up request, and a GET_STUDENT_COMPLETE reply, after which the
 * stored rows and the current screen are compared. The first test needs none of this and checks
 * the grade rule alone.
 */
#include "account/login_controller.h"
#include "base/messager.h"
#include "platform/system/key_value_store.h"
#include "platform/system/settings.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "remote/service_event.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

// The entry is grade and class, where the grade counts the year of entry as 1: 2024 seen from 2026
// gives 2026 - 2024 + 1 = 3. A 0 for year or class means unknown and gives no entry.
TEST(LoginRules, StoresGradeAndClassOnlyWhenBothAreKnown) {
    struct Case {
        qint64 year, classNo;
        std::optional<QVariantList> entry;
    };
    const Case cases[] = {{2024, 3, QVariantList{3, 3}},
                          {2026, 1, QVariantList{1, 1}},
                          {0, 3, std::nullopt},
                          {2024, 0, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(gradeEntry(c.year, c.classNo, 2026), c.entry) << c.year << " " << c.classNo;
}

/// The controller on the whole app, with the gateway's replies given by the test: the paths that the local
/// server never takes.
class LoginControllerTest : public testing::Test {
protected:
    LoginControllerTest() {
        app_.waitUntilReady();
        // The app's own login screen would hear the replies too.
        ScreenManager::gotoScreen("SettingScreen", KnownScreens::SettingScreen);
        // EXPECT rather than ASSERT, because a constructor cannot return early from a fatal
        // assertion.
        EXPECT_TRUE(app_.waitForScreen("SettingScreen"));
        Settings::setServer(QUrl("http://127.0.0.1:9/"));
    }

    // A complete, accepted login for pupil 41; a bookId of 0 stands for a pupil without a book.
    static AmfValue loginReply(qint64 bookId, const QString& school, int classNo = 2) {
        return AmfObject{{"err_no", 0},
                         {"err_msg", ""},
                         {"results", AmfObject{{"id", 41},
                                               {"name", "pupil41"},
                                               {"updated", 1772000000},
                                               {"student", AmfObject{{"year", 2025},
                                                                     {"classNo", classNo},
                                                                     {"className", "二班"},
                                                                     {"bookId", bookId},
                                                                     {"nickname", "小明"},
                                                                     {"classId", 7},
                                                                     {"curriculumId", 1},
                                                                     {"schoolName", school},
                                                                     {"bookName", "一年级下册"}}}}}};
    }
    // Goes out over the same Messager the controller listens on, so no network is involved.
    static void reply(const EventType<ServiceEvent>& type, const AmfValue& data) {
        Messager::getInstance().dispatchEvent(type, ServiceEvent{type.name, data});
    }

    App app_{App::Options{.withServer = false}};
};

TEST_F(LoginControllerTest, ARefusedFollowUpGoesOnWithTheLoginsOwnValues) {
    LoginController controller;
    reply(ServiceEvent::LOGIN_COMPLETE, loginReply(33, "实验小学"));
    // Leaves time for the controller to get to its follow-up, so that the refusal below answers
    // it.
    wait(600ms);
    reply(ServiceEvent::GET_STUDENT_COMPLETE, AmfObject{{"err_no", 3}, {"err_msg", "busy"}});
    EXPECT_TRUE(app_.waitForScreen("UnitScreen")) << app_.screen().toStdString();
    EXPECT_EQ(StateManager::studentId, 41);
    EXPECT_EQ(StateManager::realname, "小明");
    EXPECT_EQ(StateManager::bookId, 33);
    // Year 2025 and class 2 of the login reply became grade 2, class 2, although the follow-up
    // brought nothing.
    EXPECT_EQ(KeyValueStore::named("GradeScreen").value("grade").toList(), (QVariantList{2, 2}));
    EXPECT_EQ(StudentData::getStudent()->text("className"), "二班");
}

TEST_F(LoginControllerTest, AFollowUpPendingWhenTheControllerEndsIsDropped) {
    auto controller = std::make_unique<LoginController>();
    reply(ServiceEvent::LOGIN_COMPLETE, loginReply(33, "实验小学"));
    // Disposed of before the pause, while the follow-up is still pending; the reply further down
    // then has no one to act on it.
    controller->dispose();
    wait(600ms);
    reply(ServiceEvent::GET_STUDENT_COMPLETE,
          AmfObject{{"err_no", 0}, {"results", AmfObject{{"nickname", "x"}}}});
    wait(1s);
    EXPECT_EQ(app_.screen(), "SettingScreen");
    // The late reply's nickname "x" must not replace the one from the login.
    EXPECT_EQ(StateManager::realname, "小明") << "the login itself is stored";
}

TEST_F(LoginControllerTest, AReplyWithoutABookKeepsTheStoredOneAndTheSchoolRowIsRenamedInPlace) {
    // Both rows have to exist before the login, since the test is about what the reply leaves
    // untouched in them.
    StudentData::addStudent(Student{.id = 41, .username = "pupil41", .bookId = 75});
    SchoolData::insetSchool(SchoolDataInfo{.id = 1, .name = "旧学校", .tempId = 9});
    LoginController controller;
    reply(ServiceEvent::LOGIN_COMPLETE, loginReply(0, "新学校"));
    EXPECT_EQ(StudentData::getStudent()->integer("bookId"), 75);
    EXPECT_EQ(StateManager::bookId, 75);
    const auto school = SchoolData::getSchool();
    ASSERT_TRUE(school);
    EXPECT_EQ(school->name, "新学校");
    EXPECT_EQ(school->tempId, 9) << "only the name changes";
    // The book's name is taken from the reply even though its id is 0.
    EXPECT_EQ(UnitInfoData::getUnitInfo(UnitInfoData::ID)->name, "一年级下册");
}

TEST_F(LoginControllerTest, ARefusalStoresNothing) {
    LoginController controller;
    reply(ServiceEvent::LOGIN_COMPLETE, AmfObject{{"err_no", 1}, {"err_msg", "密码错误"}});
    // Time in which a wrongly started follow-up or screen change would show.
    wait(1s);
    EXPECT_FALSE(StudentData::hasStudent());
    EXPECT_FALSE(KeyValueStore::named("GradeScreen").value("grade").isValid());
    EXPECT_EQ(app_.screen(), "SettingScreen");
}

} // namespace
} // namespace oralnest::test
