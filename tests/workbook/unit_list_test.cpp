/*
 * Runs the workbook unit list inside a full test app and checks when a unit may be fetched, what a
 * failed or overlapping transfer leaves behind, and when a row keeps its lock. The tests reach the
 * list through the screen manager, then tap rows and popup buttons or hand an address straight to
 * the list's command, and read popups, folder contents and locks. Book id, network state and space
 * query are static, so they are set before the step that depends on them.
 */
#include "app/screens.h"
#include "platform/system/storage_space.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/message.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/environment.h"
#include "support/fake_network.h"
#include "support/waiting.h"
#include "workbook/practice_qx_command.h"
#include "workbook/practice_qx_screen.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

/// The workbook unit list of the first-grade book, its one unit not yet downloaded.
class UnitList : public testing::Test {
protected:
    UnitList() {
        app_.waitUntilReady();
        StateManager::bookId = 74;
    }
    // The query is static and would outlast the test that set it, so an empty function takes its
    // place.
    ~UnitList() override { StorageSpace::setQuery({}); }

    void open() {
        ScreenManager::gotoScreen(PracticeQXScreen::NAME, AppScreens::classOf(PracticeQXScreen::NAME));
        ASSERT_TRUE(app_.waitForScreen(PracticeQXScreen::NAME));
        app_.ui().step(300ms);
    }
    PracticeQXScreen& list() {
        return *dynamic_cast<PracticeQXScreen*>(ScreenManager::navigator()->activeScreen());
    }
    bool shows(const QString& text) { return app_.ui().find(text) != nullptr; }

    test::App app_;
};

// Three taps on the same locked row meet three answers in order: no network, too little space,
// then the offer to download. Each popup is closed before the next tap, so a text found afterwards
// belongs to that tap.
TEST_F(UnitList, ALockedRowAsksForTheNetworkAndForSpaceFirst) {
    open();
    ASSERT_EQ(list().rows().size(), 1u);
    PracticeItem& row = *list().rows().front();
    ASSERT_TRUE(row.lock().visible());

    test::FakeNetwork::install();
    test::FakeNetwork::connected = false;
    app_.ui().tap(row);
    EXPECT_TRUE(shows(QStringLiteral("请打开网络连接！")));
    EXPECT_FALSE(shows(QStringLiteral("新内容需要下载，建议使用WIFI下载！")));
    app_.ui().tap(QStringLiteral("确定"));

    test::FakeNetwork::connected = true;
    // One below the minimum is refused and the minimum itself, set further down, is accepted,
    // which pins the limit as inclusive.
    StorageSpace::setQuery([](const QString&) { return StorageSpace::MIN_FREE_FOR_DOWNLOAD - 1; });
    app_.ui().tap(row);
    EXPECT_TRUE(shows(QStringLiteral("存储空间不足，请先清理空间！")));
    EXPECT_FALSE(shows(QStringLiteral("新内容需要下载，建议使用WIFI下载！")));
    app_.ui().tap(QStringLiteral("确定"));

    StorageSpace::setQuery([](const QString&) { return StorageSpace::MIN_FREE_FOR_DOWNLOAD; });
    app_.ui().tap(row);
    EXPECT_TRUE(shows(QStringLiteral("新内容需要下载，建议使用WIFI下载！"))) << "exactly enough passes";
    app_.ui().tap(QStringLiteral("取消"));
    EXPECT_FALSE(PopupManager::isShowing());
    EXPECT_TRUE(row.lock().visible());
}

