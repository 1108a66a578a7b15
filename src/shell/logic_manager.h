#pragma once

#include "shell/screen.h"

#include <map>

namespace oralnest {

/// The registry of shared screens: one instance of each class, made on first request and kept for the run.
/// While a shared screen is not shown the registry owns it; the navigator borrows it to show it.
class LogicManager {
public:
    /// The shared instance of the class, made now when there is none.
    Screen& singleton(const ScreenClass& screenClass);
    /// A new screen of the class. Without `id`, the class's NAME must be set.
    static std::unique_ptr<Screen> instance(const ScreenClass& screenClass, const QString& id = {});

    /// Whether `screen` is a shared instance.
    bool isShared(const Screen* screen) const;
    /// Hands a shared screen to the navigator, or takes it back when it leaves the display.
    std::unique_ptr<Screen> lend(Screen* screen);
    void giveBack(std::unique_ptr<Screen> screen);

private:
    struct Entry {
        Screen* screen = nullptr;
        std::unique_ptr<Screen> parked;
    };
    std::map<const ScreenClass*, Entry> screens_;
};

} // namespace oralnest
