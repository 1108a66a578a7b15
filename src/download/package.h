#pragma once

#include "base/owner.h"
#include "download/package_unpack.h"
#include "platform/net/http.h"

#include <QDir>
#include <QString>

#include <functional>
#include <optional>

namespace oralnest {

/// The way every unit package arrives, for textbook and workbook units alike: one GET of the address, named
/// in the package folder after the address's last segment (cut just after its first ".zip") and saved in a
/// file of this download's own beside that name, unpacked into the folder of that name without ".zip", then
/// deleted. Whatever goes wrong ends the same way: the package file is removed, no unit folder is left
/// half-written, and `done` hears false. A package that unpacks into a folder lacking what the unit needs
/// (as `check` tells) fails too.
///
/// The download started last for a unit folder is the one that completes it, in this object or another: an
/// earlier download of the folder still unpacking gives up and reports nothing.
class PackageDownload : public Owner {
public:
    using Progress = std::function<void(int percent)>;
    using Done = std::function<void(bool unpacked)>;

    PackageDownload(Progress progress, Done done, UnitCheck check);

    /// Starts fetching; a download still running in this object is stopped first.
    void start(const QString& address, const QDir& packageFolder);
    /// Stops a transfer under way without a word; once the package is in, the unpacking goes on to its end.
    void stop();
    bool transferring() const { return call_.running(); }
    /// Whether a transfer or an unpacking is under way, whose end is still to be reported (or dropped, when
    /// a newer download of the unit superseded it).
    bool busy() const { return transferring() || unpackRunning_; }

    /// The package's file name, or nothing when the address's last segment holds no ".zip".
    static std::optional<QString> packageName(const QString& address);
    /// The package file's path without ".zip".
    static QString unitFolderOf(const QString& packageFile);
    /// The file that one download writes and then unpacks: hidden beside the package's name and marked with
    /// the download's claim, so that two transfers of a unit never write, move or remove each other's file.
    /// A run that ends midway leaves it to `cleanUpPackageFolder`.
    static QString transferFileOf(const QString& packageFile, const UnitFolderClaim& claim);

    /// The largest package accepted, also when the storage has room for more. A unit's sentences, pictures
    /// and sounds come to a few megabytes; the sample course's packages weigh under one.
    static constexpr qint64 MAX_PACKAGE_BYTES = 256 << 20;

private:
    void received(const HttpResponse& response);
    void onProgress(qint64 loaded, qint64 total);
    void finish(bool unpacked, const QString& packageFile);

    Progress progress_;
    Done done_;
    UnitCheck check_;
    /// The unit folder, claimed as the download starts.
    std::shared_ptr<const UnitFolderClaim> claim_;
    HttpCall call_;
    /// This download's own package file (`transferFileOf`).
    QString packageFile_;
    bool progressDone_ = false;
    bool unpackRunning_ = false;
    /// Ends with `stop`: the transfer and a failure on its way.
    Owner transfer_;
    /// Ends with the next `start`: the report of an unpacking that a newer download superseded.
    Owner unpacking_;
};

} // namespace oralnest
