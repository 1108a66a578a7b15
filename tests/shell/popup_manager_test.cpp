/*
 * Drives the app's popups by tapping their buttons and checks what follows: the callback that
 * runs, the screen that opens, the stored data that goes and whether the popup layer still shows.
 * Most popups are opened by a static PopupManager call, found again through its list of open
 * popups and closed by a tap on a label. Callbacks and a recording controller write into one
 * shared list of calls, so a test can compare what ran and in which order. PopupManager and
 * ScreenManager keep static state, which the fixture resets around each test.
 */
#include "platform/system/key_value_store.h"
#include "popup_support.h"
#include "records/data_manager.h"
#include "shell/menu_bar.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "support/environment.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

// Gives each test a fresh stage and an empty call log. The hooks set on PopupManager refer to this
// object, so they must not outlive it.
class PopupManagerTest : public testing::Test {
protected:
    void SetUp() override {
        ScreenManager::PAGE_CUR.reset();
        PopupManager::allowNextPaty = [this] { calls.push_back("next"); };
    }
    // Runs before the members are destroyed. The allowNextPaty callback captures this and a
    // RecordingControl refers to calls, so both have to go while the fixture is still whole.
    void TearDown() override {
        PopupManager::allowNextPaty = {};
        PopupManager::controller.reset();
    }

    // Keeps the bare pointer until the popup calls back, so pass string literals, which live as
    // long as the program.
    PopupManager::Callback note(const char* what) {
        return [this, what] { calls.push_back(what); };
    }
    // Throws unless exactly one popup is open, so a wrong count fails the test with a message
    // instead of reaching into an empty list. The reference is good just as long as that popup
    // stays open.
    Popup& only() {
        const auto popups = PopupManager::popups();
        if (popups.size() != 1)
            throw std::runtime_error("expected one popup, found " + std::to_string(popups.size()));
        return *popups.front();
    }

    test::PopupStage stage;
    std::vector<std::string> calls;
};

struct MessageCase {
    const char* name;
    void (*show)();
    QString text;
    // The screen expected in PAGE_CUR after the tap on OK; empty when the message opens none.
    std::optional<QString> opens;
};

TEST_F(PopupManagerTest, MessagesShowTheirTextAndCloseOnOk) {
    const QString tips =
        "录音小助手：\n\n1.请在较安静的环境录音;\n2.对着手机/平板电脑的麦克风15-20厘米录音;\n"
        "3.每个单词读清楚，不要吞音或大吼;\n4.每句话只读一次，读后安静等待评分。";
    const std::vector<MessageCase> cases{
        {"timeout", PopupManager::showSynchronizeOutTimePopup, "同步超时，请确认网络畅通再试。", {}},
        {"synced", PopupManager::showSynchronizeSuccessPopup, "数据同步成功！", {}},
        {"sync failed", PopupManager::showSynchronizeFailurePopup, "数据同步失败！", {}},
        {"class", PopupManager::showClassSuccessPopup, "你已成功加入班级！", "SettingScreen"},
        {"password", PopupManager::showPasswordSuccessPopup, "修改密码成功", {}},
        {"download", PopupManager::showDowloadFailurePopup, "网络超时，请重新下载！", {}},
        {"network", PopupManager::netWorkPopup, "请打开网络连接！", {}},
        {"space", PopupManager::showSpacePopup, "存储空间不足，请先清理空间！", {}},
        {"microphone", PopupManager::showMicrophonePopup, "麦克风不可用，请开启麦克风权限！", {}},
        {"tips", PopupManager::showRecordTipPopup, tips, {}},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The class message leaves SettingScreen in PAGE_CUR, which would fail the cases after it
        // without this reset.
        ScreenManager::PAGE_CUR.reset();
        // Made visible by hand so that the check after the tap proves that closing the popup hides
        // the tip layer.
        PopupManager::tipLayer()->setVisible(true);
        c.show();
        ASSERT_TRUE(PopupManager::isShowing());
        // The shown text doubles as the status that records which message is open.
        EXPECT_EQ(PopOKStatus::OKBUTTON_STATUS, c.text);
        EXPECT_NE(stage.ui.find(c.text), nullptr);
        ASSERT_EQ(only().buttons().size(), 1u);
        stage.tapButton(only(), "确定");
        EXPECT_TRUE(PopupManager::popups().empty());
        EXPECT_FALSE(PopupManager::isShowing());
        EXPECT_FALSE(PopupManager::tipLayer()->visible());
        EXPECT_EQ(ScreenManager::PAGE_CUR, c.opens);
    }
}

