// A pupil's way through the app while the machine has no network, as the network extension itself decides it,
// and the same way once the network is back.
#include "native/network/network_extension.h"
#include "platform/display/header.h"
#include "platform/system/settings.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "server/accounts.h"
#include "server/store.h"
#include "shell/popup_manager.h"
#include "shell/texture_manager.h"
#include "shell/user_header.h"
#include "support/app/app_steps.h"
#include "support/app/journey.h"
#include "support/environment.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"
#include "workbook/practice_qx_screen.h"

namespace oralnest::test {
namespace {

const QString NO_NETWORK = QStringLiteral("请打开网络连接！");
const QString DOWNLOAD_QUESTION = QStringLiteral("新内容需要下载，建议使用WIFI下载！");

/// The machine's interfaces as the network extension reads them: loopback, and a cable while it is plugged
/// in.
struct Machine {
    static inline bool plugged = true;

    static std::vector<InterfaceState> interfaces() {
        std::vector<InterfaceState> seen{{.up = true, .running = true, .loopback = true}};
        if (plugged)
            seen.push_back({.up = true, .running = true, .loopback = false});
        return seen;
    }
};

class OfflineJourney : public AppJourney {
protected:
    OfflineJourney() {
        registerNetworkExtension(&Machine::interfaces);
        // The local server by the unspecified address, which the extension does not count as this machine, so
        // that only an interface can make the network count as up; connections to it still end on this
        // machine.
        QUrl address = app_.serverAddress();
        address.setHost(QStringLiteral("0.0.0.0"));
        Settings::setServer(address);
    }
    ~OfflineJourney() override { Machine::plugged = true; }

    static void makePupil(const QString& name, qint64 bookId) {
        server::Store store(QDir(scratchDir().filePath("server")));
        server::Accounts accounts(store.database());
        const auto made = accounts.registerPupil(name, PASSWORD);
        if (!made.value)
            throw std::runtime_error(made.refusal.toStdString());
        accounts.setBook(made.value->id, bookId, 1, QStringLiteral("一年级下册"));
        accounts.setClass(made.value->id, 1, 1);
        accounts.setSchool(made.value->id, 1, QStringLiteral("实验小学"), 1, 1, 1);
    }

    /// The synchronisation button of the header that shows.
    display::Button& syncButton() {
        for (auto* header : ui().all<display::Header>())
            if (display::Button* button = UserHeaderParts::syncButton(*header))
                return *button;
        throw std::runtime_error("no user header shows");
    }

    /// Opens a tab of the bottom menu and lets its screen build.
    void openTab(const QString& label, const QString& screen) {
        ASSERT_TRUE(tapInto(label, screen)) << app_.screen().toStdString();
        if (screen == UnitScreen::NAME) {
            ASSERT_TRUE(waitUntil([&] {
                const auto* list = shown<UnitScreen>();
                return list && !list->items().empty() && list->waitingCovers() == 0;
            }));
        }
    }

    /// Taps a sprite and tells the texts of the popups that the tap opened.
    QStringList popupsAfterTapping(const display::Sprite& sprite) {
        ui().tap(sprite);
        ui().settle();
        QStringList texts;
        for (const Popup* popup : PopupManager::popups())
            texts << popup->message();
        return texts;
    }

    static inline const QString PASSWORD = QStringLiteral("secret1");
};

TEST_F(OfflineJourney, WithoutANetworkEachActionAsksForItAndEachWorksOnceTheNetworkIsBack) {
    makePupil("pupil01", 33);
    ASSERT_EQ(app_.screen(), "loginScreen");

    Machine::plugged = false;
    logIn(app_, "pupil01", PASSWORD);
    EXPECT_TRUE(popupSays(NO_NETWORK)) << ui().texts().join("|").toStdString();
    EXPECT_EQ(ServiceManager::pendingCalls(), 0) << "nothing is sent";
    answerPopup("确定");
    ui().step(2s);
    EXPECT_EQ(app_.screen().toStdString(), "loginScreen");
    EXPECT_LE(StateManager::studentId, 0);

    Machine::plugged = true;
    logIn(app_, "pupil01", PASSWORD);
    ASSERT_TRUE(app_.waitForScreen(UnitScreen::NAME)) << app_.screen().toStdString();
    EXPECT_GT(StateManager::studentId, 0);
    openTab("练习", workbook::PracticeQXScreen::NAME);
    openTab("课文", UnitScreen::NAME);
    EXPECT_EQ(UserHeaderParts::shownSkin(syncButton()), TextureManager::SYNC_ON);
    EXPECT_TRUE(syncButton().isEnabled());

    Machine::plugged = false;
    openTab("练习", workbook::PracticeQXScreen::NAME);
    {
        const auto& rows = shown<workbook::PracticeQXScreen>()->rows();
        ASSERT_FALSE(rows.empty());
        ASSERT_TRUE(rows.front()->lock().visible());
        EXPECT_EQ(popupsAfterTapping(rows.front()->lock()), QStringList{NO_NETWORK});
        answerPopup("确定");
    }
    openTab("课文", UnitScreen::NAME);
    EXPECT_EQ(UserHeaderParts::shownSkin(syncButton()), TextureManager::SYNC_OFF);
    EXPECT_FALSE(syncButton().isEnabled());
    {
        UnitItem& unit = *shown<UnitScreen>()->items().front();
        ASSERT_FALSE(unit.isDownload());
        EXPECT_EQ(popupsAfterTapping(unit), QStringList{NO_NETWORK});
        answerPopup("确定");
    }
    ui().screenshot("offline-unit-list-640x920");

    // The network back: the header shows it at its next building, and the same taps ask the download
    // question.
    Machine::plugged = true;
    openTab("练习", workbook::PracticeQXScreen::NAME);
    EXPECT_EQ(popupsAfterTapping(shown<workbook::PracticeQXScreen>()->rows().front()->lock()),
              QStringList{DOWNLOAD_QUESTION});
    answerPopup("取消");
    openTab("课文", UnitScreen::NAME);
    EXPECT_EQ(UserHeaderParts::shownSkin(syncButton()), TextureManager::SYNC_ON);
    EXPECT_TRUE(syncButton().isEnabled());
    EXPECT_EQ(popupsAfterTapping(*shown<UnitScreen>()->items().front()), QStringList{DOWNLOAD_QUESTION});
    answerPopup("取消");
}

} // namespace
} // namespace oralnest::test
