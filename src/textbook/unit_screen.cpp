/*
 * Shows the units of the chosen book as a scrolling list of cards and opens or downloads the one
 * tapped. build puts each card in queue_; once the screen transition is over, covers load one at a
 * time from the front, and coverLoaded takes off the finished card and starts the next. Taps count
 * only while the queue is empty. A finished download sends the tapped card through the same queue,
 * and leftStage cancels what is pending and clears the card pointers.
 */
#include "textbook/unit_screen.h"

#include "base/messager.h"
#include "platform/display/image.h"
#include "platform/display/screen_navigator.h"
#include "platform/display/texture.h"
#include "platform/system/confined_file.h"
#include "platform/system/storage_space.h"
#include "records/catalogue_data.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/item_base.h"
#include "shell/network.h"
#include "shell/popup_controller.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "textbook/unit_item.h"
#include "textbook/unit_layout.h"

#include <QFile>

namespace oralnest {
namespace {

const EventType<>& DOWNLOAD_UNZIP_COMPLETE = PopupEvent::DOWNLOAD_UNZIP_COMPLETE;
constexpr double CARD_X = 30, CARD_STEP = UnitItem::HEIGHT + 20, LIST_Y = 140, STRIP = 20;

} // namespace

UnitScreen::UnitScreen() = default;
UnitScreen::~UnitScreen() = default;

std::vector<UnitItem*> UnitScreen::items() const {
    return childrenOf<UnitItem>(container_);
}

void UnitScreen::initialize() {
    build();
}

void UnitScreen::build() {
    controller_.updateScreenState(StateManager::currentScreen.value_or(QString()), NAME);
    setScale(UiManager::scale);
    addChild(textbook::background());
    addChild(UiManager::getUserHeader());
    addChild(textbook::subHeader(StateManager::bookName.value_or(QString())))->setY(UiManager::HEAD_HEIGHT);
    container_ = addChild(textbook::list(LIST_Y, 690 + UiManager::offetHeight));

    const QString book = StateManager::bookName.value_or(QString());
    // Compared before lastBookName is overwritten. An empty name, as on the first visit, counts as
    // the same book and uses the stored position; another book starts at the top.
    const bool sameBook = lastBookName.isEmpty() || lastBookName == book;
    lastBookName = book;

    const Rows rows = UnitData::getUnitList(StateManager::bookId);
    StateManager::unitList = rows;
    if (!rows.empty()) {
        if (VistorQX::loadingWindow)
            VistorQX::loadingWindow->show({}, false, 0.1);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* item = container_->addChild(std::make_unique<UnitItem>(rows[i]));
            item->setPosition(CARD_X, STRIP + double(i) * CARD_STEP);
            queue_.push_back(item);
        }
        // The empty strip leaves room under the last card: with 3 rows it stands at 20 + 3 *
        // CARD_STEP, 20 below the bottom of the third card.
        auto strip = std::make_unique<display::Sprite>();
        strip->setSize(UiManager::WIDTH, STRIP);
        strip->setY(STRIP + double(rows.size()) * CARD_STEP);
        container_->addChild(std::move(strip));
    }
    // The position is restored once the list is on screen and measured; only then do scrolls count.
    const int start = sameBook ? verticalScrollPosition : 0;
    const auto shown = [this, start] {
        container_->refreshContentSize();
        container_->setScrollY(start);
        verticalScrollPosition = int(container_->scrollY());
        container_->addEventListener(display::ScrollContainer::SCROLL, *this,
                                     [this] { verticalScrollPosition = int(container_->scrollY()); });
        loadNext();
    };
    // Without a navigator there is no transition to wait for, so the list is measured at once.
    // Through transitionWait_ leftStage can drop the wait if the screen goes first.
    if (auto* navigator = ScreenManager::navigator())
        navigator->addEventListenerOnce(display::ScreenNavigator::TRANSITION_COMPLETE, transitionWait_,
                                        shown);
    else
        shown();
    container_->addEventListener(display::Sprite::TOUCH, *this,
                                 [this](const display::TouchEvent& touch) { onTouch(touch); });
    UiManager::showMenu();
}

