#include "download/package.h"

#include "base/background.h"
#include "base/log.h"
#include "download/package_unpack.h"
#include "platform/system/storage_space.h"

#include <QFile>

namespace oralnest {

PackageDownload::PackageDownload(Progress progress, Done done)
    : progress_(std::move(progress)), done_(std::move(done)) {}

std::optional<QString> PackageDownload::packageName(const QString& address) {
    const QString segment = address.mid(address.lastIndexOf('/') + 1);
    const qsizetype zip = segment.indexOf(".zip");
    if (zip < 0)
        return std::nullopt;
    return segment.left(zip + 4);
}

QString PackageDownload::unitFolderOf(const QString& packageFile) {
    return packageFile.chopped(4);
}

void PackageDownload::start(const QString& address, const QDir& packageFolder) {
    stop();
    const auto name = packageName(address);
    if (!name || !isPlainFolderName(unitFolderOf(*name))) {
        warn("a package address without a package name: " + address);
        post(transfer_, [this] { finish(false, QString()); });
        return;
    }
    packageFile_ = packageFolder.filePath(*name);
    if (QFile::exists(packageFile_)) {
        debug("删除下载的错误文件！");
        QFile::remove(packageFile_);
    }
    progressDone_ = false;
    if (!QDir().mkpath(packageFolder.path())) {
        warn("cannot make the package folder " + packageFolder.path());
        post(transfer_, [this] { finish(false, QString()); });
        return;
    }
    // The body goes straight into the package file and may not pass the room left for it.
    const qint64 room = std::min(MAX_PACKAGE_BYTES, StorageSpace::freeBytes(packageFolder.path()));
    call_ = Http::send(
        {.url = QUrl(address), .maxBytes = room, .saveTo = packageFile_}, transfer_,
        [this](const HttpResponse& response) { received(response); },
        [this](qint64 loaded, qint64 total) { onProgress(loaded, total); });
}

void PackageDownload::stop() {
    call_.cancel();
    call_ = {};
    transfer_.cancelAll();
}

void PackageDownload::onProgress(qint64 loaded, qint64 total) {
    if (progressDone_)
        return;
    progressDone_ = total > 0 && loaded >= total;
    if (progress_)
        progress_(total > 0 ? static_cast<int>(loaded * 100 / total) : 0);
}

void PackageDownload::received(const HttpResponse& response) {
    call_ = {};
    // A body cut short is a failure even when its status was fine.
    if (!response.ok() || (response.status != 200 && response.status != 206)) {
        warn(QString("package transfer failed: %1 (status %2)").arg(response.error).arg(response.status));
        return finish(false, packageFile_);
    }
    const qint64 room = StorageSpace::freeBytes(QFileInfo(packageFile_).path());
    runInBackground(
        *this,
        [zip = packageFile_, room] {
            QString failure = unpackPackage(zip, unitFolderOf(zip), room);
            QFile::remove(zip);
            return failure;
        },
        [this, zip = packageFile_](const QString& failure) {
            if (!failure.isEmpty())
                warn("cannot unpack " + zip + ": " + failure);
            finish(failure.isEmpty(), zip);
        });
}

void PackageDownload::finish(bool unpacked, const QString& packageFile) {
    if (!unpacked && !packageFile.isEmpty())
        QFile::remove(packageFile);
    if (done_)
        done_(unpacked);
}

} // namespace oralnest
