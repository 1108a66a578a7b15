/*
 * Lists the chosen book's units and sends a tap either to the download of a locked unit or to the
 * opening of a downloaded one. `update` rebuilds the rows from the catalogue, and each row's
 * `isLogin` holds its lock state, read from the disk. A confirmed download runs through the
 * command's `call`, returns to `callBack` with the addresses and ends in `onFileComplete`, which
 * lifts the lock. The scroll position and book name are static, so they outlive the rows that
 * `leftStage` drops.
 */
#include "workbook/practice_qx_screen.h"

#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "platform/system/storage_space.h"
#include "records/catalogue_data.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "shell/item_base.h"
#include "shell/known_screens.h"
#include "shell/network.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "workbook/exercise_page.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_command.h"
#include "workbook/redo.h"

namespace oralnest::workbook {
namespace {

constexpr QRectF GRID{5, 5, 40, 40};
constexpr double LIST_Y = 190, ROW_STEP = 100, ROW_X = 15;

void openPartList() {
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->show({}, false);
    ScreenManager::gotoScreen("PracticePartyScreen", KnownScreens::PracticePartyScreen);
}

} // namespace

PracticeItem::PracticeItem() : ItemBase(QStringLiteral("PracticeItem")) {
    addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, GRID))->setSize(WIDTH, HEIGHT);
    auto* icon = addChild(TextureManager::getImage(TextureManager::PRACTICE__ICON));
    icon->setPosition(10, (HEIGHT - icon->height()) / 2);
    // Added last so that it lies on top of the row; `creat` relies on the lock being the last
    // child.
    lock_ = addChild(std::make_unique<LockItem>(*this));
}

// Call it once per row, as each call adds another text field. The name goes in just below the
// lock: with the bar, the icon and the lock present it takes index 2 and the lock moves to 3.
void PracticeItem::creat(const PracticeQXVO& vo) {
    vo_ = vo;
    auto name = std::make_unique<display::TextField>(
        vo_.allName.value_or(QString()),
        display::TextFormat{.size = 30, .color = QColor(0x333333), .bold = true});
    name->setWordWrap(false);
    name->setPosition(100, (HEIGHT - name->textHeight()) / 2);
    addChildAt(std::move(name), numChildren() - 1)->setTouchable(false);
    lock_->setVisible(!vo_.isLogin);
}

LockItem::LockItem(PracticeItem& row) : ItemBase(QStringLiteral("LockItem")), row_(row) {
    setSize(PracticeItem::WIDTH, PracticeItem::HEIGHT);
    auto* icon = addChild(TextureManager::getImage(TextureManager::LOCK));
    icon->setSize(74, 74);
    // The icon sits at x 610 - 5 - 74 = 531 and y (80 - 74) / 2 = 3, while the item itself spans
    // the whole row.
    icon->setPosition(PracticeItem::WIDTH - 5 - 74, (PracticeItem::HEIGHT - 74) / 2);
    icon->setTouchable(false);
}

PracticeQXScreen::PracticeQXScreen()
    : PracticeQXScreen(std::make_unique<PracticeQXProxy>(), std::make_unique<PracticeQXCommand>()) {}

// The base needs both pointers before this class's members exist, so the objects arrive as
// parameters. Moving them into the members afterwards changes their owner but not their addresses.
PracticeQXScreen::PracticeQXScreen(std::unique_ptr<PracticeQXProxy> proxy,
                                   std::unique_ptr<PracticeQXCommand> command)
    : ScreenBaseQX(proxy.get(), command.get(), NAME), proxy_(std::move(proxy)), command_(std::move(command)) {
    command_->addEventListener(PracticeQXCommand::FILE_COMPLETE, *this,
                               [this](int unitId) { onFileComplete(unitId); });
    container->addEventListener(display::Sprite::TOUCH, *this,
                                [this](const display::TouchEvent& touch) { onTouch(touch); });
    auto bar = TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK, GRID);
    bar->setSize(610, 60);
    bookBar_ = addChild(std::move(bar));
    bookBar_->setPosition(ROW_X, 110);
    bookTitle_ = bookBar_->make<display::TextField>(
        QString(), display::TextFormat{.size = 30, .color = QColor(0x333333), .bold = true});
    bookTitle_->setWordWrap(false);
}

PracticeQXScreen::~PracticeQXScreen() = default;

