/*
 * Runs downloads from three waiting queues through a limited number of loaders and announces each
 * stage. `load` wraps an address in a `ResInfo`, `loadRes` queues it by priority and `loadNextRes`
 * starts it; the loader's events lead to `onCompleted` or `checkRetry`, which free the slot and
 * call `loadNextRes` again. All of it shares one static `State` without a lock, so calls belong on
 * one thread. Listeners run in the middle of these steps and may call back in, so the code copies
 * pointers and checks again after announcing.
 */
#include "download/download_manager.h"

#include "base/action.h"
#include "download/check_block_timer.h"
#include "download/res_buffer.h"
#include "download/res_loader.h"

#include <algorithm>

namespace oralnest {
namespace {

using Priority = DownLoadPriorityType;

struct Subscription {
    // Already includes the RID's digits when the listener hears one RID only.
    QString type;
    int priority = 0;
    Lifetime owner;
    DownloadManager::Listener listener;
};

// Notes that an owner listens to one RID. `announce` looks here before it sends an event a second
// time under the RID's own type.
struct RidPair {
    quint32 rid;
    Lifetime owner;
};

// Is itself an `Owner`, so that the listeners on loaders can be added and removed in its name.
struct State : Owner {
    std::vector<std::shared_ptr<ResLoader>> loading;
    std::vector<ResInfoPtr> high;
    std::vector<ResInfoPtr> low;
    std::vector<ResInfoPtr> idle;
    quint32 completed = 0;
    // Counts requests whose retries have run out, not single failed attempts.
    quint32 failed = 0;
    std::vector<std::shared_ptr<Subscription>> subscriptions;
    std::vector<RidPair> registry;
};

void onBlock(const std::shared_ptr<ResLoader>& loader);

State& state() {
    // The block listener is added once, on first use; a loader stuck without it would never be
    // retried.
    static State* const instance = [] {
        static State made;
        CheckBlockTimer::dispatcher().addEventListener(CheckBlockTimer::RES_LOAD_BLOCKED, made, onBlock);
        return &made;
    }();
    return *instance;
}

/// Drops the subscriptions whose owner has ended. Owners end theirs by ending themselves (a batch does so
/// after every round), so without this the list would grow with every round and every dispatch would scan it.
void dropEnded() {
    std::erase_if(state().subscriptions,
                  [](const auto& subscription) { return !subscription->owner.alive(); });
    std::erase_if(state().registry, [](const RidPair& pair) { return !pair.owner.alive(); });
}

// Calls listeners from a copy, since a listener may add or remove subscriptions while it runs. The
// copy keeps the list's priority order, and a subscription whose owner ends midway is skipped.
void dispatch(const DownloadEvent& event) {
    dropEnded();
    std::vector<std::shared_ptr<Subscription>> hearing;
    for (const auto& subscription : state().subscriptions)
        if (subscription->type == event.type)
            hearing.push_back(subscription);
    for (const auto& subscription : hearing)
        if (subscription->owner.alive())
            subscription->listener(event);
}

/// Global listeners first, then, when anyone listens to this RID, the same payload under the RID's own type.
void announce(DownloadEvent event, quint32 rid) {
    dispatch(event);
    // Read after the first dispatch, so a RID that a global listener has just registered is heard
    // too.
    const auto& registry = state().registry;
    if (std::ranges::any_of(registry, [rid](const RidPair& pair) { return pair.rid == rid; })) {
        event.type += QString::number(rid);
        dispatch(event);
    }
}

void announceFull(const QString& type, const ResLoader& loader) {
    announce({type, loader.data(), loader.bytes(), loader.stateInfo(), loader.resInfo()},
             loader.resInfo()->RID());
}

void announceRid(const QString& type, quint32 rid) {
    announce({type, rid, std::nullopt, nullptr, nullptr}, rid);
}

// Compares the loader itself, not its RID: a retry runs the same request in a new loader, and a
// late event of the old one must not count.
bool isLoading(const ResLoader* loader) {
    return std::ranges::any_of(state().loading,
                               [loader](const auto& running) { return running.get() == loader; });
}

/// Stops hearing the loader and takes it out of the running starts.
void release(const std::shared_ptr<ResLoader>& loader) {
    // Must name the same five types that `start` listens to.
    for (const auto* type :
         {&ResLoader::RES_LOAD_REQUEST, &ResLoader::RES_LOAD_DATAOPEN, &ResLoader::RES_LOAD_PROGRESS,
          &ResLoader::RES_LOAD_COMPLETED, &ResLoader::RES_LOAD_FAILED})
        loader->removeEventListener(*type, state());
    CheckBlockTimer::unAssign(loader.get());
    // `loader` must be the caller's own pointer, not a reference into this vector, because erasing
    // shifts the elements.
    std::erase(state().loading, loader);
}

void loadNextRes();
void loadRes(const ResInfoPtr& info);

// Removes every entry with this RID and tells whether there was one. Running starts are touched
// only with `cancelLoading`, and `silent` holds back `LOAD_CANCEL` but not `REMOVE_FROM_QUEUE`.
// Freed slots are not filled here; the callers do that through `loadNextRes`.
bool cancelResByID(quint32 rid, bool cancelLoading, bool silent = false) {
    bool found = false;
    if (cancelLoading) {
        auto& loading = state().loading;
        for (auto index = loading.size(); index-- > 0;) {
            // Listeners called further down may shrink the vector, so the index is tested again on
            // each pass.
            if (index >= loading.size() || loading[index]->resInfo()->RID() != rid)
                continue;
            const auto loader = loading[index];
            // Released before it is cancelled, so that nothing the loader reports while stopping
            // reaches the handlers here.
            release(loader);
            loader->cancel();
            if (!silent)
                announceFull(DownloadEvent::LOAD_CANCEL, *loader);
            loader->destroy();
            found = true;
        }
    }
    for (auto* queue : {&state().high, &state().low, &state().idle}) {
        for (auto index = queue->size(); index-- > 0;) {
            if (index >= queue->size() || (*queue)[index]->RID() != rid)
                continue;
            // A copy, as the entry is erased before the request is announced and destroyed.
            const ResInfoPtr info = (*queue)[index];
            queue->erase(queue->begin() + static_cast<std::ptrdiff_t>(index));
            announceRid(DownloadEvent::REMOVE_FROM_QUEUE, rid);
            info->destroy();
            found = true;
        }
    }
    return found;
}

// Stops a running start and queues the same `ResInfo` again under another priority. `info` is
// taken first because the loader is destroyed on the way.
void deferLoadingRes(const std::shared_ptr<ResLoader>& loader, bool silent, const QString& priority) {
    const ResInfoPtr info = loader->resInfo();
    for (const auto* type :
         {&ResLoader::RES_LOAD_REQUEST, &ResLoader::RES_LOAD_DATAOPEN, &ResLoader::RES_LOAD_PROGRESS,
          &ResLoader::RES_LOAD_COMPLETED, &ResLoader::RES_LOAD_FAILED})
        loader->removeEventListener(*type, state());
    CheckBlockTimer::unAssign(loader.get());
    cancelResByID(info->RID(), true, silent);
    info->setPriority(priority);
    loadRes(info);
}

void onCompleted(const std::shared_ptr<ResLoader>& loader) {
    if (isLoading(loader.get())) {
        // Released first, so a listener of `LOAD_COMPLETE` that calls `load` already finds the
        // slot free.
        release(loader);
        ++state().completed;
        // The buffer is filled before the announcement, so listeners can find the resource there.
        if (const auto& buffer = loader->resInfo()->targetBuffer())
            buffer->addRes(loader.get());
        announceFull(DownloadEvent::LOAD_COMPLETE, *loader);
        loader->destroy();
    }
    loadNextRes();
}

// Handles a failed or blocked start: another try while the matching counter lasts, else
// `LOAD_FAIL`. The next start is looked for even when this loader was no longer running.
void checkRetry(const std::shared_ptr<ResLoader>& loader, bool block) {
    if (isLoading(loader.get())) {
        ResInfo& info = *loader->resInfo();
        // Blocks and failures use up separate counters. With 2 fail retries, the failures leave 1,
        // 0 and -1: the first two start again and the third is final.
        const qint32 left = block ? info.blockRetryTimes() - 1 : info.failRetryTimes() - 1;
        block ? info.setBlockRetryTimes(left) : info.setFailRetryTimes(left);
        if (left >= 0) {
            // Silent, so listeners hear no `LOAD_CANCEL` for a request that goes on.
            deferLoadingRes(loader, true, Priority::HIGH_UP);
        } else {
            release(loader);
            ++state().failed;
            announceFull(DownloadEvent::LOAD_FAIL, *loader);
            loader->destroy();
        }
    }
    loadNextRes();
}

void onBlock(const std::shared_ptr<ResLoader>& loader) {
    if (!isLoading(loader.get()))
        return;
    // A listener may cancel the loader here; `checkRetry` tests again whether it is still running.
    announceFull(DownloadEvent::LOAD_BLOCK, *loader);
    checkRetry(loader, true);
}

void start(const ResInfoPtr& info) {
    const auto loader = std::make_shared<ResLoader>(info);
    // The loader stores these handlers, so a strong pointer in them would keep it alive through
    // itself.
    const std::weak_ptr<ResLoader> weak = loader;
    const auto forward = [weak](const QString& type) {
        return [weak, type] {
            if (const auto locked = weak.lock())
                announceFull(type, *locked);
        };
    };
    loader->addEventListener(ResLoader::RES_LOAD_REQUEST, state(), forward(DownloadEvent::LOAD_REQUEST));
    loader->addEventListener(ResLoader::RES_LOAD_DATAOPEN, state(), forward(DownloadEvent::LOAD_OPEN));
    loader->addEventListener(ResLoader::RES_LOAD_PROGRESS, state(), forward(DownloadEvent::LOAD_PROGRESS));
    loader->addEventListener(ResLoader::RES_LOAD_COMPLETED, state(), [weak] {
        if (const auto locked = weak.lock())
            onCompleted(locked);
    });
    loader->addEventListener(ResLoader::RES_LOAD_FAILED, state(), [weak] {
        if (const auto locked = weak.lock())
            checkRetry(locked, false);
    });
    // Must come before `load()`: the completion and failure handlers act only on a loader found in
    // this list.
    state().loading.push_back(loader);
    CheckBlockTimer::assign(loader);
    loader->load();
}

// The queue must not be empty.
ResInfoPtr takeHead(std::vector<ResInfoPtr>& queue) {
    ResInfoPtr head = queue.front();
    queue.erase(queue.begin());
    return head;
}

/// Fills the free slots. A start reports only from the event loop, so the loop here never meets its end.
void loadNextRes() {
    State& s = state();
    while (s.loading.size() < DownloadManager::MAX_SYNC) {
        if (!s.high.empty()) {
            // Only the high queue starts loaders directly. Low and idle entries are first moved
            // into it below, where `loadRes` calls this function again and starts them.
            start(takeHead(s.high));
        } else if (!s.low.empty() || (!s.idle.empty() && s.loading.size() < DownloadManager::MAX_SYNC_IDLE)) {
            // Idle entries get their turn only when the low queue is empty and fewer than
            // `MAX_SYNC_IDLE` starts are running.
            const ResInfoPtr moved = takeHead(s.low.empty() ? s.idle : s.low);
            moved->setPriority(Priority::HIGH_END);
            loadRes(moved);
        }
        if (s.high.empty()) {
            // Nothing is running or waiting. Any later call that finds the same announces it
            // again, so listeners may hear this event several times in a row.
            if (s.loading.empty())
                dispatch({DownloadEvent::QUEUE_EMPTY, {}, std::nullopt, nullptr, nullptr});
            return;
        }
    }
}

/// Inserts before the first entry of `endPriority`, or at the end.
void insertBefore(std::vector<ResInfoPtr>& queue, const ResInfoPtr& info, const QString& endPriority) {
    // With an "up" entry A and an "end" entry B queued, a new "up" entry C gives A, C, B: first
    // come, first served within a priority.
    const auto first = std::ranges::find_if(
        queue, [&](const ResInfoPtr& entry) { return entry->priority() == endPriority; });
    queue.insert(first, info);
}

void loadImmediately(const ResInfoPtr& info) {
    State& s = state();
    if (s.loading.size() >= DownloadManager::MAX_SYNC) {
        std::shared_ptr<ResLoader> smallest;
        // Above the usual shares of 0 to 1, so the first candidate is taken.
        double smallestShare = 2;
        for (const auto& loader : s.loading) {
            if (loader->resInfo()->priority() == Priority::IMMEDIATELY)
                continue;
            const ResStateInfo& done = *loader->stateInfo();
            // An unknown total counts as nothing loaded, which also avoids dividing by zero. Of 30
            // of 100 bytes and 80 of 100, the first is chosen with 0.3.
            const double share = done.dataTotal == 0 ? 0 : double(done.dataLoaded) / done.dataTotal;
            if (share < smallestShare) {
                smallest = loader;
                smallestShare = share;
            }
        }
        // Stays null when all running starts are immediate themselves; then none is stopped.
        if (smallest)
            deferLoadingRes(smallest, false, Priority::IMMEDIATELY);
    }
    // Goes ahead of earlier immediate requests too, so the newest comes first.
    s.high.insert(s.high.begin(), info);
    announceRid(DownloadEvent::ADD_TO_QUEUE, info->RID());
}

void loadRes(const ResInfoPtr& info) {
    State& s = state();
    const QString priority = info->priority();
    // Called for the high queue only: a low or idle request is announced with `ADD_TO_QUEUE` when
    // it moves up, not when it is first queued.
    const auto enterHigh = [&] { announceRid(DownloadEvent::ADD_TO_QUEUE, info->RID()); };
    if (priority == Priority::IMMEDIATELY) {
        loadImmediately(info);
    } else if (priority == Priority::HIGH_UP) {
        insertBefore(s.high, info, Priority::HIGH_END);
        enterHigh();
    } else if (priority == Priority::HIGH_END) {
        s.high.push_back(info);
        enterHigh();
    } else if (priority == Priority::LOW_UP) {
        insertBefore(s.low, info, Priority::LOW_END);
    } else if (priority == Priority::LOW_END) {
        s.low.push_back(info);
    } else if (priority == Priority::IDLE_UP) {
        insertBefore(s.idle, info, Priority::IDLE_END);
    } else if (priority == Priority::IDLE_END) {
        s.idle.push_back(info);
    }
    loadNextRes();
}

bool captionMatches(const ResInfo& info, const QString& caption, bool asPrefix) {
    // A request without a caption matches nothing, not even an empty prefix, which matches all
    // requests that have one.
    if (!info.caption())
        return false;
    return asPrefix ? info.caption()->startsWith(caption) : *info.caption() == caption;
}

} // namespace

// By the time the RID is returned, `ADD_TO_QUEUE` may have been announced and the loader started.
// A listener added for the RID right after still hears the loader's events, since those come from
// the event loop.
quint32 DownloadManager::load(const QString& url, LoadOptions options) {
    auto info = std::make_shared<ResInfo>(
        url, ResInfo::Options{std::move(options), RETRY_TIMES_FAIL, RETRY_TIMES_BLOCK});
    state();
    loadRes(info);
    return info->RID();
}

// Without a list nothing is cancelled, but free slots are still filled.
void DownloadManager::cancelRidList(const std::optional<std::vector<quint32>>& ridList, bool cancelLoading) {
    if (ridList)
        for (const quint32 rid : *ridList)
            cancelResByID(rid, cancelLoading);
    loadNextRes();
}

void DownloadManager::cancelByCaption(const QString& caption, bool asPrefix, bool cancelLoading) {
    // RIDs are collected first, because cancelling changes the very lists being searched.
    std::vector<quint32> running;
    for (const auto& loader : state().loading)
        if (captionMatches(*loader->resInfo(), caption, asPrefix))
            running.push_back(loader->resInfo()->RID());
    std::vector<quint32> waiting;
    for (const auto* queue : {&state().high, &state().low, &state().idle})
        for (const auto& info : *queue)
            if (captionMatches(*info, caption, asPrefix))
                waiting.push_back(info->RID());
    for (const quint32 rid : running)
        cancelResByID(rid, cancelLoading);
    for (const quint32 rid : waiting)
        cancelResByID(rid, cancelLoading);
    loadNextRes();
}

void DownloadManager::addEventListener(const QString& type, const Owner& owner, Listener listener,
                                       quint32 rid, int priority) {
    dropEnded();
    QString heard = type;
    if (rid != 0) {
        // RID 0 stands for no RID: such a listener hears the event for all requests.
        state().registry.push_back({rid, owner.lifetime()});
        heard += QString::number(rid);
    }
    auto& subscriptions = state().subscriptions;
    // Keeps the list sorted from high to low priority, equal ones in order of arrival: adding 5 to
    // 5, 0 puts the new one between them.
    const auto after = std::ranges::find_if(
        subscriptions, [priority](const auto& subscription) { return subscription->priority < priority; });
    subscriptions.insert(after, std::make_shared<Subscription>(
                                    Subscription{heard, priority, owner.lifetime(), std::move(listener)}));
}

void DownloadManager::removeEventListener(const QString& type, const Owner& owner) {
    const Lifetime lifetime = owner.lifetime();
    const auto unsubscribe = [&](const QString& heard) {
        std::erase_if(state().subscriptions, [&](const auto& subscription) {
            return subscription->type == heard && subscription->owner == lifetime;
        });
    };
    unsubscribe(type);
    auto& registry = state().registry;
    const auto pair =
        std::ranges::find_if(registry, [&](const RidPair& held) { return held.owner == lifetime; });
    if (pair != registry.end()) {
        // Copied out before the erase, which makes `pair` invalid.
        const quint32 rid = pair->rid;
        registry.erase(pair);
        unsubscribe(type + QString::number(rid));
    }
}

// May include subscriptions of ended owners, as those are dropped only at the next dispatch or
// added listener.
std::size_t DownloadManager::listenerCount() {
    return state().subscriptions.size();
}

quint32 DownloadManager::completedCount() {
    return state().completed;
}

quint32 DownloadManager::failedCount() {
    return state().failed;
}

// A view of the live list, like the three queues below: starting, finishing or cancelling a
// download changes it, so copy it before doing so inside a loop.
const std::vector<std::shared_ptr<ResLoader>>& DownloadManager::loadingQueue() {
    return state().loading;
}

const std::vector<ResInfoPtr>& DownloadManager::highQueue() {
    return state().high;
}

const std::vector<ResInfoPtr>& DownloadManager::lowQueue() {
    return state().low;
}

const std::vector<ResInfoPtr>& DownloadManager::idleQueue() {
    return state().idle;
}

} // namespace oralnest