// One question popup with its two button labels and the calls expected after each. The show
// function takes two callbacks, even where the popup accepts fewer; the wrapper then drops the
// rest.
struct QuestionCase {
    const char* name;
    std::function<void(PopupManager::Callback, PopupManager::Callback)> show;
    QString text;
    QString first;
    QString second;
    std::vector<std::string> afterFirst;
    // Empty where the second button merely closes the popup. The finished case expects "next",
    // which comes from the fixture's allowNextPaty and not from a callback passed in.
    std::vector<std::string> afterSecond;
};

TEST_F(PopupManagerTest, QuestionsRunTheCallbackOfTheTappedButtonAfterClosing) {
    using C = PopupManager::Callback;
    const std::vector<QuestionCase> cases{
        {"leave", PopupManager::showUnitPatyPopup, "退出练习并保存成绩吗？", "退出", "取消", {"a"}, {"b"}},
        {"redo",
         [](C a, C b) { PopupManager::showRedoPopup(a, b); },
         "您确定重做此单元吗？",
         "重做",
         "取消",
         {"a"},
         {"b"}},
        {"finished",
         [](C a, C) { PopupManager::returnUnitPatyPopup(a); },
         "本单元全部完成，点击确定返回到目录",
         "确定",
         "取消",
         {"a"},
         {"next"}},
        {"profile",
         [](C a, C b) { PopupManager::showProfileTips(a, b); },
         "报告中听和说的次数是按照整篇课文统计的，只有每个句子都读一遍，才可以哦！",
         "今天不提示",
         "不再提示",
         {"a"},
         {"b"}},
        {"class",
         [](C a, C) { PopupManager::chooseClassPopup(a, "三年级二班"); },
         "您选择的班级是:三年级二班",
         "确定",
         "取消",
         {"a"},
         {}},
        {"real name",
         [](C a, C) { PopupManager::setRealNamePopup(a, "王小明"); },
         "您的真实姓名是:王小明(无法修改)",
         "确定",
         "取消",
         {"a"},
         {}},
        {"login",
         [](C, C) { PopupManager::showLoginPopup(); },
         "您尚未登录，请先登录。",
         "登录",
         "取消",
         {},
         {}},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens the question afresh for each button, since a tap closes it. The log is cleared
        // first, so the answer to one button cannot count for the other.
        for (bool first : {true, false}) {
            calls.clear();
            // Each callback sees its popup already closed.
            c.show([this] { calls.push_back(PopupManager::popups().empty() ? "a" : "a while open"); },
                   [this] { calls.push_back(PopupManager::popups().empty() ? "b" : "b while open"); });
            ASSERT_NE(stage.ui.find(c.text), nullptr);
            EXPECT_NE(only().button(c.first), nullptr);
            stage.tapButton(only(), first ? c.first : c.second);
            EXPECT_EQ(calls, first ? c.afterFirst : c.afterSecond);
            EXPECT_FALSE(PopupManager::isShowing());
        }
    }
    // The login case comes last and its cancel runs after its login, so this also shows that
    // cancelling leaves PAGE_CUR as it was.
    EXPECT_EQ(ScreenManager::PAGE_CUR, "loginScreen");
}

TEST_F(PopupManagerTest, LoggingInHidesTheBottomMenuAndOpensTheLoginScreen) {
    UiManager::showMenu();
    // Lets the menu finish fading in, so the later check sees a hide that starts from a fully
    // shown bar.
    stage.ui.step(600ms);
    ASSERT_TRUE(UiManager::menu()->showing());
    PopupManager::showLoginPopup();
    stage.tapButton(only(), "登录");
    // The menu stays visible while it fades out, so the time has to pass before it counts as
    // hidden.
    stage.ui.step(600ms);
    EXPECT_FALSE(UiManager::menu()->visible());
    EXPECT_EQ(ScreenManager::PAGE_CUR, "loginScreen");
}