void PracticeQXScreen::update() {
    setScale(UiManager::scale);
    setVisible(true);
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    title(QStringLiteral("练习"), false);
    setBG();
    const auto book = UnitInfoData::getUnitInfo(UnitInfoData::ID);
    bookTitle_->setText(book ? book->name : QString());
    bookTitle_->setPosition(15, (60 - bookTitle_->textHeight()) / 2);
    container->setY(LIST_Y);
    container->setHeight(620 + UiManager::offetHeight);
    ScreenManager::PAGE_CUR = NAME;
    UiManager::showMenu();

    // The scroll listener goes before the rows do, or the emptied list would overwrite the
    // remembered position. It is added again only once that position has been restored.
    scrolls_.cancelAll();
    container->removeChildren();
    rows_.clear();
    const Rows units = UnitQXData::getUnitQXList(StateManager::bookId);
    if (units.empty())
        showToast(QStringLiteral("没有内容"));
    for (size_t i = 0; i < units.size(); ++i) {
        const Row& unit = units[i];
        PracticeQXVO vo{.id = int(unit.integer("id")),
                        .bookId = int(unit.integer("bookId")),
                        .isEmbed = int(unit.integer("isEmbed")),
                        .curriculumId = int(unit.integer("curriculumId")),
                        .name = unit.text("name"),
                        .allName = unit.text("name")};
        // Here `isLogin` means that the unit is downloaded; it says nothing about an account.
        vo.isLogin = PracticeQXCommand::isDownload(vo);
        auto* row = container->addChild(std::make_unique<PracticeItem>());
        row->setPosition(ROW_X, double(i) * ROW_STEP);
        row->creat(vo);
        rows_.push_back(row);
    }
    container->refreshContentSize();
    const QString shownBook = bookTitle_->text();
    // Leaving a book at 300 and coming back to it restores 300, while another book starts at 0. An
    // empty `schoolName` means that no book was shown yet and counts as the same book.
    const bool otherBook = !schoolName.isEmpty() && schoolName != shownBook;
    container->setScrollY(otherBook ? 0 : verticalScrollPosition);
    // Read back from the container, so that the stored value is the position it really took.
    verticalScrollPosition = int(container->scrollY());
    schoolName = shownBook;
    container->addEventListener(display::ScrollContainer::SCROLL, scrolls_,
                                [this] { verticalScrollPosition = int(container->scrollY()); });
}

// The visible lock is tried first because it covers its row. Once hidden it is passed over, and
// the same tap opens the unit.
void PracticeQXScreen::onTouch(const display::TouchEvent& touch) {
    if (!UiManager::isClick(*container, touch) || touch.stoppedScroll)
        return;
    if (auto* lock = itemOf<LockItem>(touch.target); lock && lock->visible())
        return tapLock(*lock);
    if (auto* row = itemOf<PracticeItem>(touch.target))
        openUnit(*row);
}

void PracticeQXScreen::openUnit(PracticeItem& row) {
    const PracticeQXVO& vo = row.vo();
    UnitInfo::unitID = vo.id;
    UnitInfo::unitTitle = vo.allName.value_or(QString());
    const std::optional<std::vector<RedoInfo>> finished = Redo::isRedo(UnitInfo::unitID);
    if (!vo.isLogin)
        return;
    // The part list takes its unit from this static, so it must be set before that screen opens.
    PracticePartyScreen::vo = vo;
    AssetsLib::pubUrl() = PracticeQXCommand::unitUrl(vo);
    if (!finished)
        return openPartList();
    // The popup's answers come later, when the row may be gone, so they hold copies of the id and
    // the finished rows instead of the reference `vo`.
    const int unitId = vo.id;
    PopupManager::showRedoPopup(
        [rows = *finished, unitId] {
            UnitInfo::isAnswer = false;
            Redo::redo(rows, unitId);
            openPartList();
        },
        [] {
            UnitInfo::isAnswer = true;
            openPartList();
        });
}

// Connection and free space are checked before the popup is offered, and the first check that
// fails shows its own popup instead. The popup's callbacks hold the screen weakly and do nothing
// once it is gone.
void PracticeQXScreen::tapLock(LockItem& lock) {
    if (!Network::isConnected())
        return PopupManager::netWorkPopup();
    if (StorageSpace::freeBytes(DataManager::storeDir().absolutePath()) < StorageSpace::MIN_FREE_FOR_DOWNLOAD)
        return PopupManager::showSpacePopup();
    const QJsonObject unit = PracticeQXCommand::toObject(lock.row().vo());
    PopupManager::showQXDownloadPopup(
        [screen = Weak<PracticeQXScreen>(this), unit] {
            if (screen)
                screen->command().call(unit);
        },
        [screen = Weak<PracticeQXScreen>(this)] {
            if (screen)
                screen->command().stopDownload();
        },
        *command_);
}

// Data of another type makes the cast return null and is ignored. Of several addresses the last is
// used; an empty list is how the proxy reports a failed call.
void PracticeQXScreen::callBack() {
    const auto* addresses = std::any_cast<std::vector<PracticeQXVO>>(&data);
    if (!addresses)
        return;
    if (addresses->empty() || !addresses->back().url)
        return command_->failed();
    command_->download(*addresses->back().url);
}

// If the list was rebuilt for another book meanwhile, no row matches and nothing changes here; the
// unit's lock state is read from the disk when its row is next built.
void PracticeQXScreen::onFileComplete(int unitId) {
    for (PracticeItem* row : rows_)
        if (row->vo().id == unitId) {
            row->vo().isLogin = true;
            row->lock().setVisible(false);
        }
}

// `rows_` doesn't own the rows, the container does. They are therefore taken down and forgotten
// before the container deletes them.
void PracticeQXScreen::leftStage() {
    scrolls_.cancelAll();
    for (PracticeItem* row : rows_)
        row->destory();
    rows_.clear();
    // Emptying the list scrolls it to the top, which is not the pupil's scroll.
    container->removeChildren();
    setVisible(false);
}

} // namespace oralnest::workbook
