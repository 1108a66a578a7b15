/*
 * Picks a resource's kind from its address and derives a load's duration and speed from its clock
 * stamps.
 */
#include "download/download_types.h"

namespace oralnest {

QString DownloadResType::getAutoType(const QString& url) {
    const qsizetype dot = url.lastIndexOf('.');
    if (url.isEmpty() || dot < 0)
        return DATA;
    const QString extension = url.mid(dot + 1, 3).toLower();
    if (extension == "png" || extension == "jpg" || extension == "gif")
        return DISPLAY_OBJECT;
    if (extension == "xml")
        return XML;
    if (extension == "dll")
        return DLL;
    return DATA;
}

qint32 clockMillis() {
    return static_cast<qint32>(Clock::elapsed().count());
}

qint32 ResStateInfo::elapsedTime() const {
    // An end time of 0 marks a load still running, measured up to now.
    return loadEndTime != 0 ? loadEndTime - loadStartTime : clockMillis() - loadStartTime;
}

double ResStateInfo::curDownloadSpeed() const {
    if (dataLoaded == 0)
        return -1;
    const qint32 elapsed = elapsedTime();
    // 102,400 bytes in 1000 ms give 102.4 * 0.976, about 99.9; a zero duration must not reach the
    // division.
    return elapsed == 0 ? 10000000 : dataLoaded / static_cast<double>(elapsed) * 0.976;
}

} // namespace oralnest
