/*
 * Works out where the app's files live from two process-wide overrides, falling back to the
 * standard data location and the executable's own folder. Each getter computes its folder anew
 * without creating it, so an override applies from the next call.
 */
#include "platform/system/folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace oralnest {
namespace {

QString dataDir;
QString applicationDir;

QDir dataFolder(const QString& name) {
    const QString root =
        dataDir.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/oralnest"
            : dataDir;
    return QDir(root + '/' + name);
}

} // namespace

QDir Folders::application() {
    return applicationDir.isEmpty()
               ? QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/oralnest")
               : applicationDir;
}

QDir Folders::storage() {
    return dataFolder("storage");
}

QDir Folders::documents() {
    return dataFolder("documents");
}

void Folders::setDataDir(const QString& path) {
    // Made absolute at once, so that a later change of working directory does not move the
    // folders.
    dataDir = QDir(path).absolutePath();
}

void Folders::setApplicationDir(const QString& path) {
    applicationDir = QDir(path).absolutePath();
}

} // namespace oralnest
