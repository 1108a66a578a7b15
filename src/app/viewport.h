#pragma once

#include <QRect>
#include <QString>

namespace oralnest {

/// The part of the screen that the app draws on: below the status bar on an iPhone of those systems, 20
/// pixels shorter than the full screen on a desktop, else the visible bounds.
QRect setupDisplay(const QString& manufacturer, const QString& os, QRect visibleBounds, QSize resolution,
                   QSize fullScreen);

} // namespace oralnest
