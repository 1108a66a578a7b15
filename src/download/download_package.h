#pragma once

#include "base/event_dispatcher.h"
#include "download/download_event.h"
#include "download/hash_map.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace oralnest {

/// The batch's own announcement: the tips of the entry concerned and the batch's percentage.
struct PackageDownLoadEvent {
    static inline const EventType<PackageDownLoadEvent> LOAD_COMPLETE{"package_load_complete"};
    static inline const EventType<PackageDownLoadEvent> LOAD_FAIL{"package_load_fail"};
    static inline const EventType<PackageDownLoadEvent> LOAD_PROGRESS{"package_load_progress"};

    std::optional<QString> tips;
    quint32 percent = 0;
};

/// One file of a batch, before and while it loads.
struct WaitLoadResData {
    QString url;
    std::optional<QString> caption;
    std::optional<QString> tips;
    std::optional<QString> priority;
    bool asynchronousDecoding = false;
    /// A failure of this entry counts as finished instead of failing the batch.
    bool canSkip = false;
    std::optional<QString> type;
    std::shared_ptr<ResParentInfo> parentInfo;
};

/// Groups several files for one owner: they load together through the download manager, the owner hears one
/// completion or one failure with an overall percentage, and looks the results up by caption afterwards. A
/// failed file without `canSkip` cancels the whole batch; the batch never retries. A batch can be started
/// again; results of earlier rounds stay.
class DownLoadPackage : public EventDispatcher {
public:
    explicit DownLoadPackage(std::shared_ptr<ResBuffer> targetBuffer = nullptr);
    ~DownLoadPackage();
    DownLoadPackage(const DownLoadPackage&) = delete;
    DownLoadPackage& operator=(const DownLoadPackage&) = delete;

    void add(WaitLoadResData entry);
    /// Adds a file whose address is also its caption, with the default options.
    void add(const QString& url);
    void startLoad();
    /// Cancels all outstanding work and announces "package_load_fail".
    void cancelLoad();
    /// The decoded result of a loaded entry with that caption, or nothing.
    ResData getResByCaption(const QString& caption) const;

    quint32 currentCount() const { return loadedCount_; }
    quint32 totalCount() const { return totalCount_; }
    bool ready() const { return ready_; }

private:
    struct Stored {
        ResInfoPtr info;
        ResData data;
    };

    void subscribe();
    void unsubscribe();
    void onComplete(const DownloadEvent& event);
    void onFail(const DownloadEvent& event);
    void onProgress(const DownloadEvent& event);
    /// Counts an entry as finished; true when that completes the batch.
    bool count(quint32 rid);
    void complete();
    quint32 percent() const;

    std::shared_ptr<ResBuffer> targetBuffer_;
    quint32 totalCount_ = 0;
    quint32 loadedCount_ = 0;
    std::vector<WaitLoadResData> waitList_;
    HashMap<quint32, WaitLoadResData> inFlight_;
    HashMap<const ResInfo*, Stored> results_;
    std::vector<quint32> loadedRids_;
    std::map<quint32, quint32> progress_;
    bool subscribed_ = false;
    bool ready_ = false;
    Owner subscriptions_;
};

} // namespace oralnest
