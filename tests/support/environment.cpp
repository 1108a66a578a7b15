/*
 * Gives tests a scratch folder and small file helpers, and prints Qt strings readably in failures.
 * The folder comes from the parent test when the environment names one, otherwise it is made for
 * this process.
 */
#include "support/environment.h"

#include "platform/system/folders.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace oralnest::test {

QDir scratchDir() {
    if (qEnvironmentVariableIsSet(SCRATCH_VARIABLE))
        return QDir(qEnvironmentVariable(SCRATCH_VARIABLE));
    // Static, so the first call makes the folder, later calls return the same one, and it is
    // removed when the process ends normally.
    static const QTemporaryDir folder(QDir::temp().filePath("oralnest-test-XXXXXX"));
    return folder.path();
}

QString writeFile(const QString& path, const QByteArray& content) {
    QFileInfo(path).dir().mkpath(".");
    QFile file(path);
    // A short write counts as a failure too, so no test goes on with a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList contentOf(const QDir& folder) {
    QStringList found;
    QDirIterator walk(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        found.append(folder.relativeFilePath(walk.next()));
    // The directory walk promises no order, so sorting makes the list comparable.
    found.sort();
    return found;
}

void linkBuilt(const QString& name) {
    const QString link = Folders::application().filePath(name);
    if (!QFileInfo::exists(link))
        QFile::link(QStringLiteral(ORALNEST_BUILT_APP_DIR "/") + name, link);
}

} // namespace oralnest::test

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Only the first 200 bytes are printed, with unprintable ones percent-encoded and blanks kept.
void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.left(200).toPercentEncoding(" ").toStdString() << '"';
}
