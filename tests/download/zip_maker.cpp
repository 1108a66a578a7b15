/*
 * Writes the entries through libzip into a numbered scratch file, reads that file back into memory
 * and deletes it, so callers only handle bytes. A libzip step that fails is thrown as a runtime
 * error.
 */
#include "zip_maker.h"

#include "support/environment.h"

#include <QFile>

#include <sys/stat.h>
#include <zip.h>

#include <list>
#include <stdexcept>

namespace oralnest::test {

QByteArray makeZip(const std::vector<ZipEntry>& entries, bool compress) {
    static int made = 0;
    const QString path = scratchDir().filePath(QString("made-%1.zip").arg(++made));
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot make a zip");
    // libzip reads the buffers only when the archive is written, so they live until then.
    std::list<QByteArray> contents;
    for (const ZipEntry& entry : entries) {
        const QByteArray& bytes = contents.emplace_back(entry.content);
        // The final 0 leaves the buffer's ownership here, so libzip does not free it.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        // With the overwrite flag, a repeated name replaces the earlier entry instead of failing.
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0)
            throw std::runtime_error("cannot add " + entry.name.toStdString());
        zip_set_file_compression(archive, index, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        // The upper 16 bits hold the Unix mode, which marks the entry as a symbolic link, with its
        // content as the target.
        if (entry.link)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    // The archive is written only here, so reading the file must come after.
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write a zip");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray zip = file.readAll();
    file.remove();
    return zip;
}

} // namespace oralnest::test
