#pragma once

#include <QByteArray>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace oralnest::display {

/// The one QML engine, which makes Qt's own controls (text, inputs, scrolling, the web view) for the sprites
/// that wrap them. It belongs to the application object.
QQmlEngine& qmlEngine();

/// Makes an item from QML source such as "import QtQuick\nText {}"; throws std::runtime_error when the source
/// does not build.
std::unique_ptr<QQuickItem> createQuickItem(const QByteArray& source);

} // namespace oralnest::display