TEST_F(PopupManagerTest, CallbacksThatAreNotGivenAreSkipped) {
    for (const char* label : {"重做", "取消"}) {
        // Called without callbacks: either button must still close the popup, with nothing to run.
        PopupManager::showRedoPopup();
        stage.tapButton(only(), label);
        EXPECT_TRUE(PopupManager::popups().empty());
    }
}

// The limit applies to the name alone, not to the sentence around it. The first school has nine
// characters, so eight stay and "..." follows; the second has exactly eight and is shown whole. An
// empty name leaves just the lead-in.
TEST_F(PopupManagerTest, NamesLongerThanEightCharactersAreCut) {
    const std::vector<std::pair<QString, QString>> cases{
        {"", "您选择的学校是:"},
        {"北京市第一实验小学", "您选择的学校是:北京市第一实验小..."},
        {"北京市第一实验小", "您选择的学校是:北京市第一实验小"},
    };
    for (const auto& [name, shown] : cases) {
        PopupManager::chooseSchoolPopup({}, name);
        EXPECT_EQ(only().message(), shown);
        stage.tapButton(only(), "重新选择");
    }
}

TEST_F(PopupManagerTest, ChoosingASchoolClearsTheStoredGradeAfterTheCallback) {
    KeyValueStore& grades = KeyValueStore::named("GradeScreen");
    grades.setValue("grade", QVariantList{3, 2});
    PopupManager::chooseSchoolPopup(note("chosen"), "实验小学");
    stage.tapButton(only(), "重新选择");
    // Choosing again keeps the stored grade and does not run the callback.
    EXPECT_TRUE(grades.value("grade").isValid());
    EXPECT_TRUE(calls.empty());

    PopupManager::chooseSchoolPopup(
        [&] { calls.push_back(grades.value("grade").isValid() ? "kept" : "gone"); }, "实验小学");
    stage.tapButton(only(), "确定");
    EXPECT_THAT(calls, ElementsAre("kept"));
    EXPECT_FALSE(grades.value("grade").isValid());
}

TEST_F(PopupManagerTest, NothingBeneathAnOpenPopupTakesATap) {
    PopupManager::netWorkPopup();
    stage.ui.tapAt({20, 20});
    // The second point lies 20 above the bottom edge in the middle of the window, so the popup's
    // cover has to reach down there as well as into the top left corner.
    stage.ui.tapAt({stage.ui.stage().stageWidth() / 2.0, stage.ui.stage().stageHeight() - 20.0});
    EXPECT_EQ(stage.screenTaps, 0);
    EXPECT_EQ(PopupManager::popups().size(), 1u);

    stage.tapButton(only(), "确定");
    stage.ui.tapAt({20, 20});
    // The same point that was blocked before now counts, which proves that the cover goes away
    // with the popup.
    EXPECT_EQ(stage.screenTaps, 1);
}

TEST_F(PopupManagerTest, ANewerPopupLiesOnTopAndClosingOneHidesTheLayerWithBoth) {
    PopupManager::showSpacePopup();
    PopupManager::showRedoPopup(note("redo"));
    ASSERT_EQ(PopupManager::popups().size(), 2u);
    EXPECT_EQ(stage.top()->message(), "您确定重做此单元吗？");

    stage.tapButton(*stage.top(), "重做");
    EXPECT_THAT(calls, ElementsAre("redo"));
    // The layer is hidden even though the older popup is still in the list. So isShowing tells
    // whether the layer shows, not whether popups() is empty.
    EXPECT_FALSE(PopupManager::isShowing());
    ASSERT_EQ(PopupManager::popups().size(), 1u);

    // Showing another popup makes the whole layer visible again, and the older one reappears
    // beneath the new one.
    PopupManager::showMicrophonePopup();
    EXPECT_TRUE(PopupManager::isShowing());
    EXPECT_THAT(stage.ui.texts(), testing::IsSupersetOf({QString("存储空间不足，请先清理空间！"),
                                                         QString("麦克风不可用，请开启麦克风权限！")}));
    EXPECT_EQ(stage.top()->message(), "麦克风不可用，请开启麦克风权限！");
}

