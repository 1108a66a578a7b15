/*
 * Turns touches on the strip into page changes and, at either end, into a change of exercise.
 * index_ is the page that counts, and the strip's scroll position is made to follow it. The step
 * past an end sets UnitInfo::wherePaty before openExercise, because the pager of the screen that
 * opens reads it in channel to choose its first page. The neighbours of the open exercise come
 * from UnitInfo::unitPatyOBJ, looked up under UnitInfo::patyId.
 */
#include "workbook/pager.h"

#include "base/background.h"
#include "base/unit_message.h"
#include "content/library_data.h"
#include "content/unit_info.h"
#include "platform/display/scroll_container.h"
#include "shell/item_base.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"

namespace oralnest::workbook {
namespace {

constexpr Millis SETTLE = 100ms, TURN = 200ms;

const ScreenClass* classFor(const QString& id) {
    const auto found = ScreenManager::classObj.find(id);
    return found == ScreenManager::classObj.end() ? nullptr : found->second;
}

/// The position of the open exercise in its part, or -1.
int openPosition(const std::vector<std::shared_ptr<const PatyVO>>& list) {
    // Compares pointers, not ids: the list must hold the very object that openExercise put in
    // UnitInfo::pVo.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == UnitInfo::pVo)
            return int(i);
    return -1;
}

} // namespace

void openExercise(const std::shared_ptr<const PatyVO>& exercise) {
    if (!exercise)
        return;
    const std::optional<LibraryVO> row = LibraryData::getVO(exercise->type);
    if (!row)
        return;
    // All the shared values are in place before gotoScreen, as the new screen works from them. An
    // exercise whose type has no library row changes nothing.
    LibraryData::setLibrary(row->name, exercise);
    UnitInfo::patyId = exercise->parentId;
    UnitInfo::patyChildType = exercise->type;
    UnitInfo::pVo = exercise;
    UnitInfo::titleName = exercise->name;
    ScreenManager::gotoScreen(row->name, classFor(row->name));
}

UnitScrolling::UnitScrolling(display::ScrollContainer& strip, std::function<int()> pageCount,
                             PageQuestion question)
    : strip_(strip), pageCount_(std::move(pageCount)), question_(std::move(question)) {
    strip_.setWidth(639);
    strip_.setDirection(display::ScrollDirection::Horizontal);
    strip_.setThumbVisible(false);
    strip_.addEventListener(display::ScrollContainer::DRAG_BEGIN, listening_, [this] { dragged_ = true; });
    strip_.addEventListener(display::ScrollContainer::SCROLL_COMPLETE, listening_, [this] {
        strip_.setDraggable(true);
        // Pins the strip to the exact page once it rests, for example x = 1280 for page 2, but
        // leaves a newer glide alone.
        if (!strip_.isScrolling())
            strip_.setScrollX(index_ * PAGE_WIDTH);
    });
    strip_.addEventListener(display::Sprite::TOUCH, listening_,
                            [this](const display::TouchEvent& touch) { onTouch(touch); });
}

void UnitScrolling::onTouch(const display::TouchEvent& touch) {
    if (touch.began())
        dragged_ = false;
    // The swipe test follows the whole touch: it notes where the touch began.
    const QString direction = UiManager::isMove(strip_, touch);
    if (!touch.ended())
        return;
    // Reads the flag and resets it in one step; the posted turn works on this copy, since another
    // touch may have begun by then.
    const bool dragged = std::exchange(dragged_, false);
    // The strip handles the release after this handler and may start coasting; the turn comes after it, so
    // that its glide is the one that counts.
    post(listening_, [this, direction, dragged] {
        if (direction == "left")
            scorll_L();
        else if (direction == "right")
            scorll_R();
        else if (dragged)
            scrollTo(index_, SETTLE);
    });
}

void UnitScrolling::channel(int lastIndex) {
    const int last = std::max(0, lastIndex);
    if (UnitInfo::wherePaty == WhereState::GO) {
        // This empties the strip, so on "GO" the pages must be added after channel has run.
        clean();
    } else if (UnitInfo::wherePaty == WhereState::BACK) {
        index_ = last;
        scrollTo(index_, SETTLE);
    } else if (UnitInfo::wherePaty == WhereState::RESULT) {
        // An order of 7 in an exercise whose last page is 4 opens page 4.
        index_ = std::clamp(UnitInfo::backOrder, 0, last);
        scrollTo(index_, SETTLE);
    }
}

void UnitScrolling::clean() {
    index_ = 0;
    strip_.setScrollX(0);
    strip_.removeChildren();
}

void UnitScrolling::setCurrentIndex(int index) {
    index_ = index;
    scrollTo(index_, SETTLE);
}

void UnitScrolling::scrollTo(int index, Millis duration) {
    strip_.scrollTo(index * PAGE_WIDTH, 0, duration);
}

void UnitScrolling::scorll_L() {
    const int pages = pageCount_();
    if (index_ + 1 >= pages) {
        // An exercise without pages has no question to hand over, but the pager still moves on.
        if (pages > 0)
            UnitMessage::dispatch().dispatchEvent(CHECK_PAPERS, question_(pages - 1));
        // Makes the next exercise open at its first page, whatever way this one was entered.
        UnitInfo::wherePaty = WhereState::GO;
        index_ = lastIndex();
        UnitMessage::disTerminatorSound();
        autoNext();
        return;
    }
    ++index_;
    // index_ has already moved, so listeners that ask currentIndex get the new page, as
    // ListenScreen::stopSound does. The question sent next is therefore that of index_ - 1, the
    // page just left.
    dispatchEvent(CHANGE, index_);
    UnitMessage::dispatch().dispatchEvent(CHECK_PAPERS, question_(index_ - 1));
    scrollTo(index_, TURN);
}

void UnitScrolling::scorll_R() {
    if (index_ - 1 < 0) {
        index_ = 0;
        // Makes the previous exercise open at its last page.
        UnitInfo::wherePaty = WhereState::BACK;
        UnitMessage::disTerminatorSound();
        autoUp();
        // When there is no previous exercise the pupil stays here, and the strip glides back to
        // page 0.
        scrollTo(index_, SETTLE);
        return;
    }
    --index_;
    dispatchEvent(CHANGE, index_);
    scrollTo(index_, TURN);
}

void UnitScrolling::autoNext() {
    // A copy, because changePatyChild can make the part list rebuild this map entry while the list
    // is still needed.
    const auto list = UnitInfo::unitPatyOBJ[UnitInfo::patyId];
    const int position = openPosition(list);
    // An exercise that is not in the list has position -1 and goes to the unit result, like the
    // last one.
    if (position >= 0 && position < int(list.size()) - 1) {
        UnitMessage::changePatyChild();
        openExercise(list[size_t(position) + 1]);
        return;
    }
    ScreenManager::gotoScreen("UnitResultScreen");
}

void UnitScrolling::autoUp() {
    const auto list = UnitInfo::unitPatyOBJ[UnitInfo::patyId];
    const int position = openPosition(list);
    // Covers both the first exercise (0) and one not found (-1).
    if (position <= 0)
        return;
    UnitMessage::changePatyChild();
    openExercise(list[size_t(position) - 1]);
}

} // namespace oralnest::workbook
