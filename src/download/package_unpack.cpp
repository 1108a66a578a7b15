/*
 * Unpacks a zip into a hidden folder beside the unit folder and renames it into place once all has
 * succeeded, so new content appears there only whole. Numbered claims in one shared, locked table
 * decide which of several unpackings of a folder may finish. Limits are applied in three stages:
 * to the end record, to the sizes in the directory and to the bytes really written. Errors travel
 * up as texts, and an empty one means success.
 */
#include "download/package_unpack.h"

#include "base/log.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>
#include <zip.h>

#include <map>
#include <memory>
#include <mutex>

namespace oralnest {
namespace {

constexpr auto UNPACKING_SUFFIX = ".unpacking";
constexpr zip_uint8_t OPSYS_UNIX = 3;

// The archive is only read, so it is discarded instead of closed: zip_discard frees it without
// writing anything back.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

/// The latest claim on each unit folder. Its lock also makes completing a folder one step that no new claim
/// interrupts.
struct Claims {
    std::mutex lock;
    std::map<QString, quint64> latest;
    // One counter serves all folders, so no number is given twice in a run. The names of transfer
    // files and hidden folders rely on that.
    quint64 made = 0;

    static Claims& all() {
        static Claims claims;
        return claims;
    }
};

/// Whether an entry's name keeps it inside the unit folder.
bool isSafeName(const QString& name) {
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\') || name.contains(QChar(0)))
        return false;
    // Whole parts are compared: "img/../x" is refused, while "a..b" passes.
    const QStringList parts = name.split('/');
    return std::ranges::none_of(parts, [](const QString& part) { return part == ".."; });
}

bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read count as a link, so the entry is refused.
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0)
        return true;
    // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 gives 0xA1FF, a
    // link, and 0x81A40000 gives 0x81A4, a regular file.
    return opsys == OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

/// Whether the zip's end record, read before the zip reader loads its whole directory, names more entries
/// than a unit has. A directory in the 64-bit form (needed only past 65,535 entries or 4 GiB) counts as too
/// many. A file without an end record is left to the zip reader to refuse.
bool namesTooManyEntries(const QString& zipPath) {
    constexpr qint64 END_RECORD = 22, LOCATOR = 20, LONGEST_COMMENT = 0xFFFF;
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The end record may be followed by a comment and preceded by the 64-bit locator, so the last
    // 22 + 65,535 + 20 = 65,577 bytes are enough to hold all three.
    const qint64 tail = std::min(file.size(), END_RECORD + LONGEST_COMMENT + LOCATOR);
    if (!file.seek(file.size() - tail))
        return false;
    const QByteArray bytes = file.read(tail);
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // The fixed part of the record must lie wholly in the bytes read, or the counts below would be
    // read past their end.
    if (end < 0 || end + END_RECORD > bytes.size())
        return false;
    const uchar* record = reinterpret_cast<const uchar*>(bytes.constData() + end);
    const quint16 onThisDisk = qFromLittleEndian<quint16>(record + 8);
    const quint16 total = qFromLittleEndian<quint16>(record + 10);
    // The locator, when there is one, sits in the 20 bytes directly before the end record.
    const bool wide = end >= LOCATOR && bytes.mid(end - LOCATOR, 4) == QByteArray("PK\x06\x07", 4);
    return wide || onThisDisk > UnpackBounds::MAX_ENTRIES || total > UnpackBounds::MAX_ENTRIES;
}

// Writes entries below one folder and charges them all to a single byte budget. It keeps the
// archive pointer and a reference to the claim, so both must outlive it.
class Unpacker {
public:
    Unpacker(zip_t* archive, QString folder, qint64 room, const UnitFolderClaim& claim)
        : archive_(archive), folder_(std::move(folder)), room_(room), claim_(claim) {}

    QString entry(zip_uint64_t index) {
        // Asked before each entry so that an outdated unpacking stops early; the check that
        // decides is the one in complete.
        if (!claim_.current())
            return UNPACK_SUPERSEDED;
        zip_stat_t stat;
        if (zip_stat_index(archive_, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return "an entry cannot be read";
        const QString name = QString::fromUtf8(stat.name);
        if (!isSafeName(name) || isLink(archive_, index))
            return "unsafe entry " + name;
        const QString path = folder_ + '/' + name;
        if (name.endsWith('/'))
            return QDir().mkpath(path) ? QString() : "cannot make " + name;
        return write(index, name, path);
    }

private:
    QString write(zip_uint64_t index, const QString& name, const QString& path) {
        // A zip may list a file without an entry for its folder, so the parents are made here.
        if (!QDir().mkpath(QFileInfo(path).path()))
            return "cannot make the folder of " + name;
        const Entry entry(zip_fopen_index(archive_, index, 0));
        QFile file(path);
        if (!entry || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return "cannot open " + name;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
            if (read < 0)
                return "damaged entry " + name; // a wrong CRC shows here, at its end
            if (read == 0)
                return QString();
            // The sizes that the directory declares may lie: what is written counts.
            room_ -= read;
            // Tested before the write, so the chunk that breaks the limit never reaches the disk:
            // with room for 100,000 bytes, a first chunk of 65,536 leaves 34,464 and a second full
            // one ends the unpacking.
            if (room_ < 0)
                return "more content than there is room for";
            if (file.write(buffer, read) != read)
                return "cannot write " + name;
        }
    }

    zip_t* archive_;
    QString folder_;
    qint64 room_;
    const UnitFolderClaim& claim_;
};

QString unpackInto(zip_t* archive, const QString& folder, qint64 room, const UnitFolderClaim& claim) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > UnpackBounds::MAX_ENTRIES)
        return "too many entries";
    qint64 declared = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        // Each size is capped just above the overall limit: a huge declared value then cannot turn
        // negative in the cast, yet still exceeds the room, which the caller keeps within
        // MAX_BYTES. Entries without a stated size are left to the count made while writing.
        if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            declared += static_cast<qint64>(std::min<zip_uint64_t>(stat.size, UnpackBounds::MAX_BYTES + 1));
    }
    if (declared > room)
        return "more content than there is room for";
    Unpacker unpacker(archive, folder, room, claim);
    for (zip_int64_t index = 0; index < count; ++index)
        if (QString error = unpacker.entry(index); !error.isEmpty())
            return error;
    return QString();
}

