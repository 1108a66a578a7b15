#pragma once

#include "shell/screen.h"

#include <map>

namespace oralnest {

/// The registry of shared screens: one instance of each class, made on first request and kept for the run.
/// It owns an instance until the navigator takes it over for showing; the registry still finds it then.
class LogicManager {
public:
    /// The shared instance of the class, made now when there is none.
    Screen& singleton(const ScreenClass& screenClass);
    /// A new screen of the class. Without `id`, the class's NAME must be set.
    static std::unique_ptr<Screen> instance(const ScreenClass& screenClass, const QString& id = {});

    /// Hands the shared instance of the class to the navigator, which keeps it from then on.
    std::unique_ptr<Screen> handOver(const ScreenClass& screenClass);
    /// Forgets every instance; the navigator's go with it.
    void clear() { screens_.clear(); }

private:
    struct Entry {
        Screen* screen = nullptr;
        std::unique_ptr<Screen> owned;
    };
    std::map<const ScreenClass*, Entry> screens_;
};

} // namespace oralnest
