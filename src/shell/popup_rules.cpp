#include "shell/popup_rules.h"

#include <QDirIterator>
#include <QFileInfo>

namespace oralnest {

namespace {

constexpr int NAME_LENGTH = 8;
/// A folder being removed first takes this name, so that an app ended half-way through never leaves a unit
/// folder half empty under its own name, where it would count as downloaded. The next clean-up removes it.
const QString REMOVING = QStringLiteral(".removing-");

bool removeEntry(const QFileInfo& entry) {
    if (!entry.isDir() || entry.isSymLink())
        return QFile::remove(entry.filePath());
    QString folder = entry.filePath();
    if (!entry.fileName().startsWith(REMOVING)) {
        const QString aside = entry.dir().filePath(REMOVING + entry.fileName());
        QDir(aside).removeRecursively();
        if (!QDir().rename(folder, aside))
            return false;
        folder = aside;
    }
    return QDir(folder).removeRecursively();
}

} // namespace

QString cutName(const QString& name) {
    return name.size() > NAME_LENGTH ? name.left(NAME_LENGTH) + "..." : name;
}

std::optional<QString> passwordProblem(const QString& oldPassword, const QString& newPassword,
                                       const QString& repeated) {
    if (oldPassword.isEmpty() || newPassword.isEmpty() || newPassword != repeated)
        return QStringLiteral("密码为空或两次密码输入不一致");
    if (newPassword == oldPassword)
        return QStringLiteral("新旧密码输入一致，修改密码失败");
    return std::nullopt;
}

CleanResult cleanDownloadedContent(const QDir& storage) {
    CleanResult result;
    for (const char* folder : {"resource", "record", "practice"}) {
        const QDir dir(storage.filePath(folder));
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries)
            ++(removeEntry(entry) ? result.removed : result.failed);
    }
    return result;
}

} // namespace oralnest
