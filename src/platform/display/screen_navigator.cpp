/*
 * Swaps registered screens, keeping at most one arriving and one leaving at a time. showScreen
 * takes a sprite from its Entry, adjusts the stack and starts the tweens; finishTransition, run by
 * the clock or by the next showScreen, puts the new screen in place and hands the old one to
 * release. The transition_ owner holds the timer, so cancelling it prevents a second finish.
 */
#include "platform/display/screen_navigator.h"

#include "base/background.h"
#include "platform/display/tween.h"

#include <stdexcept>

namespace oralnest::display {

ScreenNavigator::ScreenNavigator(double width, double height) {
    setSize(width, height);
    setClipped(true);
}

ScreenNavigator::~ScreenNavigator() {
    transition_.cancelAll();
    removeChildren();
}

void ScreenNavigator::addScreen(const QString& id, Factory factory) {
    screens_[id] = Entry{std::move(factory), nullptr, nullptr};
}

void ScreenNavigator::addScreen(const QString& id, std::unique_ptr<Sprite> screen) {
    Sprite* shared = screen.get();
    // This plain pointer stays valid while ownership moves between the Entry and the display list,
    // so instance works in both states.
    screens_[id] = Entry{{}, std::move(screen), shared};
}

void ScreenNavigator::removeScreen(const QString& id) {
    if (id == activeId_ || id == leavingId_)
        throw std::logic_error("cannot remove the screen being shown: " + id.toStdString());
    screens_.erase(id);
    std::erase(stack_, id);
}

Sprite* ScreenNavigator::instance(const QString& id) const {
    const auto found = screens_.find(id);
    return found == screens_.end() ? nullptr : found->second.shared;
}

Sprite* ScreenNavigator::showScreen(const QString& id) {
    const auto found = screens_.find(id);
    if (found == screens_.end())
        throw std::out_of_range("no screen registered as " + id.toStdString());
    if (id == activeId_ && active_)
        return nullptr;
    // Ends a running change at once, which dispatches its TRANSITION_COMPLETE and frees leaving_
    // for the screen about to go.
    if (isTransitioning())
        finishTransition();

    Entry& entry = found->second;
    // A null result throws before the stack or the active screen is touched.
    std::unique_ptr<Sprite> made = entry.factory ? entry.factory() : std::move(entry.kept);
    if (!made)
        throw std::logic_error("screen " + id.toStdString() + " is not available");

    const auto onStack = std::ranges::find(stack_, id);
    const bool back = onStack != stack_.end();
    // With a, b, c on the stack, showing a cuts it to a alone and slides from the left; showing d
    // appends it and slides from the right.
    if (back)
        stack_.erase(onStack + 1, stack_.end());
    else
        stack_.push_back(id);

    leaving_ = active_;
    leavingId_ = activeId_;
    activeId_ = id;
    const double distance = width();
    made->setPosition(leaving_ ? (back ? -distance : distance) : 0, 0);
    active_ = addChild(std::move(made));
    pendingComplete_ = true;
    if (leaving_) {
        // A screen on its way out takes no more touches: its handlers would act for a screen already left.
        leaving_->setTouchable(false);
        Tween::to(*active_, transitionDuration, {.x = 0}, Ease::Out);
        Tween::to(*leaving_, transitionDuration, {.x = back ? distance : -distance}, Ease::Out);
    }
    Clock::after(leaving_ ? transitionDuration : 0ms, transition_, [this] { finishTransition(); });
    return active_;
}

void ScreenNavigator::release(Sprite* screen, const QString& id) {
    std::unique_ptr<Sprite> taken = removeChild(screen);
    // An Entry without a factory gets its sprite back, with the touches that showScreen switched
    // off restored.
    const auto found = screens_.find(id);
    if (found != screens_.end() && !found->second.factory) {
        taken->setTouchable(true);
        found->second.kept = std::move(taken);
        return;
    }
    // Destroyed after the current action, which may be a handler of that very screen.
    post(Owner::app(), [gone = std::shared_ptr<Sprite>(std::move(taken))] {});
}

void ScreenNavigator::finishTransition() {
    transition_.cancelAll();
    if (active_) {
        Tween::killTweensOf(*active_);
        active_->setX(0);
    }
    if (leaving_) {
        Tween::killTweensOf(*leaving_);
        release(leaving_, leavingId_);
        leaving_ = nullptr;
        leavingId_.clear();
    }
    if (pendingComplete_) {
        // Cleared before dispatching, and the id copied, because a listener may call showScreen,
        // which changes both.
        pendingComplete_ = false;
        const QString id = activeId_;
        dispatchEvent(TRANSITION_COMPLETE, id);
    }
}

} // namespace oralnest::display
