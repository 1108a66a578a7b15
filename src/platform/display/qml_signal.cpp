/*
 * Links a signal known only by its text to a C++ callback: connect hangs a relay on the item, and
 * fire runs the callback while the owner lives.
 */
#include "platform/display/qml_signal.h"

#include "base/action.h"

#include <stdexcept>

namespace oralnest::display {

QmlSignal::QmlSignal(QObject* item, Lifetime owner, std::function<void()> callback)
    : QObject(item), owner_(std::move(owner)), callback_(std::move(callback)) {}

void QmlSignal::connect(QObject* item, const char* signal, const Owner& owner,
                        std::function<void()> callback) {
    // The item is the relay's QObject parent and deletes it.
    auto* relay = new QmlSignal(item, owner.lifetime(), std::move(callback));
    if (!QObject::connect(item, signal, relay, SLOT(fire())))
        throw std::logic_error(std::string("no signal ") + signal);
}

void QmlSignal::fire() {
    if (owner_.alive())
        runAction(callback_);
}

} // namespace oralnest::display
