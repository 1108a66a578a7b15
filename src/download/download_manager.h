#pragma once

#include "base/owner.h"
#include "download/download_event.h"
#include "download/res_info.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace oralnest {

class ResLoader;

/// Fetches resources by address for the whole app: three waiting queues by priority, at most two starts at
/// once, one retry after a failure and five after a block, and an announcement of every step on its own
/// dispatcher, to global listeners and to the listeners of one RID ("load_complete17").
class DownloadManager {
public:
    static constexpr std::size_t MAX_SYNC = 2;
    static constexpr std::size_t MAX_SYNC_IDLE = 1;
    static constexpr qint32 RETRY_TIMES_FAIL = 1;
    static constexpr qint32 RETRY_TIMES_BLOCK = 5;

    using LoadOptions = DownloadOptions;
    using Listener = std::function<void(const DownloadEvent&)>;

    /// Queues a new resource and gives its RID, which is never 0.
    static quint32 load(const QString& url, LoadOptions options = {});
    /// Cancels each RID; without a list it only runs a pass.
    static void cancelRidList(const std::optional<std::vector<quint32>>& ridList, bool cancelLoading = true);
    static void cancelByCaption(const QString& caption, bool asPrefix = true, bool cancelLoading = true);

    /// With rid 0 the listener hears every event of the type, else only that resource's. Higher priorities
    /// hear first; equal ones in the order of subscription.
    static void addEventListener(const QString& type, const Owner& owner, Listener listener, quint32 rid = 0,
                                 int priority = 0);
    /// Ends the owner's subscriptions to the type, and its earliest subscription to one RID.
    static void removeEventListener(const QString& type, const Owner& owner);

    /// The subscriptions held, global and per RID; those of ended owners go at the next subscription or
    /// event.
    static std::size_t listenerCount();

    static quint32 completedCount();
    static quint32 failedCount();

    static const std::vector<std::shared_ptr<ResLoader>>& loadingQueue();
    static const std::vector<ResInfoPtr>& highQueue();
    static const std::vector<ResInfoPtr>& lowQueue();
    static const std::vector<ResInfoPtr>& idleQueue();
};

} // namespace oralnest
