/*
 * Takes one package from its address to an unpacked folder: the transfer writes a file, a
 * background job unpacks and deletes it, and the outcome comes back to be reported. Failures found
 * before the request are posted, so that the caller hears them after start has returned. Transfer
 * and unpacking hang on separate owners, because stopping the one must leave the other running.
 */
#include "download/package.h"

#include "base/background.h"
#include "base/log.h"
#include "download/package_unpack.h"
#include "platform/system/storage_space.h"

#include <QFile>

namespace oralnest {

PackageDownload::PackageDownload(Progress progress, Done done, UnitCheck check)
    : progress_(std::move(progress)), done_(std::move(done)), check_(std::move(check)) {}

std::optional<QString> PackageDownload::packageName(const QString& address) {
    const QString segment = address.mid(address.lastIndexOf('/') + 1);
    const qsizetype zip = segment.indexOf(".zip");
    if (zip < 0)
        return std::nullopt;
    // The last segment "u3.zip?v=2" gives "u3.zip": the index 2 plus the four characters of
    // ".zip".
    return segment.left(zip + 4);
}

QString PackageDownload::unitFolderOf(const QString& packageFile) {
    // Cuts four characters unseen, so the path must end in ".zip", as the names from packageName
    // do.
    return packageFile.chopped(4);
}

QString PackageDownload::transferFileOf(const QString& packageFile, const UnitFolderClaim& claim) {
    const QFileInfo package(packageFile);
    // "u3.zip" under claim 7 becomes ".u3.7.zip" in the same folder.
    return QString("%1/.%2.%3.zip").arg(package.path(), package.completeBaseName()).arg(claim.number());
}

void PackageDownload::start(const QString& address, const QDir& packageFolder) {
    stop();
    const auto name = packageName(address);
    if (!name || !isPlainFolderName(unitFolderOf(*name))) {
        warn("a package address without a package name: " + address);
        post(transfer_, [this] { finish(false, QString()); });
        return;
    }
    const QString packageFile = packageFolder.filePath(*name);
    // Silences the report of an earlier unpacking, which would otherwise pass for this download's.
    // That report would also have cleared the flag, so it is cleared by hand.
    unpacking_.cancelAll();
    unpackRunning_ = false;
    claim_ = std::make_shared<const UnitFolderClaim>(unitFolderOf(packageFile));
    // No transfer writes under the package's own name: what lies there was left by an older version.
    if (QFile::exists(packageFile)) {
        debug("删除下载的错误文件！");
        QFile::remove(packageFile);
    }
    packageFile_ = transferFileOf(packageFile, *claim_);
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
    // Once the full size has been reported, further calls are dropped, so 100 percent is heard
    // once. Without a known total the figure stays 0.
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
    // Measured again now that the zip itself takes up space: this is what its content may fill.
    const qint64 room = StorageSpace::freeBytes(QFileInfo(packageFile_).path());
    // The job gets copies and not this object, since it runs in the background while a new start
    // may replace the members.
    const QString zip = packageFile_;
    unpackRunning_ = true;
    runInBackground(
        unpacking_,
        [zip, room, claim = claim_, check = check_] {
            QString failure = unpackPackage(zip, *claim, room, check);
            QFile::remove(zip);
            return failure;
        },
        [this, zip](const QString& failure) {
            unpackRunning_ = false;
            // The newer download reports for the folder, so done_ is not called here.
            if (failure == UNPACK_SUPERSEDED)
                return debug("a newer download took over " + zip);
            if (!failure.isEmpty())
                warn("cannot unpack " + zip + ": " + failure);
            finish(failure.isEmpty(), zip);
        });
}

void PackageDownload::finish(bool unpacked, const QString& packageFile) {
    // The name is empty when the failure came before a file was chosen. After an unpacking the job
    // has already deleted the file, and removing it again does nothing.
    if (!unpacked && !packageFile.isEmpty())
        QFile::remove(packageFile);
    if (done_)
        done_(unpacked);
}

} // namespace oralnest
