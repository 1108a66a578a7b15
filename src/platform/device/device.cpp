/*
 * Answers the app's questions about its host through Qt, and through Linux's /proc for memory. The
 * one piece of state is the screen size: once setScreen has stored a valid size, screenResolution
 * and visibleBounds both report it, and until then they fall back on the primary screen.
 */
#include "platform/device/device.h"

#include "base/log.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <unistd.h>

namespace oralnest {
namespace {

// A default QSize is -1 by -1 and so invalid, which tells screenResolution that nothing was set
// yet.
QSize screen;

} // namespace

QString Device::manufacturer() {
    return "Desktop " + QSysInfo::kernelType();
}

QString Device::os() {
    return QSysInfo::prettyProductName();
}

QSize Device::screenResolution() {
    if (screen.isValid())
        return screen;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->size() : QSize(640, 920);
}

QRect Device::visibleBounds() {
    return QRect(QPoint(0, 0), screenResolution());
}

void Device::setScreen(const QSize& size) {
    screen = size;
}

// A process that names no version of its own, such as a test or the tour, still reports the build's.
QString Device::versionNumber() {
    const QString named = QCoreApplication::applicationVersion();
    return named.isEmpty() ? QStringLiteral(ORALNEST_VERSION) : named;
}

quint64 Device::memoryUse() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // These fields count pages, the second being resident ones: with 4096-byte pages, 1200 gives
    // 4915200 bytes.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toULongLong() * static_cast<quint64>(sysconf(_SC_PAGESIZE)) : 0;
}

void Device::keepAwake() {
    debug("the screen is kept awake by the desktop's own settings");
}

bool Device::openTelephone(const QString& number) {
    QString digits = number;
    // "(12) 34-5" becomes "12345".
    digits.remove(QRegularExpression("[^0-9+]"));
    return !digits.isEmpty() && QDesktopServices::openUrl(QUrl("tel:" + digits));
}

void Device::exit() {
    QCoreApplication::exit(0);
}

} // namespace oralnest