TEST_F(PopupManagerTest, TheSpinnerTurnsUntilItIsHidden) {
    PopupManager::showSpacePopup();
    PopupManager::showLoadingPopup();
    Popup* spinner = stage.top();
    ASSERT_EQ(spinner->kind(), Popup::SPINNER);
    EXPECT_TRUE(spinner->buttons().empty());
    EXPECT_NE(stage.ui.find("同步需要一会儿，请耐心等待"), nullptr);
    stage.ui.step(100ms);
    // The rotation after 100 ms is -30 degrees, so the spinner turns by a negative angle.
    EXPECT_DOUBLE_EQ(spinner->spinner()->rotation(), -30);

    // A weak reference, because the spinner pointer must not be used after the hide. It reads as
    // false once the popup has been destroyed, not merely taken out of view.
    Weak<Popup> gone(spinner);
    PopupManager::hideLoadingPopup();
    stage.ui.settle();
    EXPECT_FALSE(gone);
    EXPECT_FALSE(PopupManager::isShowing());
    ASSERT_EQ(PopupManager::popups().size(), 1u);
    EXPECT_EQ(stage.top()->message(), "存储空间不足，请先清理空间！");

    // With no spinner open, the call must leave the other popup alone rather than remove whichever
    // lies on top.
    PopupManager::hideLoadingPopup();
    EXPECT_EQ(PopupManager::popups().size(), 1u);
    EXPECT_FALSE(PopupManager::isShowing());
}

