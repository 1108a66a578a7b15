#include "shell/logic_manager.h"

#include <stdexcept>

namespace oralnest {

Screen& LogicManager::singleton(const ScreenClass& screenClass) {
    Entry& entry = screens_[&screenClass];
    if (!entry.screen) {
        entry.parked = instance(screenClass);
        entry.screen = entry.parked.get();
    }
    return *entry.screen;
}

std::unique_ptr<Screen> LogicManager::instance(const ScreenClass& screenClass, const QString& id) {
    std::unique_ptr<Screen> screen = screenClass.create();
    if (id.isEmpty() && screenClass.NAME.isEmpty())
        throw std::logic_error("【数据出错】没有指定ID");
    return screen;
}

bool LogicManager::isShared(const Screen* screen) const {
    return std::ranges::any_of(screens_, [&](const auto& entry) { return entry.second.screen == screen; });
}

std::unique_ptr<Screen> LogicManager::lend(Screen* screen) {
    for (auto& [screenClass, entry] : screens_)
        if (entry.screen == screen)
            return std::move(entry.parked);
    return nullptr;
}

void LogicManager::giveBack(std::unique_ptr<Screen> screen) {
    for (auto& [screenClass, entry] : screens_)
        if (entry.screen == screen.get()) {
            entry.parked = std::move(screen);
            return;
        }
}

} // namespace oralnest
