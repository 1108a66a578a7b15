/*
 * Runs a batch of files as one job on top of the shared download manager. An entry goes from the
 * waiting list to the in-flight map when its load is requested, and its data goes to the results
 * when the matching event comes back. The manager announces the whole app's resources, so the
 * handlers pick out the batch's own by RID. The counters carry on over later rounds instead of
 * starting again at zero.
 */
#include "download/download_package.h"

#include "download/download_manager.h"

#include <QCoreApplication>

#include <numeric>

namespace oralnest {

DownLoadPackage::DownLoadPackage(std::shared_ptr<ResBuffer> targetBuffer)
    : targetBuffer_(std::move(targetBuffer)) {}

DownLoadPackage::~DownLoadPackage() {
    // A batch that lives as long as the app outlives the manager; the process is ending then anyway.
    if (!inFlight_.isEmpty() && QCoreApplication::instance())
        DownloadManager::cancelRidList(inFlight_.getKeyList());
}

void DownLoadPackage::add(WaitLoadResData entry) {
    waitList_.push_back(std::move(entry));
}

void DownLoadPackage::add(const QString& url) {
    add({.url = url, .caption = url});
}

void DownLoadPackage::startLoad() {
    if (waitList_.empty()) {
        dispatchEvent(PackageDownLoadEvent::LOAD_COMPLETE, {});
        return;
    }
    subscribe();
    // Added to, not set: after a round of 2 files, 3 more make 5, and the first progress reads 2 *
    // 100 / 5 = 40.
    totalCount_ += static_cast<quint32>(waitList_.size());
    dispatchEvent(PackageDownLoadEvent::LOAD_PROGRESS,
                  {waitList_.front().tips, loadedCount_ * 100 / totalCount_});
    // The list is emptied before the first load, so entries added meanwhile wait for the next
    // start.
    for (WaitLoadResData& entry : std::exchange(waitList_, {})) {
        const quint32 rid =
            DownloadManager::load(entry.url, {.caption = entry.caption,
                                              .tips = entry.tips,
                                              .type = entry.type,
                                              .priority = entry.priority,
                                              .asynchronousDecoding = entry.asynchronousDecoding,
                                              .parentInfo = entry.parentInfo,
                                              .targetBuffer = targetBuffer_});
        inFlight_.add(rid, std::move(entry));
    }
    ready_ = false;
}

void DownLoadPackage::cancelLoad() {
    // Ended first, so that the cancellations below do not come back through onFail.
    unsubscribe();
    if (!inFlight_.isEmpty())
        DownloadManager::cancelRidList(inFlight_.getKeyList(), true);
    inFlight_.clear();
    waitList_.clear();
    progress_.clear();
    // Dropped entries leave the total: with 2 of 5 finished it falls to 2, and a later round
    // counts on from there.
    totalCount_ = loadedCount_;
    ready_ = true;
    dispatchEvent(PackageDownLoadEvent::LOAD_FAIL, {});
}

ResData DownLoadPackage::getResByCaption(const QString& caption) const {
    // Results come in the map's order, so when two entries share a caption either may be found.
    for (const Stored& stored : results_.getValueList())
        if (stored.info->caption() == caption)
            return stored.data;
    return {};
}

void DownLoadPackage::subscribe() {
    if (subscribed_)
        return;
    subscribed_ = true;
    const auto listen = [this](const QString& type, void (DownLoadPackage::*handler)(const DownloadEvent&)) {
        DownloadManager::addEventListener(
            type, subscriptions_, [this, handler](const DownloadEvent& event) { (this->*handler)(event); });
    };
    listen(DownloadEvent::LOAD_COMPLETE, &DownLoadPackage::onComplete);
    listen(DownloadEvent::LOAD_FAIL, &DownLoadPackage::onFail);
    listen(DownloadEvent::LOAD_PROGRESS, &DownLoadPackage::onProgress);
}

void DownLoadPackage::unsubscribe() {
    subscribed_ = false;
    subscriptions_.cancelAll();
}

void DownLoadPackage::onComplete(const DownloadEvent& event) {
    const quint32 rid = event.resInfo->RID();
    if (!inFlight_.remove(rid))
        return;
    // Stored before counting, so that whoever hears the completion can already look the result up.
    results_.add(event.resInfo.get(), {event.resInfo, event.data});
    if (count(rid))
        complete();
}

void DownLoadPackage::onFail(const DownloadEvent& event) {
    const quint32 rid = event.resInfo->RID();
    const auto entry = inFlight_.remove(rid);
    if (!entry)
        return;
    if (!entry->canSkip)
        cancelLoad();
    else if (count(rid))
        complete();
}

void DownLoadPackage::onProgress(const DownloadEvent& event) {
    const quint32 rid = event.resInfo->RID();
    const auto entry = inFlight_.getValue(rid);
    if (!entry || std::ranges::find(loadedRids_, rid) != loadedRids_.end())
        return;
    const ResStateInfo& state = *event.stateInfo;
    // The product needs 64 bits: 50,000,000 bytes times 100 passes the 32-bit limit. An unknown
    // total counts as 0 percent.
    progress_[rid] = state.dataTotal > 0 ? quint32(quint64(state.dataLoaded) * 100 / state.dataTotal) : 0;
    dispatchEvent(PackageDownLoadEvent::LOAD_PROGRESS, {event.resInfo->tips(), percent()});
}

bool DownLoadPackage::count(quint32 rid) {
    if (ready_)
        return false;
    loadedRids_.push_back(rid);
    ++loadedCount_;
    // Its share now comes from loadedCount_; left here it would count twice.
    progress_.erase(rid);
    return loadedCount_ == totalCount_;
}

void DownLoadPackage::complete() {
    unsubscribe();
    // Set before the announcement, since a listener may start the next round from it, which resets
    // the flag.
    ready_ = true;
    dispatchEvent(PackageDownLoadEvent::LOAD_COMPLETE, {});
}

quint32 DownLoadPackage::percent() const {
    if (totalCount_ == 0)
        return 0;
    const quint64 inProgress =
        std::accumulate(progress_.begin(), progress_.end(), quint64(0),
                        [](quint64 sum, const auto& pair) { return sum + pair.second; });
    // With 4 files, one finished and one at 50 percent, this gives (100 + 50) / 4 = 37.
    return static_cast<quint32>((quint64(loadedCount_) * 100 + inProgress) / totalCount_);
}

} // namespace oralnest
