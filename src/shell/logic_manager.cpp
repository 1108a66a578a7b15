/*
 * Creates shared screens on demand and tracks them by the address of their class object, so a
 * class must keep one such object.
 */
#include "shell/logic_manager.h"

#include <stdexcept>

namespace oralnest {

Screen& LogicManager::singleton(const ScreenClass& screenClass) {
    Entry& entry = screens_[&screenClass];
    if (!entry.screen) {
        entry.owned = instance(screenClass);
        entry.screen = entry.owned.get();
    }
    return *entry.screen;
}

std::unique_ptr<Screen> LogicManager::instance(const ScreenClass& screenClass, const QString& id) {
    std::unique_ptr<Screen> screen = screenClass.create();
    if (id.isEmpty() && screenClass.NAME.isEmpty())
        throw std::logic_error("【数据出错】没有指定ID");
    return screen;
}

std::unique_ptr<Screen> LogicManager::handOver(const ScreenClass& screenClass) {
    singleton(screenClass);
    // Only `owned` is emptied; `screen` still points to the instance, so a second hand-over
    // returns null.
    return std::move(screens_[&screenClass].owned);
}

} // namespace oralnest
