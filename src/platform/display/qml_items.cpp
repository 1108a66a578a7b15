/*
 * Builds Qt Quick items from QML text with one shared engine and one component per distinct
 * source, so repeated sources are not parsed again. Both are held by QPointer, which turns null
 * once the application object has destroyed the engine.
 */
#include "platform/display/qml_items.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <map>
#include <stdexcept>

namespace oralnest::display {

QQmlEngine& qmlEngine() {
    static QPointer<QQmlEngine> engine;
    if (!engine)
        engine = new QQmlEngine(QCoreApplication::instance());
    return *engine;
}

std::unique_ptr<QQuickItem> createQuickItem(const QByteArray& source) {
    static std::map<QByteArray, QPointer<QQmlComponent>> components;
    QPointer<QQmlComponent>& component = components[source];
    if (!component) {
        component = new QQmlComponent(&qmlEngine(), &qmlEngine());
        component->setData(source, QUrl());
    }
    std::unique_ptr<QObject> made(component->create());
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item)
        throw std::runtime_error("cannot make " + source.toStdString() + ": " +
                                 component->errorString().toStdString());
    made.release();
    // The caller's unique_ptr owns the item, so the QML garbage collector must not delete it too.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return std::unique_ptr<QQuickItem>(item);
}

} // namespace oralnest::display
