/*
 * Goes through the settings list row by row and checks its labels, where each tap leads and what
 * it changes on disk. The texts come from StateManager and SchoolInfo, so the tests set those
 * first and then open the list; opening it again picks up new values. The same row can lead to
 * different screens, depending on whether a student id is set. The last two tests are two halves
 * of one check, with a restart of the app between them.
 */
#include "account/register_journey.h"
#include "account/setting_screen.h"
#include "platform/device/device.h"
#include "records/data_manager.h"
#include "shell/known_screens.h"
#include "shell/menu_bar.h"
#include "shell/ui_manager.h"
#include "support/app/telephone_links.h"
#include "support/environment.h"

#include <QRegularExpression>

namespace oralnest::test {
namespace {

class SettingJourney : public AccountJourney {
protected:
    // Tests keep the returned reference and call this again only to come back to the list, so they
    // rely on the screen object staying the same between visits. A missing screen throws, since
    // there would be nothing to refer to.
    SettingScreen& openSettings() {
        ScreenManager::gotoScreen("SettingScreen", KnownScreens::SettingScreen);
        EXPECT_TRUE(app_.waitForScreen("SettingScreen"));
        auto* settings = shown<SettingScreen>();
        if (!settings)
            throw std::runtime_error("the settings list did not open");
        return *settings;
    }
    /// Taps a row on its label and says where that led.
    QString tapRow(SettingScreen& settings, int index) {
        ui().tap(*settings.list().row(index)->labelField());
        // A second on the app's clock lets a screen change finish; a row that leads nowhere then
        // still reports SettingScreen.
        ui().step(1s);
        return app_.screen();
    }
};

TEST_F(SettingJourney, EachRowDoesItsJob) {
    // Has to exist before the telephone row is tapped, because the link opened by that row is
    // looked up in its list.
    const TelephoneLinks telephone;
    StateManager::className = std::nullopt;
    // Sixteen characters, one more than the row shows, so the label expected below ends in three
    // dots.
    SchoolInfo::schoolName = QStringLiteral("北京市东城区新华小学一二三四五六");
    SettingScreen& settings = openSettings();
    EXPECT_TRUE(KnownScreens::gradeScreenIsBack) << "the back key on school choice now goes back";
    EXPECT_TRUE(UiManager::menu()->showing());
    ASSERT_EQ(settings.list().numRows(), SettingScreen::ROWS);
    const QStringList labels{"学习足迹", "用户名",         "课本选择", "北京市东城区新华小学一二三四五...",
                             "加入班级", "得分按等级显示", "在线客服", "电话反馈",
                             "清空音频", "当前版本"};
    for (int i = 0; i < SettingScreen::ROWS; ++i)
        EXPECT_EQ(settings.list().row(i)->labelField()->text(), labels[i]) << i;
    EXPECT_EQ(settings.list().row(7)->guideField()->text(), Settings::current().servicePhone);
    EXPECT_EQ(settings.list().row(9)->guideField()->text(), Device::versionNumber());
    // The build's version shows even in a process that names none of its own.
    EXPECT_TRUE(
        QRegularExpression(R"(^\d+(\.\d+)+$)").match(settings.list().row(9)->guideField()->text()).hasMatch())
        << settings.list().row(9)->guideField()->text().toStdString();
    EXPECT_FALSE(settings.classButton());

    // Taps beside the label must not count as taps on the row. The single link found after the
    // later tap on row 7 confirms that its number field opened none here.
    ui().tap(*settings.list().row(0)->accessory());
    ui().tap(*settings.list().row(7)->guideField());
    ui().step(1s);
    EXPECT_EQ(app_.screen(), "SettingScreen") << "the accessories dispatch no row event";
    EXPECT_EQ(tapRow(settings, 0), "homeScreen");
    if (ui().find("今天不提示"))
        ui().tap("今天不提示"); // the footprint's own tip
    openSettings();
    EXPECT_EQ(tapRow(settings, 1), "loginScreen") << "nobody is logged in";
    openSettings();
    EXPECT_EQ(tapRow(settings, 4), "loginScreen");
    // Each of these two rows is tried only where the navigator knows its target screen.
    for (const auto& [row, target] : {std::pair{2, "GradeScreen"}, {3, "SchoolMainScreen"}}) {
        if (!ScreenManager::navigator()->hasScreen(target))
            continue;
        openSettings();
        EXPECT_EQ(tapRow(settings, row), target);
    }

    openSettings();
    // The setting starts as true. One tap on the switch turns both the switch and the stored value
    // off, and the later tap on the row's label must not turn it back.
    EXPECT_TRUE(DataManager::getIsShowIcon());
    ui().tap(*settings.scoreSwitch());
    ui().step(1s);
    EXPECT_FALSE(settings.scoreSwitch()->isSelected());
    EXPECT_FALSE(DataManager::getIsShowIcon()) << "stored at once";
    EXPECT_EQ(tapRow(settings, 5), "SettingScreen");
    EXPECT_FALSE(DataManager::getIsShowIcon()) << "the row itself does nothing";
    EXPECT_EQ(tapRow(settings, 9), "SettingScreen");

    EXPECT_EQ(tapRow(settings, 6), "SettingScreen");
    EXPECT_TRUE(ui().find("意见反馈")) << "the feedback window opens";
    ui().tap("取消");
    ui().step(1s);

    EXPECT_EQ(tapRow(settings, 7), "SettingScreen");
    ASSERT_EQ(telephone.opened.size(), 1);
    EXPECT_EQ(telephone.opened.front().scheme(), "tel");

    // Cleaning has three places to empty, so each gets one item first: a unit folder, an exercise
    // folder and a recording. All three must be gone after the confirmation.
    const QDir resource = DataManager::getResourceDir();
    const QDir practice = DataManager::getResourcePractice();
    ASSERT_TRUE(resource.mkpath("curriculum_1_book_1_unit_1"));
    ASSERT_TRUE(practice.mkpath("curriculum_1_book_1_exercise_unit_1"));
    const QString recording = writeFile(DataManager::getResourceRecord().filePath("1-1-1-1-1.wav"), "RIFF");
    EXPECT_EQ(tapRow(settings, 8), "SettingScreen");
    EXPECT_TRUE(popupSays("清空缓存会清空所有已下载学习的内容,\n确定吗?"));
    answerPopup("确定");
    ui().settle();
    EXPECT_FALSE(resource.exists("curriculum_1_book_1_unit_1"));
    EXPECT_FALSE(practice.exists("curriculum_1_book_1_exercise_unit_1"));
    EXPECT_FALSE(QFile::exists(recording));
}

TEST_F(SettingJourney, AClassNameBringsTheChangeButtonAndLoggedInRowsLeadOn) {
    // Setting the id is enough to count as logged in. Rows 1 and 4, which led to the login in the
    // test above, now open the profile and the class screen.
    StateManager::studentId = 42;
    StateManager::className = QStringLiteral("三年级(1)班");
    StateManager::bookName = QStringLiteral("三年级上册");
    SettingScreen& settings = openSettings();
    EXPECT_EQ(settings.list().row(2)->labelField()->text(), "三年级上册");
    EXPECT_EQ(settings.list().row(4)->labelField()->text(), "三年级(1)班");
    ASSERT_TRUE(settings.classButton());
    ui().tap(*settings.classButton());
    EXPECT_TRUE(app_.waitForScreen("classScreen"));
    openSettings();
    EXPECT_EQ(tapRow(settings, 4), "classScreen");
    openSettings();
    EXPECT_EQ(tapRow(settings, 1), "profileScreen");

    // Without a class name the next visit shows the invitation again and the change button is
    // gone.
    StateManager::className = std::nullopt;
    openSettings();
    EXPECT_EQ(settings.list().row(4)->labelField()->text(), "加入班级");
    EXPECT_FALSE(settings.classButton());
    EXPECT_EQ(settings.list().row(0), ui().findByName("0")) << "rows are pooled and kept";
}

TEST_F(SettingJourney, TheScoreSettingSurvivesARestart) {
    SettingScreen& settings = openSettings();
    ui().tap(*settings.scoreSwitch());
    ui().step(1s);
    ASSERT_FALSE(DataManager::getIsShowIcon());
    // Names the disabled test below without its prefix. That test reads the value stored here, so
    // the switch has to be off before the restart.
    EXPECT_TRUE(app_.restartInto("SettingJourney", "ScoreSettingAfterRestart"));
}

// The prefix makes googletest skip this in a normal run. It holds only after the half above has
// stored false; with a fresh data folder the setting starts as true.
TEST_F(SettingJourney, DISABLED_ScoreSettingAfterRestart) {
    SettingScreen& settings = openSettings();
    EXPECT_FALSE(DataManager::getIsShowIcon());
    EXPECT_FALSE(settings.scoreSwitch()->isSelected());
}

} // namespace
} // namespace oralnest::test
