#include "platform/system/storage_space.h"

#include "platform/system/folders.h"

#include <QDir>
#include <QFileInfo>

#include <sys/statvfs.h>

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
    // Asked of the file system itself: the mount table that QStorageInfo reads does not name the root of a
    // chroot or of some containers, which would make every volume look full.
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing) && !QDir(existing).isRoot())
        existing = QFileInfo(existing).absolutePath();
    struct statvfs volume {};
    if (statvfs(QFile::encodeName(existing).constData(), &volume) != 0)
        return 0;
    return qint64(volume.f_bavail) * qint64(volume.f_frsize);
}

bool StorageSpace::enoughForDownload() {
    return freeBytes(Folders::storage().path()) >= MIN_FREE_FOR_DOWNLOAD;
}

void StorageSpace::setQuery(std::function<qint64(const QString& path)> replacement) {
    query() = std::move(replacement);
}

} // namespace oralnest
