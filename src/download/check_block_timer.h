#pragma once

#include "base/clock.h"
#include "base/event_dispatcher.h"

#include <memory>

namespace oralnest {

class ResLoader;

/// Watches every running start and reports it as blocked when no new byte arrived between two ticks. Timers
/// are pooled and reused.
class CheckBlockTimer {
public:
    static constexpr Millis DEFAULT_BLOCK_TIME = 6000ms;
    /// Its data is the blocked loader.
    static inline const EventType<std::shared_ptr<ResLoader>> RES_LOAD_BLOCKED{"res_load_blocked"};

    static void assign(const std::shared_ptr<ResLoader>& loader);
    static void unAssign(const ResLoader* loader);
    static EventDispatcher& dispatcher();
    /// Timers lying idle in the pool.
    static int pooledTimers();
};

} // namespace oralnest