TEST_F(PopupManagerTest, TheCleanUpEmptiesTheThreeContentFolders) {
    const QDir store = DataManager::storeDir();
    test::writeFile(store.filePath("resource/curriculum_1_book_2_unit_3/map.xml"), "<map/>");
    test::writeFile(store.filePath("resource/left-over.zip"), "zip");
    // What a clean-up cut short by the end of the app had moved aside.
    test::writeFile(store.filePath("resource/.removing-curriculum_1_book_2_unit_5/map.xml"), "<map/>");
    test::writeFile(store.filePath("record/1.wav"), "wav");
    test::writeFile(store.filePath("practice/curriculum_1_book_2_exercise_unit_4/a/b.xml"), "<b/>");
    test::writeFile(store.filePath("data107.db.keep"), "stays");
    // A link is removed as a link: what it points to stays.
    test::writeFile(store.filePath("outside/kept.txt"), "kept");
    ASSERT_TRUE(QFile::link(store.filePath("outside"), store.filePath("resource/link")));

    PopupManager::showCleanPopup();
    EXPECT_EQ(only().message(), "清空缓存会清空所有已下载学习的内容,\n确定吗?");
    // Cancelling must delete nothing; the recording is still there for the clean-up that follows.
    stage.tapButton(only(), "取消");
    EXPECT_TRUE(QFile::exists(store.filePath("record/1.wav")));

    PopupManager::showCleanPopup();
    stage.tapButton(only(), "确定");
    for (const char* folder : {"resource", "record", "practice"}) {
        SCOPED_TRACE(folder);
        const QDir dir(store.filePath(folder));
        // The folders themselves stay and just their contents go.
        EXPECT_TRUE(dir.exists());
        // QDir::Hidden is needed here: without it the folder whose name starts with a dot would be
        // passed over, and the check could succeed while it was still there.
        EXPECT_TRUE(dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
    EXPECT_TRUE(QFile::exists(store.filePath("data107.db.keep")));
    EXPECT_TRUE(QFile::exists(store.filePath("outside/kept.txt")));
    EXPECT_FALSE(PopupManager::isShowing());

    // With nothing left, it deletes nothing and still closes.
    PopupManager::showCleanPopup();
    stage.tapButton(only(), "确定");
    EXPECT_TRUE(PopupManager::popups().empty());
}

// The question gives way to a progress popup that is stored in the holder passed in. The start
// callback receives the value handed over with it, here 42, and cancelling runs the stop callback
// and empties the holder.
TEST_F(PopupManagerTest, AWorkbookDownloadKeepsItsProgressPopupInTheCommand) {
    PopupHolder command;
    std::vector<int> started;
    PopupManager::showQXDownloadPopup<int>([&](const int& unit) { started.push_back(unit); }, note("stop"),
                                           command, 42);
    EXPECT_EQ(only().message(), "新内容需要下载，建议使用WIFI下载！");
    stage.tapButton(only(), "下载");

    // Finding exactly one popup proves that the question has closed. The reference must not be
    // used after the cancel below, which closes this popup too.
    Popup& progress = only();
    EXPECT_EQ(progress.message(), "正在下载课程...");
    EXPECT_EQ(progress.kind(), Popup::PROGRESS);
    EXPECT_EQ(command.popup.get(), &progress);
    EXPECT_THAT(started, ElementsAre(42));
    EXPECT_TRUE(PopupManager::isShowing());

    stage.tapButton(progress, "取消");
    EXPECT_THAT(calls, ElementsAre("stop"));
    EXPECT_FALSE(command.popup);
    EXPECT_FALSE(PopupManager::isShowing());
}

/// Notes what the popups hand to the popup controller.
struct RecordingControl : PopupControl {
    explicit RecordingControl(std::vector<std::string>& calls) : calls(calls) {}
    void download(Popup& popup) override { calls.push_back("download " + popup.message().toStdString()); }
    void stopDownload() override { calls.push_back("stop"); }
    void hidePopup() override { calls.push_back("hide"); }
    void resetPassword(Popup& popup) override {
        calls.push_back("reset " + popup.oldPassword().toStdString() + " " +
                        popup.newPassword().toStdString());
    }
    std::vector<std::string>& calls;
};

TEST_F(PopupManagerTest, ATextbookDownloadHandsItsProgressPopupToTheController) {
    PopupManager::controller = std::make_unique<RecordingControl>(calls);
    PopupManager::showDownloadPopup();
    stage.tapButton(only(), "取消");
    // Declining the question does not reach the controller at all.
    EXPECT_TRUE(calls.empty());

    PopupManager::showDownloadPopup();
    stage.tapButton(only(), "下载");
    EXPECT_THAT(calls, ElementsAre("download 正在下载课程..."));
    stage.tapButton(only(), "取消");
    // The cancel button asks the controller to stop and closes the popup without a call to
    // hidePopup, which would have added "hide".
    EXPECT_THAT(calls, ElementsAre("download 正在下载课程...", "stop"));
    EXPECT_TRUE(PopupManager::popups().empty());
}

TEST_F(PopupManagerTest, ThePasswordFormChecksItsEntriesBeforeItSendsThem) {
    PopupManager::controller = std::make_unique<RecordingControl>(calls);
    Popup& form = *PopupManager::showPasswordPopup();
    EXPECT_EQ(form.message(), "修改密码");
    EXPECT_EQ(form.y(), PopupManager::PASSWORD_PANEL_Y);

    struct Entry {
        QString old, fresh, repeated, red;
    };
    // A missing old password, missing new ones and two that differ share one message. A new
    // password equal to the old has its own, and is reached with all fields filled and both new
    // entries alike.
    const std::vector<Entry> refused{
        {"", "abc123", "abc123", "密码为空或两次密码输入不一致"},
        {"old123", "", "", "密码为空或两次密码输入不一致"},
        {"old123", "abc123", "abc124", "密码为空或两次密码输入不一致"},
        {"old123", "old123", "old123", "新旧密码输入一致，修改密码失败"},
    };
    for (const Entry& entry : refused) {
        form.input(0)->setText(entry.old);
        form.input(1)->setText(entry.fresh);
        form.input(2)->setText(entry.repeated);
        stage.tapButton(form, "确定");
        EXPECT_EQ(form.validateMsg(), entry.red);
    }
    EXPECT_TRUE(calls.empty());

    // Typed as a pupil would, masked.
    for (int i = 0; i < 3; ++i) {
        // Clears what the refused entries left behind, since typing would otherwise add to it.
        form.input(i)->setText({});
        stage.ui.tap(*form.input(i));
        stage.ui.type(i == 0 ? "old123" : "new456");
    }
    EXPECT_TRUE(form.input(1)->isPassword());
    // The typed password must not appear as drawn text, although the controller receives it in the
    // clear.
    EXPECT_EQ(stage.ui.find("new456"), nullptr);
    stage.tapButton(form, "确定");
    EXPECT_THAT(calls, ElementsAre("reset old123 new456"));
    // Sending the request does not close the form; it stays open until the cancel below.
    EXPECT_EQ(PopupManager::popups().size(), 1u);
    // Entries that pass the check do not clear the red text, so the message of the last refused
    // entry is still there.
    EXPECT_EQ(form.validateMsg(), "新旧密码输入一致，修改密码失败");

    stage.tapButton(form, "取消");
    EXPECT_TRUE(PopupManager::popups().empty());
}

} // namespace
} // namespace oralnest
