/*
 * Keeps listeners behind shared pointers and dispatches over a copied list, so that handlers may
 * change the subscriptions or destroy the dispatcher meanwhile. Listeners that are spent or whose
 * owner has gone are skipped, and the next add sweeps them out.
 */
#include "base/event_dispatcher.h"

#include <algorithm>

namespace oralnest {

void EventDispatcher::add(Listener listener) {
    std::erase_if(listeners_, [](const auto& each) { return !each->active(); });
    const auto same = [&](const auto& each) {
        return each->method == listener.method && each->owner == listener.owner && each->key == listener.key;
    };
    // Closures have no method to compare by, so they skip the search for duplicates.
    if (!listener.method || std::ranges::none_of(listeners_, same))
        listeners_.push_back(std::make_shared<Listener>(std::move(listener)));
}

void EventDispatcher::remove(const Key& key, const Lifetime& owner, const std::optional<MethodKey>& method) {
    std::erase_if(listeners_, [&](const auto& each) {
        return each->owner == owner && each->key == key && (!method || each->method == method);
    });
}

bool EventDispatcher::has(const Key& key) const {
    return std::ranges::any_of(listeners_,
                               [&](const auto& each) { return each->active() && each->key == key; });
}

void EventDispatcher::dispatch(const Key& key, const void* data) {
    std::vector<std::shared_ptr<Listener>> subscribed;
    std::ranges::copy_if(listeners_, std::back_inserter(subscribed),
                         [&](const auto& each) { return each->key == key; });
    for (const auto& listener : subscribed) {
        if (!listener->active())
            continue;
        // Marked before the call, so that a handler dispatching the same event again is not
        // entered twice.
        listener->spent = listener->once;
        listener->call(data);
    }
}

} // namespace oralnest
