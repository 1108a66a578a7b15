#pragma once

#include "base/clock.h"
#include "base/event_dispatcher.h"

namespace oralnest {

/// The display's frame event. It ticks only while someone listens, so an idle app does no work.
class FrameTicker {
public:
    static constexpr Millis INTERVAL = 16ms;

    static FrameTicker& instance();

    void addListener(const Owner& owner, std::function<void()> onFrame);
    void removeListener(const Owner& owner);
    bool ticking() const { return timer_.running(); }

private:
    FrameTicker() = default;
    void tick();

    EventDispatcher listeners_;
    Timer timer_;
};

} // namespace oralnest
