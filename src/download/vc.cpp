/*
 * Keeps one process-wide table of paths and stamps, matched by position, and looks addresses up in
 * it.
 */
#include "download/vc.h"

namespace oralnest {
namespace {

struct Table {
    quint32 index = 0;
    QString date;
    QStringList paths;
    QStringList stamps;
};

Table& table() {
    static Table instance;
    return instance;
}

} // namespace

void VC::setup(quint32 index, const QString& date, const QStringList& pathList,
               const QStringList& stampList) {
    table() = {index, date, pathList, stampList};
}

QString VC::getVersionUrl(const QString& url) {
    const QString& mark = url.contains(RESOURCE_DIR) ? RESOURCE_DIR : GAME_DIR;
    const qsizetype at = url.indexOf(mark);
    if (at < 0)
        return url;
    const qsizetype listed = table().paths.indexOf(url.mid(at));
    if (listed < 0 || listed >= table().stamps.size())
        return url;
    return url + "?v=" + table().stamps[listed];
}

quint32 VC::versionIndex() {
    return table().index;
}

QString VC::versionDate() {
    return table().date;
}

} // namespace oralnest
