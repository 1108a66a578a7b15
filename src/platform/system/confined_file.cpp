#include "platform/system/confined_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace oralnest {

std::optional<QString> confinedPath(const QString& folder, const QString& name) {
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains('\\') || name.contains(QChar(0)))
        return std::nullopt;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(root + '/' + name);
    if (!path.startsWith(root + '/'))
        return std::nullopt;
    // A link inside the folder may point anywhere: what exists must also stay inside once links are followed.
    const QFileInfo found(path);
    if (found.exists() || found.isSymLink()) {
        const QString realRoot = QFileInfo(root).canonicalFilePath();
        const QString real = found.canonicalFilePath();
        if (realRoot.isEmpty() || real.isEmpty() || !real.startsWith(realRoot + '/'))
            return std::nullopt;
    }
    return path;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return std::nullopt;
    // In pieces, so that a small file costs little and a file that grows while read stops at the limit.
    QByteArray bytes;
    bytes.reserve(file.size());
    char piece[64 * 1024];
    for (;;) {
        const qint64 read = file.read(piece, sizeof piece);
        if (read < 0 || bytes.size() + read > limit)
            return std::nullopt;
        if (read == 0)
            return bytes;
        bytes.append(piece, read);
    }
}

} // namespace oralnest