void UnitScreen::loadNext() {
    if (!queue_.empty())
        loadCover(*queue_.front());
}

void UnitScreen::loadCover(UnitItem& item) {
    coverLoad_.cancelAll();
    loading_ = &item;
    // The cover comes with the unit's package: only a regular file of bounded size is read.
    std::optional<QByteArray> bytes = readRegularFile(item.coverPath());
    // A card without a readable cover still has to leave the queue, otherwise the cards behind it
    // would not load and taps would stay blocked.
    if (!bytes) {
        coverLoaded();
        return;
    }
    // The picture goes to the card in loading_, which is why an older load is cancelled before
    // loading_ changes. A picture that fails to decode is skipped, yet the queue moves on.
    display::Texture::decodeInBackground(std::move(*bytes), coverLoad_, [this](display::Texture texture) {
        if (loading_ && !texture.isNull()) {
            auto picture = std::make_unique<display::Image>(texture);
            // Covers are drawn for the card's width; a picture of another size is fitted to it.
            if (picture->width() > 0)
                picture->setScale(UnitItem::WIDTH / picture->width());
            loading_->addCover(std::move(picture));
        }
        coverLoaded();
    });
}

void UnitScreen::coverLoaded() {
    if (!queue_.empty() && queue_.front() == loading_)
        queue_.pop_front();
    loading_ = nullptr;
    if (!queue_.empty())
        loadNext();
    else if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    // Runs after each cover, so the download popup closes once the unpacked unit's cover has been
    // dealt with.
    if (PopupManager::controller)
        PopupManager::controller->hidePopup();
}

void UnitScreen::onTouch(const display::TouchEvent& touch) {
    if (!UiManager::isClick(*container_, touch) || touch.stoppedScroll || !queue_.empty())
        return;
    UnitItem* item = itemOf<UnitItem>(touch.target);
    if (!item)
        return;
    lastTapped_ = item;
    controller_.updateStudyState(-1, -1, {}, item->unitId(), item->data().text("name"));
    // The download test comes first, so a unit already downloaded opens without a check of network
    // or space.
    if (item->isDownload(StateManager::unitList)) {
        ScreenManager::gotoScreen(QStringLiteral("courseScreen"));
    } else if (!Network::isConnected()) {
        PopupManager::netWorkPopup();
    } else if (!StorageSpace::enoughForDownload()) {
        PopupManager::showSpacePopup();
    } else {
        PopupManager::showDownloadPopup();
        Messager& bus = Messager::getInstance();
        // Taken off before it is added, so repeated taps leave a single listener, which acts on
        // lastTapped_.
        bus.removeEventListener(DOWNLOAD_UNZIP_COMPLETE, downloadWait_);
        bus.addEventListener(DOWNLOAD_UNZIP_COMPLETE, downloadWait_, [this] { onDownloadUnzipComplete(); });
    }
}

void UnitScreen::onDownloadUnzipComplete() {
    downloadWait_.cancelAll();
    if (!lastTapped_)
        return;
    controller_.updateItemData(*lastTapped_);
    // A card already waiting is not queued twice. If it is the only one, loading starts here; with
    // more in the queue, coverLoaded reaches it in turn.
    if (std::find(queue_.begin(), queue_.end(), lastTapped_) == queue_.end())
        queue_.push_back(lastTapped_);
    if (queue_.size() == 1)
        loadNext();
}

// The waits end first, since their callbacks use the container and cards that are emptied out
// below.
void UnitScreen::leftStage() {
    downloadWait_.cancelAll();
    transitionWait_.cancelAll();
    coverLoad_.cancelAll();
    queue_.clear();
    loading_ = nullptr;
    lastTapped_ = nullptr;
    controller_.dispose();
    if (container_) {
        // Emptying the list scrolls it to the top, which is not the pupil's scroll.
        container_->removeEventListener(display::ScrollContainer::SCROLL, *this);
        container_->removeChildren();
    }
}

} // namespace oralnest
