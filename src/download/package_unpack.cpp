#include "download/package_unpack.h"

#include "base/log.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace oralnest {
namespace {

constexpr auto UNPACKING_SUFFIX = ".unpacking";
constexpr zip_uint8_t OPSYS_UNIX = 3;

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

/// Whether an entry's name keeps it inside the unit folder.
bool isSafeName(const QString& name) {
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\') || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split('/');
    return std::ranges::none_of(parts, [](const QString& part) { return part == ".."; });
}

bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0)
        return true;
    return opsys == OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

class Unpacker {
public:
    Unpacker(zip_t* archive, QString folder, qint64 freeBytes)
        : archive_(archive), folder_(std::move(folder)), room_(freeBytes) {}

    QString entry(zip_uint64_t index) {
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
            room_ -= read;
            if (room_ < 0)
                return "not enough free space";
            if (file.write(buffer, read) != read)
                return "cannot write " + name;
        }
    }

    zip_t* archive_;
    QString folder_;
    qint64 room_;
};

QString unpackInto(zip_t* archive, const QString& folder, qint64 freeBytes) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    qint64 declared = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            declared += static_cast<qint64>(stat.size);
    }
    if (declared > freeBytes)
        return "not enough free space";
    Unpacker unpacker(archive, folder, freeBytes);
    for (zip_int64_t index = 0; index < count; ++index)
        if (QString error = unpacker.entry(index); !error.isEmpty())
            return error;
    return QString();
}

} // namespace

bool isPlainFolderName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.startsWith('.');
}

QString unpackingFolder(const QString& unitFolder) {
    const QFileInfo unit(unitFolder);
    return unit.path() + "/." + unit.fileName() + UNPACKING_SUFFIX;
}

QString unpackPackage(const QString& zipPath, const QString& unitFolder, qint64 freeBytes) {
    if (!isPlainFolderName(QFileInfo(unitFolder).fileName()))
        return "unusable package name";
    int error = 0;
    const Archive archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive)
        return "not a readable zip";
    const QString aside = unpackingFolder(unitFolder);
    QDir(aside).removeRecursively();
    if (!QDir().mkpath(aside))
        return "cannot make " + aside;
    QString failure = unpackInto(archive.get(), aside, freeBytes);
    if (failure.isEmpty()) {
        QDir(unitFolder).removeRecursively();
        if (!QDir().rename(aside, unitFolder))
            failure = "cannot rename into " + unitFolder;
    }
    if (!failure.isEmpty())
        QDir(aside).removeRecursively();
    return failure;
}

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
