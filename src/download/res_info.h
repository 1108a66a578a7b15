#pragma once

#include "download/download_types.h"

#include <QString>

#include <memory>
#include <optional>

namespace oralnest {

class ResBuffer;

/// What `DownloadManager::load` takes besides the address.
struct DownloadOptions {
    std::optional<QString> caption;
    std::optional<QString> tips;
    std::optional<QString> type;
    std::optional<QString> priority;
    bool asynchronousDecoding = false;
    std::shared_ptr<ResParentInfo> parentInfo;
    std::shared_ptr<ResBuffer> targetBuffer;
};

/// One requested resource: what was asked for, its RID, its place in the queues and the retries left.
class ResInfo {
public:
    struct Options : DownloadOptions {
        qint32 failRetryTimes = 0;
        qint32 blockRetryTimes = 0;
    };

    ResInfo(QString url, Options options);

    quint32 RID() const { return rid_; }
    const QString& url() const { return url_; }
    const std::optional<QString>& caption() const { return options_.caption; }
    const std::optional<QString>& tips() const { return options_.tips; }
    /// "Auto" when none or the empty text was given.
    QString type() const;
    /// "high_end" when none or the empty text was given.
    QString priority() const;
    void setPriority(const QString& priority) { options_.priority = priority; }
    bool asynchronousDecoding() const { return options_.asynchronousDecoding; }
    const std::shared_ptr<ResParentInfo>& parentInfo() const { return options_.parentInfo; }
    const std::shared_ptr<ResBuffer>& targetBuffer() const { return options_.targetBuffer; }
    qint32 failRetryTimes() const { return options_.failRetryTimes; }
    void setFailRetryTimes(qint32 times) { options_.failRetryTimes = times; }
    qint32 blockRetryTimes() const { return options_.blockRetryTimes; }
    void setBlockRetryTimes(qint32 times) { options_.blockRetryTimes = times; }

    /// Lets go of the placement and the target buffer.
    void destroy();

private:
    quint32 rid_;
    QString url_;
    Options options_;
};

using ResInfoPtr = std::shared_ptr<ResInfo>;

} // namespace oralnest
