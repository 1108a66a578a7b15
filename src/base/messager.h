#pragma once

#include "base/event_dispatcher.h"

namespace oralnest {

/// The application-wide event bus: gateway replies, finished downloads and sentence practice travel on it.
class Messager : public EventDispatcher {
public:
    static Messager& getInstance() {
        static Messager instance;
        return instance;
    }

private:
    Messager() = default;
};

} // namespace oralnest
