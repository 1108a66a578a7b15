#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace oralnest {

/// What the app asks of the device it runs on. On a desktop the app's window is the device's screen.
class Device {
public:
    /// The platform's manufacturer text; the app tests it for "iOS", "Android" and "Windows".
    static QString manufacturer();
    /// The operating system's text, e.g. "Debian GNU/Linux 12 (bookworm)".
    static QString os();

    /// The screen's size in pixels, and the part of it that the app may draw on.
    static QSize screenResolution();
    static QRect visibleBounds();
    /// Sets the screen: the window's size on a desktop.
    static void setScreen(const QSize& size);

    /// The version number of the application descriptor.
    static QString versionNumber();
    /// The process's resident memory in bytes; 0 when it cannot be read.
    static quint64 memoryUse();

    /// Keeps the screen from dimming while the app runs; a desktop has nothing to do.
    static void keepAwake();
    /// Opens the telephone link to the number; false when no program handles such links.
    static bool openTelephone(const QString& number);
    /// Ends the app.
    static void exit();
};

} // namespace oralnest
