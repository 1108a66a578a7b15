/*
 * Numbers requests from a counter shared by the whole process, the first getting 1, and applies
 * the default type and priority on reading, leaving the stored options as given.
 */
#include "download/res_info.h"

#include "download/res_buffer.h"

namespace oralnest {
namespace {

quint32 lastRid = 0;

} // namespace

ResInfo::ResInfo(QString url, Options options)
    : rid_(++lastRid), url_(std::move(url)), options_(std::move(options)) {}

QString ResInfo::type() const {
    // The const reference keeps the temporary from `value_or` alive.
    const QString& type = options_.type.value_or(QString());
    return type.isEmpty() ? DownloadResType::AUTO : type;
}

QString ResInfo::priority() const {
    const QString& priority = options_.priority.value_or(QString());
    return priority.isEmpty() ? DownLoadPriorityType::HIGH_END : priority;
}

void ResInfo::destroy() {
    options_.parentInfo.reset();
    options_.targetBuffer.reset();
}

} // namespace oralnest
