/*
 * Writes a sample package and unpacks it in two ways, through the app's own code and through the
 * unzip command. The package is written once; a fresh target is then taken before each unpacking,
 * so neither way meets files left by another run.
 */
#include "measures/unit_package.h"

#include "download/package_unpack.h"
#include "download/zip_maker.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

namespace oralnest::bench {

QString writeUnitPackage(const QDir& folder) {
    std::vector<test::ZipEntry> entries{{"map.xml", QByteArray("<map>") + QByteArray(2000, 'm') + "</map>"}};
    // The fixed seed gives the same recordings in each run, keeping figures comparable.
    QRandomGenerator random(7);
    for (int lesson = 1; lesson <= 20; ++lesson) {
        QByteArray text;
        for (int sentence = 0; sentence < 40; ++sentence)
            text += "<item id='" + QByteArray::number(sentence) + "' display='Hello, how are you?'/>";
        entries.push_back({QString("%1.xml").arg(lesson), "<data>" + text + "</data>"});
    }
    // Recordings are already compressed: random bytes stand in for them.
    for (int sound = 0; sound < 40; ++sound) {
        QByteArray noise(80'000, Qt::Uninitialized);
        // Fills whole 4-byte words: 80,000 bytes are 20,000 words. A size not divisible by 4 would
        // leave its last bytes unset.
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        entries.push_back({QString("audio/%1.mp3").arg(sound), noise});
    }
    folder.mkpath(".");
    const QString path = folder.filePath("unit.zip");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(test::makeZip(entries)) < 0)
        return {};
    return path;
}

QString freshUnpackTarget(const QDir& folder) {
    const QString target = folder.filePath("out/curriculum_1_book_2_unit_3");
    QDir(target).removeRecursively();
    // Creates only the parent; the target itself stays absent.
    QDir().mkpath(QFileInfo(target).path());
    return target;
}

bool unpackWithOurs(const QString& package, const QString& target) {
    return unpackPackage(package, target, qint64(1) << 40).isEmpty();
}

bool unpackWithTheCommand(const QString& package, const QString& target) {
    // -o overwrites without asking, so the command cannot stall on a question. QProcess::execute
    // gives a negative code when unzip cannot start, which counts as failure.
    return QProcess::execute("unzip", {"-q", "-o", package, "-d", target}) == 0;
}

} // namespace oralnest::bench