// The address goes to the command directly, without a tap or an offer, so the one popup counted at
// the end is the failure message itself. Comparing the folder listing before and after would show
// a left-over archive or a half-made unit folder.
TEST_F(UnitList, AFailedTransferSaysSoOnceAndLeavesTheFolderAsItWas) {
    open();
    const QStringList before =
        DataManager::getResourcePractice().entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    list().command().download(app_.serverAddress().toString() +
                              "/packages/curriculum_1_book_74_exercise_unit_7452.zip");
    ASSERT_TRUE(test::waitUntil([&] { return shows(QStringLiteral("网络超时，请重新下载！")); }));
    EXPECT_EQ(PopupManager::popups().size(), 1u);
    EXPECT_EQ(DataManager::getResourcePractice().entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    EXPECT_TRUE(list().rows().front()->lock().visible());
}

TEST_F(UnitList, AFinishedDownloadUnlocksTheUnitThatWasDownloaded) {
    open();
    PracticeQXCommand& command = list().command();
    std::vector<int> completed;
    const Owner listening;
    command.addEventListener(PracticeQXCommand::FILE_COMPLETE, listening,
                             [&](int unit) { completed.push_back(unit); });
    // The lock of this list's unit was tapped last; then a unit of another book is fetched (as a call still
    // on its way from an earlier visit would be), which unlocks nothing on this list.
    app_.ui().tap(*list().rows().front());
    app_.ui().tap(QStringLiteral("取消"));
    // The unit fetched belongs to book 75 while the row tapped last belongs to book 74. The event
    // carries the id of the unit fetched, and the lock must follow that id and not the last tap.
    command.call(PracticeQXCommand::toObject({.id = 7551, .bookId = 75, .curriculumId = 1}));
    ASSERT_TRUE(test::waitUntil([&] { return !completed.empty(); }));
    EXPECT_THAT(completed, testing::ElementsAre(7551));
    EXPECT_TRUE(list().rows().front()->lock().visible());
    EXPECT_TRUE(PracticeQXCommand::isDownload({.id = 7551, .bookId = 75, .curriculumId = 1}));
}

/// A proxy whose answers the test brings itself, as late as it likes.
class SilentProxy : public ProxyBase {
public:
    void send(const QJsonObject&, const QString&) override {}
};

// A "取消" before the address came stops nothing: the late address still starts its transfer. When the pupil
// has meanwhile asked again, the two transfers of the unit overlap, and the newer one completes it whole.
TEST_F(UnitList, TheLateAddressOfACancelledDownloadAndANewerOneOfTheUnitEndInOneWholeUnit) {
    open();
    PracticeQXCommand& command = list().command();
    SilentProxy silent;
    ProxyBase* const real = command.proxy();
    command.setProxy(&silent);
    int completed = 0;
    const Owner listening;
    command.addEventListener(PracticeQXCommand::FILE_COMPLETE, listening, [&](int) { ++completed; });
    const QString address = app_.serverAddress()
                                .resolved(QUrl("packages/curriculum_1_book_74_exercise_unit_7451.zip"))
                                .toString();
    const PracticeQXVO unit{.id = 7451, .bookId = 74, .curriculumId = 1};

    app_.ui().tap(*list().rows().front());
    app_.ui().tap(QStringLiteral("下载"));
    app_.ui().tap(QStringLiteral("取消"));
    app_.ui().tap(*list().rows().front());
    app_.ui().tap(QStringLiteral("下载"));
    command.download(address); // the cancelled call's address
    command.download(address); // the newer call's
    ASSERT_TRUE(test::waitUntil([&] { return completed >= 1; }));
    // The count has reached one here; settling gives a second completion time to arrive, without
    // which the equality below would prove little.
    test::settle();
    EXPECT_EQ(completed, 1) << "the superseded transfer reports nothing";
    EXPECT_TRUE(PracticeQXCommand::isDownload(unit));
    EXPECT_TRUE(QFileInfo(PracticeQXCommand::unitFolder(unit) + "/map.xml").isFile());
    EXPECT_FALSE(shows(QStringLiteral("网络超时，请重新下载！")));
    const QStringList left =
        DataManager::getResourcePractice().entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    EXPECT_TRUE(left.filter(".zip").isEmpty()) << left.join(", ").toStdString();
    command.setProxy(real);
}

// map.xml decides: with p1.xml alone the folder counts as not downloaded, and writing the map
// beside it turns the answer over. The first file is written before open(), so the list is built
// with the folder already there.
TEST_F(UnitList, AUnitFolderWithoutItsMapIsNotDownloaded) {
    const PracticeQXVO unit{.id = 7451, .bookId = 74, .curriculumId = 1};
    test::writeFile(PracticeQXCommand::unitFolder(unit) + "/p1.xml", "<part/>");
    open();
    EXPECT_FALSE(PracticeQXCommand::isDownload(unit));
    EXPECT_TRUE(list().rows().front()->lock().visible()) << "it may be downloaded again";
    test::writeFile(PracticeQXCommand::unitFolder(unit) + "/map.xml", "<map/>");
    EXPECT_TRUE(PracticeQXCommand::isDownload(unit));
}

TEST_F(UnitList, ABookWithoutWorkbookUnitsSaysSo) {
    StateManager::bookId = 999;
    ScreenManager::gotoScreen(PracticeQXScreen::NAME, AppScreens::classOf(PracticeQXScreen::NAME));
    bool told = false;
    // Polls up to 40 times 50 ms, two seconds of steps, and stops as soon as the text shows.
    for (int i = 0; i < 40 && !told; ++i) {
        app_.ui().step(50ms);
        told = shows(QStringLiteral("没有内容"));
    }
    EXPECT_TRUE(told);
    EXPECT_TRUE(list().rows().empty());
}

} // namespace
} // namespace oralnest::workbook
