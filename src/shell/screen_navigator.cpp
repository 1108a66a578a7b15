/*
 * Swaps screens inside one sprite, sliding the old one out while the new one slides in. showScreen
 * obtains the incoming screen, place sets both in motion, and finish settles the new one and hands
 * the old one to release. active_ and leaving_ hold the pair, and leaving_ is set only while a
 * slide is under way.
 */
#include "shell/screen_navigator.h"

#include "platform/display/tween.h"

#include <stdexcept>

namespace oralnest {

ScreenNavigator::ScreenNavigator(LogicManager& logic, double width) : logic_(logic), width_(width) {
    setClipped(false);
}

ScreenNavigator::~ScreenNavigator() {
    // Shared screens go back to the registry, which outlives the navigator; the others die with it.
    for (Screen* screen : {leaving_, active_})
        if (screen && logic_.isShared(screen))
            release(screen);
}

void ScreenNavigator::addScreen(const QString& id, const ScreenClass& screenClass) {
    screens_[id] = &screenClass;
}

void ScreenNavigator::addScreen(const QString& id, Screen& shared) {
    screens_[id] = &shared;
}

void ScreenNavigator::showScreen(const QString& id) {
    const auto found = screens_.find(id);
    if (found == screens_.end())
        throw std::logic_error("no screen is registered under " + id.toStdString());
    if (id == activeId_)
        return;
    // leaving_ has room for one screen, so a running slide is ended before place overwrites it. A
    // shared screen still sliding out is thus given back before lend is asked for it again.
    if (leaving_)
        finish();

    Screen* incoming = nullptr;
    if (const auto* screenClass = std::get_if<const ScreenClass*>(&found->second))
        incoming = addChild((*screenClass)->create());
    else
        incoming = addChild(logic_.lend(std::get<Screen*>(found->second)));

    const qsizetype onStack = stack_.indexOf(id);
    const bool backwards = onStack >= 0;
    // From [a, b, c], showing a finds index 0 and cuts the stack to [a]; showing b after that
    // counts as forwards again.
    if (backwards)
        stack_.resize(onStack + 1);
    else
        stack_.append(id);
    activeId_ = id;
    place(incoming, backwards);
}

void ScreenNavigator::place(Screen* incoming, bool backwards) {
    leaving_ = active_;
    active_ = incoming;
    if (!leaving_) {
        finish();
        return;
    }
    // With a width of 640, going back starts the new screen at -640 and sends the old one to 640;
    // going forwards flips both signs.
    const double direction = backwards ? 1 : -1;
    incoming->setX(-direction * width_);
    display::Tween::to(*leaving_, DURATION, {.x = direction * width_});
    display::Tween::to(*incoming, DURATION, {.x = 0.0}, display::Ease::Out, [this] { finish(); });
}

// Also serves the first screen, which has nothing to slide against, and cuts a slide short;
// killing the tweens then keeps the pending callback from finishing a second time.
void ScreenNavigator::finish() {
    for (Screen* screen : {leaving_, active_})
        if (screen)
            display::Tween::killTweensOf(*screen);
    active_->setX(0);
    if (Screen* old = std::exchange(leaving_, nullptr))
        release(old);
    dispatchEvent(TRANSITION_COMPLETE);
}

void ScreenNavigator::release(Screen* screen) {
    if (!logic_.isShared(screen)) {
        // The screen may be running the handler that asked for the change: destroy it afterwards.
        screen->dispose();
        return;
    }
    std::unique_ptr<Sprite> removed = screen->removeFromParent();
    logic_.giveBack(std::unique_ptr<Screen>(static_cast<Screen*>(removed.release())));
}

} // namespace oralnest
