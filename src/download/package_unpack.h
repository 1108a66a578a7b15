#pragma once

#include <QDir>
#include <QString>

#include <functional>

namespace oralnest {

/// The right to complete one unit folder. A new claim on a folder supersedes every earlier claim on it, from
/// any thread: an unpack under a superseded claim stops at its next entry, removes what it wrote and leaves
/// the unit folder to the newer one.
class UnitFolderClaim {
public:
    explicit UnitFolderClaim(const QString& unitFolder);

    const QString& unitFolder() const { return folder_; }
    /// Whether no later claim on the same folder has been made.
    bool current() const;
    /// Distinguishes this claim's own files beside the unit folder.
    quint64 number() const { return number_; }

private:
    QString folder_;
    quint64 number_;
};

/// Tells whether an unpacked folder holds what its unit needs to open: an empty text when it does, else
/// what is missing, for the log. Called on a worker thread.
using UnitCheck = std::function<QString(const QString& folder)>;

/// What no real unit package approaches (the largest is below a megabyte in under a hundred files) and what
/// a device may still hold: more fails the package before anything is kept.
struct UnpackBounds {
    static constexpr qint64 MAX_BYTES = qint64(512) * 1024 * 1024;
    static constexpr qint64 MAX_ENTRIES = 10'000;
};

/// The text `unpackPackage` gives when a newer claim took the unit folder over.
inline const QString UNPACK_SUPERSEDED = QStringLiteral("superseded by a newer unpacking of the unit");

/// Unpacks a unit package into the claimed unit folder so that the folder either appears complete or not at
/// all: the entries go into a hidden folder of this claim's own beside it, each checked against its CRC, the
/// result must pass `check` (when given), and the folder is renamed at the end, replacing an older copy. An
/// entry named absolutely, leading out by ".." or a backslash, or a link fails the whole package, as do more
/// than `UnpackBounds::MAX_ENTRIES` entries and content larger than `freeBytes` or `UnpackBounds::MAX_BYTES`.
/// Safe on any thread.
///
/// Gives an empty text on success, else what went wrong, for the log (`UNPACK_SUPERSEDED` when a newer
/// claim took over).
QString unpackPackage(const QString& zipPath, const UnitFolderClaim& claim, qint64 freeBytes,
                      const UnitCheck& check = {});
/// The same under a claim of its own, made as it starts.
QString unpackPackage(const QString& zipPath, const QString& unitFolder, qint64 freeBytes);

/// Whether a unit folder's name is a plain, visible folder name: not empty, no dots alone, no separators.
bool isPlainFolderName(const QString& name);

/// Removes what an interrupted run left in a package folder: half-unpacked folders and package files.
void cleanUpPackageFolder(const QDir& packageFolder);

} // namespace oralnest
