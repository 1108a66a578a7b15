#include "shell/popup_rules.h"

#include <QDirIterator>
#include <QFileInfo>

namespace oralnest {

namespace {

constexpr int NAME_LENGTH = 8;

bool removeEntry(const QFileInfo& entry) {
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.filePath()).removeRecursively();
    return QFile::remove(entry.filePath());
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
