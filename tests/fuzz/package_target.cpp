/*
 * Writes each input as a package file, unpacks it into a folder of its own and looks at what is on
 * the disk afterwards. A success must leave exactly the unit folder with acceptable contents, a
 * failure must leave nothing, and the scratch folder around it must gain no entry. What was
 * unpacked is removed at the end, because the next input needs an empty folder to be judged by.
 */
#include "target.h"

#include "download/package_unpack.h"
#include "download/zip_maker.h"
#include "support/environment.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace oralnest::fuzz {
namespace {

// The room told to the unpacker, 65536 bytes; the last seed holds one byte more, so it starts just
// over the limit.
constexpr qint64 FREE_BYTES = 64 * 1024;

QDir sandbox() {
    return QDir(test::scratchDir().filePath("unpacking"));
}

// Asks for hidden and system entries too, so that a dot file is not overlooked.
QStringList entries(const QDir& folder) {
    return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What an unpacked unit holds: folders and plain files only, no more than the room it had.
Breach checkUnit(const QString& unit) {
    qint64 bytes = 0;
    QDirIterator walk(unit, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        // The link test is needed besides the others, because isDir and isFile follow a link and
        // would accept one that points to a file.
        if (entry.isSymLink() || (!entry.isDir() && !entry.isFile()))
            return "an unpacked entry that is no plain file: " + entry.filePath();
        bytes += entry.isFile() ? entry.size() : 0;
    }
    // Only file sizes are added up, and exactly 65536 bytes still pass.
    return bytes > FREE_BYTES ? Breach("more unpacked than there was room for") : std::nullopt;
}

// The package either appears whole as the unit folder or not at all, and nothing lands beside it.
Breach run(QByteArrayView input) {
    // Taken once, at the first input, after the sandbox is made, so that the sandbox counts as
    // known; package.zip is added by hand because it is written only later.
    static const QStringList scratchBefore = [] {
        sandbox().mkpath(".");
        return entries(test::scratchDir()) << "package.zip";
    }();
    const QString zip = test::scratchDir().filePath("package.zip");
    QFile file(zip);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input.data(), input.size()) < 0)
        return QString("cannot write the package");
    // Closed before unpacking, so that the buffered bytes are in the file when it is read.
    file.close();
    const QString unit = sandbox().filePath("unit");
    const QString failure = unpackPackage(zip, unit, FREE_BYTES);
    const QStringList beside = entries(sandbox());
    Breach breach;
    if (beside != (failure.isEmpty() ? QStringList{"unit"} : QStringList{}))
        breach = "the package folder holds " + beside.join(", ") + " after: " + failure;
    else if (failure.isEmpty())
        breach = checkUnit(unit);
    for (const QString& name : entries(test::scratchDir()))
        if (!breach && !scratchBefore.contains(name))
            breach = "unpacking wrote outside its folder: " + name;
    // Runs after a breach too, so there is no early return above.
    for (const QString& name : beside)
        if (!QDir(sandbox().filePath(name)).removeRecursively())
            QFile::remove(sandbox().filePath(name));
    return breach;
}

QByteArrayList seeds() {
    const QByteArray sound(3000, 'a');
    return {
        test::makeZip({{"map.xml", "<unit><item id=\"1\"/></unit>"}, {"img/1.png", "PNG"}, {"img/", ""}}),
        test::makeZip({{"1.xml", "<lesson/>"}, {"mp3/1.mp3", sound}}, false),
        test::makeZip({{"a/b/c.txt", "deep"}, {"../evil.txt", "out"}}, false),
        test::makeZip({{"link", "/etc/passwd", true}, {"x.txt", "x"}}),
        test::makeZip({{"big.bin", QByteArray(FREE_BYTES + 1, 'z')}}),
    };
}

} // namespace

const Target& packageTarget() {
    // The null byte token is given with its length, because the plain literal would end at the
    // null and make an empty token.
    static const Target target{
        .name = "package",
        .seeds = &seeds,
        .tokens = {"../", "/", "\\", "..", QByteArray("\0", 1), "PK\x01\x02", "PK\x03\x04", "PK\x05\x06",
                   "/."},
        .maxSize = 16384,
        .shortRun = 5'000,
        .run = &run,
    };
    return target;
}

} // namespace oralnest::fuzz
