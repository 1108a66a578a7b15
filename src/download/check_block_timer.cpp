/*
 * Gives every assigned loader a repeating timer that compares its byte count with the count at the
 * previous tick, and dispatches `RES_LOAD_BLOCKED` when the two are equal. Watches are keyed by
 * the loader's address, so `unAssign` has to come before that address can be used again.
 */
#include "download/check_block_timer.h"

#include "download/hash_map.h"
#include "download/res_loader.h"

#include <vector>

namespace oralnest {
namespace {

struct Watch {
    std::weak_ptr<ResLoader> loader;
    std::unique_ptr<Timer> timer;
};

struct Detector {
    std::vector<std::unique_ptr<Timer>> pool;
    HashMap<const ResLoader*, std::shared_ptr<Watch>> watches;
};

Detector& detector() {
    static Detector instance;
    return instance;
}

// Both locks are held through the dispatch, because a listener may call `unAssign` for this very
// loader.
void tick(const std::weak_ptr<Watch>& weakWatch) {
    const auto watch = weakWatch.lock();
    const auto loader = watch ? watch->loader.lock() : nullptr;
    if (!loader)
        return;
    ResStateInfo& state = *loader->stateInfo();
    // With 4096 bytes at both ticks the loader is reported; with 4096 and then 5000, 5000 becomes
    // the new mark.
    if (state.dataLoaded == state.lastDataLoaded)
        CheckBlockTimer::dispatcher().dispatchEvent(CheckBlockTimer::RES_LOAD_BLOCKED, loader);
    else
        state.lastDataLoaded = state.dataLoaded;
}

} // namespace

void CheckBlockTimer::assign(const std::shared_ptr<ResLoader>& loader) {
    Detector& state = detector();
    auto watch = std::make_shared<Watch>();
    watch->loader = loader;
    if (state.pool.empty()) {
        watch->timer = std::make_unique<Timer>();
    } else {
        watch->timer = std::move(state.pool.back());
        state.pool.pop_back();
    }
    // The capture is weak because the watch owns the timer, and a strong one would keep both alive
    // for good.
    watch->timer->repeat(DEFAULT_BLOCK_TIME, [weak = std::weak_ptr(watch)] { tick(weak); });
    state.watches.add(loader.get(), std::move(watch));
}

// A null or unwatched loader is ignored, so calling this twice for one loader does no harm.
void CheckBlockTimer::unAssign(const ResLoader* loader) {
    if (!loader)
        return;
    const auto watch = detector().watches.remove(loader);
    if (!watch)
        return;
    (*watch)->timer->stop();
    detector().pool.push_back(std::move((*watch)->timer));
}

EventDispatcher& CheckBlockTimer::dispatcher() {
    static EventDispatcher instance;
    return instance;
}

int CheckBlockTimer::pooledTimers() {
    return static_cast<int>(detector().pool.size());
}

} // namespace oralnest
