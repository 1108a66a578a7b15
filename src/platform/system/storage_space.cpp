#include "platform/system/storage_space.h"

#include "platform/system/folders.h"

#include <QStorageInfo>

namespace oralnest {
namespace {

std::function<qint64(const QString&)>& query() {
    static std::function<qint64(const QString&)> replaced;
    return replaced;
}

} // namespace

qint64 StorageSpace::freeBytes(const QString& path) {
    if (query())
        return query()(path);
    const QStorageInfo volume(path);
    return volume.isValid() ? std::max<qint64>(volume.bytesAvailable(), 0) : 0;
}

bool StorageSpace::enoughForDownload() {
    return freeBytes(Folders::storage().path()) >= MIN_FREE_FOR_DOWNLOAD;
}

void StorageSpace::setQuery(std::function<qint64(const QString& path)> replacement) {
    query() = std::move(replacement);
}

} // namespace oralnest
