/*
 * Picks the drawing rectangle from the platform strings and measured sizes, with the top offset
 * being whatever height the visible bounds lack: a resolution 960 high with 920 visible starts at
 * 40.
 */
#include "app/viewport.h"

namespace oralnest {

QRect setupDisplay(const QString& manufacturer, const QString& os, QRect visibleBounds, QSize resolution,
                   QSize fullScreen) {
    if (manufacturer.contains("Windows"))
        return QRect(0, 0, fullScreen.width(), fullScreen.height() - 20);
    const int width = visibleBounds.width(), height = visibleBounds.height();
    const bool statusBar =
        os.contains("iPhone") && (os.contains('7') || os.contains('8') || os.contains('9'));
    return QRect(0, statusBar ? resolution.height() - height : 0, width, height);
}

} // namespace oralnest
