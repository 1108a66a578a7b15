/*
 * Replaces a file or moves it out of the way by renaming, and throws a FileCopyError with the
 * paths when a step fails. A copy that fails after its temporary file was opened removes that file
 * first.
 */
#include "records/file_copy.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <unistd.h>

namespace oralnest {

void copyAside(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw FileCopyError(QString("cannot read %1").arg(from).toStdString());
    const QString part = to + ".part";
    QFile::remove(part);
    QFile aside(part);
    if (!aside.open(QIODevice::WriteOnly))
        throw FileCopyError(QString("cannot write %1").arg(part).toStdString());
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        // Before the end of the source, an empty read means a read error; without this test the
        // loop would never end.
        if (chunk.isEmpty() || aside.write(chunk) != chunk.size()) {
            aside.remove();
            throw FileCopyError(QString("cannot copy %1 to %2").arg(from, part).toStdString());
        }
    }
    // flush hands Qt's buffer to the system and fsync puts it on disk. Both must succeed before
    // the rename, or the target name could point to data not yet stored.
    if (!aside.flush() || ::fsync(aside.handle()) != 0) {
        aside.remove();
        throw FileCopyError(QString("cannot sync %1").arg(part).toStdString());
    }
    aside.close();
    std::error_code error;
    std::filesystem::rename(part.toStdString(), to.toStdString(), error);
    if (error) {
        QFile::remove(part);
        throw FileCopyError(
            QString("cannot rename %1: %2").arg(part, QString::fromStdString(error.message())).toStdString());
    }
}

QString keepAside(const QString& path, const QString& suffix) {
    QString kept = path + "." + suffix;
    // If data.db.damaged and data.db.damaged-2 exist, n goes from 2 to 3 and the loop stops at
    // data.db.damaged-3.
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = QString("%1.%2-%3").arg(path, suffix).arg(n);
    std::error_code error;
    std::filesystem::rename(path.toStdString(), kept.toStdString(), error);
    if (error)
        throw FileCopyError(QString("cannot keep %1 aside as %2: %3")
                                .arg(path, kept, QString::fromStdString(error.message()))
                                .toStdString());
    return kept;
}

} // namespace oralnest