/// The hidden folder beside the unit folder where this claim unpacks.
QString asideFolder(const UnitFolderClaim& claim) {
    const QFileInfo unit(claim.unitFolder());
    // "u3" under claim 7 gives ".u3.7.unpacking". It shares the unit's parent folder, so the final
    // rename is a move within one directory, and cleanUpPackageFolder finds leftovers by the dot
    // and the suffix.
    return QString("%1/.%2.%3%4").arg(unit.path(), unit.fileName()).arg(claim.number()).arg(UNPACKING_SUFFIX);
}

/// Puts the unpacked folder in the unit's place, unless a newer claim has been made meanwhile.
QString complete(const UnitFolderClaim& claim, const QString& aside) {
    Claims& claims = Claims::all();
    const std::scoped_lock held(claims.lock);
    // Compared directly because current() takes the same lock, which a thread cannot take twice.
    // The lock stays held through the removal and the rename, so no newer claim can come between
    // them.
    if (claims.latest[claim.unitFolder()] != claim.number())
        return UNPACK_SUPERSEDED;
    // QDir::rename does not replace an existing folder, so the old unit has to go first.
    QDir(claim.unitFolder()).removeRecursively();
    return QDir().rename(aside, claim.unitFolder()) ? QString() : "cannot rename into " + claim.unitFolder();
}

} // namespace

UnitFolderClaim::UnitFolderClaim(const QString& unitFolder)
    : folder_(QDir::cleanPath(QFileInfo(unitFolder).absoluteFilePath())) {
    Claims& claims = Claims::all();
    const std::scoped_lock held(claims.lock);
    number_ = ++claims.made;
    claims.latest[folder_] = number_;
}

bool UnitFolderClaim::current() const {
    Claims& claims = Claims::all();
    const std::scoped_lock held(claims.lock);
    // The answer can be outdated as soon as the lock is released, so it serves for giving up early
    // and not for completing.
    return claims.latest[folder_] == number_;
}

bool isPlainFolderName(const QString& name) {
    // A package named just ".zip" leaves an empty name and is refused. Names with a leading dot
    // are kept for the hidden working files.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.startsWith('.');
}

QString unpackPackage(const QString& zipPath, const UnitFolderClaim& claim, qint64 freeBytes,
                      const UnitCheck& check) {
    if (!isPlainFolderName(QFileInfo(claim.unitFolder()).fileName()))
        return "unusable package name";
    if (!claim.current())
        return UNPACK_SUPERSEDED;
    if (namesTooManyEntries(zipPath))
        return "too many entries";
    int error = 0;
    const Archive archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive)
        return "not a readable zip";
    const QString aside = asideFolder(claim);
    // Claim numbers begin again with each run, so an interrupted earlier run may have left a
    // folder of this very name.
    QDir(aside).removeRecursively();
    if (!QDir().mkpath(aside))
        return "cannot make " + aside;
    QString failure = unpackInto(archive.get(), aside, std::min(freeBytes, UnpackBounds::MAX_BYTES), claim);
    // The check sees the hidden folder, so a package that lacks something never replaces the unit
    // already there.
    if (failure.isEmpty() && check)
        failure = check(aside);
    if (failure.isEmpty())
        failure = complete(claim, aside);
    if (!failure.isEmpty())
        QDir(aside).removeRecursively();
    return failure;
}

QString unpackPackage(const QString& zipPath, const QString& unitFolder, qint64 freeBytes) {
    // The claim is made for this call and lasts until it returns; being the newest, it supersedes
    // an unpacking of the folder already under way.
    return unpackPackage(zipPath, UnitFolderClaim(unitFolder), freeBytes);
}

// Call it only while no download works in this folder: the patterns match the files of running
// downloads as well as leftovers.
void cleanUpPackageFolder(const QDir& packageFolder) {
    const auto hidden = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& name : packageFolder.entryList({QString(".*") + UNPACKING_SUFFIX}, hidden)) {
        debug("removing an interrupted unpacking: " + name);
        QDir(packageFolder.filePath(name)).removeRecursively();
    }
    for (const QString& name : packageFolder.entryList({"*.zip"}, QDir::Files | QDir::Hidden))
        QFile::remove(packageFolder.filePath(name));
}

} // namespace oralnest
