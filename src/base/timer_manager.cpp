/*
 * Checks its interval entries on every frame it receives and calls those that are due. Adding,
 * removing and each frame end in followFrames, which drops entries without a living owner and
 * joins or leaves the frame event as the list fills or empties.
 */
#include "base/timer_manager.h"

#include <algorithm>

namespace oralnest {

TimerManager& TimerManager::instance() {
    static TimerManager manager;
    return manager;
}

void TimerManager::add(TimerVo entry) {
    entries_.push_back(std::make_shared<TimerVo>(std::move(entry)));
    followFrames();
}

void TimerManager::remove(const Lifetime& owner, const MethodKey& method) {
    const auto found = std::ranges::find_if(
        entries_, [&](const auto& entry) { return entry->owner == owner && entry->method == method; });
    if (found != entries_.end())
        (*found)->owner = {};
    followFrames();
}

std::size_t TimerManager::count() const {
    return std::size_t(
        std::ranges::count_if(entries_, [](const auto& entry) { return entry->owner.alive(); }));
}

void TimerManager::onFrame() {
    for (const auto& entry : std::vector(entries_)) {
        const Millis now = Clock::elapsed();
        if (entry->owner.alive() && now - entry->addTime >= entry->incTime) {
            // Counted from this frame, not from the due time: a 50 ms entry firing at 64 is next
            // due at 114.
            entry->addTime = now;
            entry->callBackFunc();
        }
    }
    followFrames();
}

void TimerManager::followFrames() {
    std::erase_if(entries_, [](const auto& entry) { return !entry->owner.alive(); });
    const bool wanted = !entries_.empty();
    if (!timerTarget || wanted == subscribed_)
        return;
    subscribed_ = wanted;
    if (wanted)
        timerTarget->addListener(*this, [this] { onFrame(); });
    else
        timerTarget->removeListener(*this);
}

} // namespace oralnest
