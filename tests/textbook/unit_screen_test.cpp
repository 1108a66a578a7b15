/*
 * Tests the unit list from its first layout to opening, downloading and scrolling. The fixture
 * puts a fake network and a settable amount of free space under the screen, so a test picks the
 * conditions and then taps a card. What follows is read from the popups, the active screen id and
 * StateManager, while covers are checked by the colour of a pixel in a screenshot.
 */
#include "unit_fixture.h"

#include "base/messager.h"
#include "platform/system/storage_space.h"
#include "records/state_manager.h"
#include "shell/popup_controller.h"
#include "shell/popup_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "support/fake_network.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"

#include <QImage>

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

class UnitScreenTest : public TextbookScreensTest {
protected:
    void SetUp() override {
        TextbookScreensTest::SetUp();
        // Both values are static and outlive a screen, so a scroll position left by an earlier
        // test would otherwise carry over.
        UnitScreen::verticalScrollPosition = 0;
        UnitScreen::lastBookName.clear();
        FakeNetwork::install();
        // The query reads freeBytes anew on each call, so a test can change the space between two
        // taps.
        StorageSpace::setQuery([this](const QString&) { return freeBytes; });
    }
    void TearDown() override {
        // The installed query holds this fixture's pointer and must be gone before the fixture is.
        StorageSpace::setQuery({});
        TextbookScreensTest::TearDown();
    }

    // The cast to a reference throws if another kind of screen is active, which ends the test at
    // that point.
    UnitScreen& list() { return dynamic_cast<UnitScreen&>(*shown()); }
    UnitItem& card(int index) { return *list().items().at(size_t(index)); }
    /// The colour in the middle of a card's cover, as the window shows it.
    QRgb coverColour(int index) {
        const QImage shot(ui->screenshot("cover"));
        const QPointF at = card(index).localToGlobal({290, 150});
        // The mask drops the alpha byte, so an opaque 0xFFCFD1D2 compares equal to 0xCFD1D2.
        return shot.pixel(at.toPoint()) & 0xFFFFFF;
    }

    // 4 GiB, ample room by default. The cast comes before the shift because 1 << 32 doesn't fit a
    // 32-bit int.
    qint64 freeBytes = qint64(1) << 32;
};

