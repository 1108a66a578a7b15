/*
 * Writes each text to a new file of its own, named by the time, and returns the path.
 */
#include "native/services/feedback_store.h"

#include "base/clock.h"
#include "platform/system/folders.h"

#include <QSaveFile>

namespace oralnest::services {

std::optional<QString> saveFeedback(const QString& text) {
    QDir folder = Folders::documents();
    if (!folder.mkpath("feedback") || !folder.cd("feedback"))
        return std::nullopt;
    const QString stamp = Clock::now().toString("yyyyMMdd-HHmmss-zzz");
    QString path = folder.filePath("feedback-" + stamp + ".txt");
    // Two saves within one millisecond share a stamp; the second gets the ending -2, the next -3,
    // instead of replacing the first.
    for (int n = 2; QFile::exists(path); ++n)
        path = folder.filePath(QString("feedback-%1-%2.txt").arg(stamp).arg(n));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write(text.toUtf8());
    if (!file.commit())
        return std::nullopt;
    return path;
}

} // namespace oralnest::services
