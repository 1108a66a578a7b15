/*
 * Lays out the learning footprint as a time line and keeps it current. One build routine serves
 * both the first opening and each rebuild after a synchronisation, so everything it registers has
 * to be released before it runs again. It reads the days of the current book, stacks a card with
 * its marks for each, and falls back to an encouraging card when there are none. The tips popup
 * belongs to that empty case alone.
 */
#include "textbook/home_screen.h"

#include "base/clock.h"
#include "base/messager.h"
#include "platform/display/button.h"
#include "platform/system/key_value_store.h"
#include "records/log_data.h"
#include "records/state_manager.h"
#include "remote/service_event.h"
#include "shell/item_base.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "textbook/home_item.h"
#include "textbook/home_rules.h"
#include "textbook/unit_layout.h"

namespace oralnest {
namespace {

constexpr double LIST_Y = 140, CARD_X = 130, LINE_X = 90, MARKER_X = 78, ARROW_X = 112;

QDateTime now() {
    return Clock::now();
}

// Keeps an answer never given apart from a stored number, which the popup rule relies on.
std::optional<qint64> storedAnswer() {
    const QVariant value = KeyValueStore::named(home::STORE).value(home::KEY);
    if (!value.isValid())
        return std::nullopt;
    return value.toLongLong();
}

} // namespace

std::vector<HomeItem*> HomeScreen::items() const {
    return childrenOf<HomeItem>(container_);
}

void HomeScreen::initialize() {
    UiManager::hideMenu();
    build();
}

void HomeScreen::build() {
    // Registered under its own owner, so the listener can be cancelled without touching the
    // screen's other listeners.
    Messager::getInstance().addEventListener(ServiceEvent::SYNC, syncWait_, [this] { rebuild(); });
    controller_.updateScreenState(StateManager::currentScreen.value_or(QString()), NAME);
    setScale(UiManager::scale);
    addChild(textbook::background());
    const double bottom = UiManager::HEIGHT + UiManager::offetHeight;
    // Added before the list, so that markers and cards lie over the line.
    auto* line = addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK, {1, 1, 1, 1}));
    line->setSize(3, bottom - LIST_Y);
    line->setPosition(LINE_X, LIST_Y);

    container_ = addChild(textbook::list(LIST_Y, bottom - LIST_Y));

    auto* header = addChild(UiManager::getUserHeader());
    auto title = UiManager::getTextField(QStringLiteral("学习足迹"), 0, 0, 0, 0, Qt::white, 36, true);
    title->setWordWrap(false);
    header->setTitle(std::move(title));
    auto* back = addChild(textbook::backArea(25, 20));
    back->addEventListener(display::Sprite::TOUCH, *this,
                           [this, back](const display::TouchEvent& touch) { onBack(touch, *back); });
    addChild(textbook::subHeader(StateManager::bookName.value_or(QString())))->setY(UiManager::HEAD_HEIGHT);

    const Rows days = CourseLogDayData::getCourseLogDayDate(StateManager::bookId);
    double y = 20;
    for (size_t i = 0; i < days.size(); ++i) {
        auto* item = container_->addChild(std::make_unique<HomeItem>(days[i], StateManager::bookId));
        // Built at once, because the card's height is 0 until then and the next card's position
        // depends on it.
        item->build();
        item->setPosition(CARD_X, y);
        addDayMarks(days[i].integer("createTime"), y, i == 0);
        y += item->cardHeight() + 20;
    }
    // The sprite 1 wide stretches the content to include the gap under the last card: a single
    // card 156 high gives 20 + 156 + 20 = 196.
    if (days.empty())
        addEmptyFootprint();
    else
        container_->make<display::Sprite>()->setSize(1, y);
    textbook::closeNavigatorOverlay();
}

void HomeScreen::addDayMarks(qint64 seconds, double y, bool newest) {
    const double markerY = y + 20;
    display::ButtonOptions options;
    options.defaultSkin =
        TextureManager::getImage(newest ? TextureManager::CIRCLE_ORANGE : TextureManager::CIRCLE_GRAY);
    auto* marker = container_->make<display::Button>(std::move(options));
    marker->setName(newest ? TextureManager::CIRCLE_ORANGE : TextureManager::CIRCLE_GRAY);
    // The marker is a button for its look only and takes no presses.
    marker->setEnabled(false);
    marker->setPosition(MARKER_X, markerY);
    auto* arrow = container_->addChild(TextureManager::getImage(TextureManager::ARROW_HOME_ITEM));
    arrow->setName(TextureManager::ARROW_HOME_ITEM);
    arrow->setPosition(ARROW_X, markerY + (marker->height() - arrow->height()) / 2);

    const QString html =
        QStringLiteral("<p align=\"right\"><font size=\"30\" color=\"#000000\">%1</font><br/>"
                       "<font size=\"24\" color=\"#999999\">%2</font></p>")
            .arg(home::dayLabel(seconds), home::yearLabel(seconds));
    auto date = UiManager::getTextField(html, 0, 0, 70, 0, Qt::black, 24, false, true, false, "right");
    // The field is 70 wide from x = 2, so the right-aligned date ends at 72, 6 short of the
    // marker.
    date->setPosition(MARKER_X - 76, markerY - 8);
    container_->addChild(std::move(date));
}

void HomeScreen::addEmptyFootprint() {
    auto* box = container_->addChild(
        TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, {12, 12, 26, 26}));
    box->setSize(480, 130);
    box->setPosition(CARD_X, 30);
    // No-break spaces indent both lines of the text.
    const QString lead = QString(2, QChar(0x00A0));
    auto text = UiManager::getTextField(lead + "从这一刻起，提升英语听说能力，\n" + lead + "全在你掌控之中。",
                                        0, 0, 0, 0, Qt::black, 30);
    text->setWordWrap(false);
    text->setPosition(CARD_X + (480 - text->textWidth()) / 2, 30 + (130 - text->textHeight()) / 2);
    container_->addChild(std::move(text));
    // With no day logged, today's date stands on the line as the newest.
    addDayMarks(Clock::now().toSecsSinceEpoch(), 30, true);

    if (!home::showTips(storedAnswer(), now()))
        return;
    // The first callback stores the present time, which keeps the popup away for the rest of the
    // day; the second stores the mark that ends it for good. Neither captures the screen, so they
    // do not depend on its lifetime.
    PopupManager::showProfileTips(
        [] { KeyValueStore::named(home::STORE).setValue(home::KEY, Clock::now().toMSecsSinceEpoch()); },
        [] { KeyValueStore::named(home::STORE).setValue(home::KEY, home::NEVER); });
}

// The old listener is cancelled first, or each synchronisation would add another and multiply the
// rebuilds. The list pointer is cleared before the children go, so that it does not outlast the
// list.
void HomeScreen::rebuild() {
    syncWait_.cancelAll();
    controller_.dispose();
    container_ = nullptr;
    removeChildren();
    build();
}

void HomeScreen::onBack(const display::TouchEvent& touch, const display::Sprite& area) {
    // Without a page to go up to, the tap does nothing.
    if (!UiManager::isClick(area, touch) || !ScreenManager::PAGE_UP)
        return;
    ScreenManager::isBack = true;
    const QString up = *ScreenManager::PAGE_UP;
    ScreenManager::gotoScreen(up, ScreenManager::classObj[up]);
}

// Once the screen has left, a synchronisation must not rebuild it.
void HomeScreen::leftStage() {
    syncWait_.cancelAll();
    controller_.dispose();
}

} // namespace oralnest