TEST_F(UnitScreenTest, ShowsACardForEveryUnitWithItsCoverAndClosesTheOverlay) {
    addUnits(3);
    writeUnitFolder(3302, {"Lesson A"});
    show(UnitScreen::NAME);

    ASSERT_EQ(list().items().size(), 3u);
    EXPECT_EQ(list().waitingCovers(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(card(i).x(), 30);
        // The cards stand 260 apart: y is 20, 280 and 540.
        EXPECT_EQ(card(i).y(), 20 + i * 260);
        EXPECT_NE(card(i).cover(), nullptr);
    }
    EXPECT_EQ(coverColour(0), 0xCFD1D2u) << "the shipped cover";
    EXPECT_EQ(coverColour(1), 0x1ABB9Bu) << "the unit's own cover";
    EXPECT_NE(ui->find("Unit 1"), nullptr);
    EXPECT_NE(ui->find("P4"), nullptr);
    EXPECT_NE(ui->find(TB_BOOK_NAME), nullptr);
    EXPECT_FALSE(VistorQX::loadingWindow->isShown());
    ASSERT_TRUE(StateManager::unitList);
    EXPECT_EQ(StateManager::unitList->size(), 3u);
}

TEST_F(UnitScreenTest, ABookWithoutUnitsShowsAnEmptyListWithoutOverlay) {
    show(UnitScreen::NAME);
    EXPECT_TRUE(list().items().empty());
    EXPECT_FALSE(VistorQX::loadingWindow->isShown());
}

TEST_F(UnitScreenTest, ADownloadedUnitOpensItsLessonsEvenWithoutNetwork) {
    addUnits(2);
    writeUnitFolder(3302, {"Lesson A"});
    FakeNetwork::connected = false;
    show(UnitScreen::NAME);
    tap(card(1));
    EXPECT_EQ(StateManager::unitId, 3302);
    EXPECT_EQ(StateManager::unitName, "Unit 2");
    EXPECT_FALSE(PopupManager::isShowing());
    // The tap itself waits only 100 ms. The unit is already chosen by then, but the change of
    // screen gets this longer wait.
    pass(500ms);
    EXPECT_EQ(shownScreen(), "courseScreen");
}

TEST_F(UnitScreenTest, AUnitFolderWithoutItsMapIsNotDownloaded) {
    addUnits(2);
    writeUnitFolder(3302, {"Lesson A"});
    // The folder and its cover stay, so the missing map alone decides that the unit counts as not
    // downloaded.
    QFile::remove(unitFolder(TB_CURRICULUM, TB_BOOK, 3302).filePath("map.xml"));
    show(UnitScreen::NAME);
    EXPECT_FALSE(card(1).isDownload());
    tap(card(1));
    EXPECT_NE(ui->find(QStringLiteral("新内容需要下载，建议使用WIFI下载！")), nullptr)
        << "it may be downloaded again";
}

TEST_F(UnitScreenTest, AUnitNotYetDownloadedAsksForNetworkAndRoomFirst) {
    struct Case {
        bool connected;
        qint64 free;
        const char* popup;
    };
    // The first case has plenty of room, leaving the network as the only obstacle. The other two
    // sit on either side of the limit: one byte too few is refused, and exactly the minimum leads
    // to the download question.
    const Case cases[] = {
        {false, qint64(1) << 32, "请打开网络连接！"},
        {true, StorageSpace::MIN_FREE_FOR_DOWNLOAD - 1, "存储空间不足，请先清理空间！"},
        {true, StorageSpace::MIN_FREE_FOR_DOWNLOAD, "新内容需要下载，建议使用WIFI下载！"},
    };
    addUnits(1);
    show(UnitScreen::NAME);
    for (const Case& c : cases) {
        FakeNetwork::connected = c.connected;
        freeBytes = c.free;
        tap(card(0));
        ASSERT_EQ(PopupManager::popups().size(), 1u) << c.popup;
        EXPECT_NE(ui->find(QString::fromUtf8(c.popup)), nullptr) << c.popup;
        // Closing the popup keeps the count at one for the next round and frees the card for the
        // next tap.
        PopupManager::close(*PopupManager::popups().front());
        pass(100ms);
    }
    EXPECT_EQ(shownScreen(), UnitScreen::NAME);
}

TEST_F(UnitScreenTest, AFinishedDownloadShowsTheUnitsOwnCoverAndClosesTheProgressPopup) {
    addUnits(2);
    show(UnitScreen::NAME);
    tap(card(1));
    tap(*ui->find("取消"));
    EXPECT_FALSE(PopupManager::isShowing()) << "取消 leaves the list as it was";

    tap(card(1));
    Popup* progress = PopupManager::showDownloadProgressPopup();
    // Takes the controller's place so that no real download runs; only hidePopup acts. The weak
    // reference is tested first, so a popup that has already gone is not closed twice.
    struct Holder : PopupControl {
        Weak<Popup> popup;
        void download(Popup&) override {}
        void stopDownload() override {}
        void hidePopup() override {
            if (popup)
                PopupManager::close(*popup);
        }
        void resetPassword(Popup&) override {}
    };
    auto holder = std::make_unique<Holder>();
    holder->popup = progress;
    PopupManager::controller = std::move(holder);

    // The files must be in place before the event, because the list answers it by showing the
    // cover found on disk.
    writeUnitFolder(3302, {"Lesson A"});
    Messager::getInstance().dispatchEvent(PopupEvent::DOWNLOAD_UNZIP_COMPLETE);
    pass(300ms);
    EXPECT_EQ(coverColour(1), 0x1ABB9Bu);
    EXPECT_FALSE(PopupManager::isShowing());
    EXPECT_EQ(shownScreen(), UnitScreen::NAME);
    // The controller is static, so the holder is removed here instead of staying for the next
    // test.
    PopupManager::controller.reset();

    tap(card(1));
    pass(500ms);
    EXPECT_EQ(shownScreen(), "courseScreen");
}

TEST_F(UnitScreenTest, KeepsTheScrollPositionForTheSameBookOnly) {
    // Eight cards reach down to about 2100, well past the stage height of 920, so a scroll
    // position of 300 is within range.
    addUnits(8);
    show(UnitScreen::NAME);
    EXPECT_EQ(list().list()->scrollY(), 0) << "the first visit starts at the top";
    list().list()->setScrollY(300);
    EXPECT_EQ(UnitScreen::verticalScrollPosition, 300);

    show("homeScreen");
    show(UnitScreen::NAME);
    EXPECT_EQ(list().list()->scrollY(), 300);

    show("homeScreen");
    // The bookId stays the same and only the name changes, which is enough to send the list back
    // to the top.
    StateManager::bookName = QStringLiteral("二年级上册");
    show(UnitScreen::NAME);
    EXPECT_EQ(list().list()->scrollY(), 0);
}

TEST_F(UnitScreenTest, ATouchThatMovesIsNoTap) {
    addUnits(1);
    // With the unit on disk a tap would open the lessons, so staying on the list shows that the
    // drag did not count as one.
    writeUnitFolder(3301, {"Lesson A"});
    show(UnitScreen::NAME);
    // One pixel more than 20 units at the current scale: 21 pixels when the scale is 1.
    ui->drag(ui->centreOf(card(0)), {0, 20 * UiManager::scale + 1});
    pass(500ms);
    EXPECT_EQ(shownScreen(), UnitScreen::NAME);
}

} // namespace
} // namespace oralnest::test
