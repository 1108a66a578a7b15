/*
 * Sends a frame event from one repeating timer, which addListener starts and tick stops.
 */
#include "base/frame_ticker.h"

namespace oralnest {
namespace {

const EventType<> ENTER_FRAME{"enterFrame"};

} // namespace

FrameTicker& FrameTicker::instance() {
    static FrameTicker ticker;
    return ticker;
}

void FrameTicker::addListener(const Owner& owner, std::function<void()> onFrame) {
    listeners_.addEventListener(ENTER_FRAME, owner, std::move(onFrame));
    if (!timer_.running())
        timer_.repeat(INTERVAL, [this] { tick(); });
}

void FrameTicker::removeListener(const Owner& owner) {
    listeners_.removeEventListener(ENTER_FRAME, owner);
}

void FrameTicker::tick() {
    listeners_.dispatchEvent(ENTER_FRAME);
    // Checked after each dispatch, because listeners also vanish when their owner is destroyed,
    // without a call to removeListener.
    if (!listeners_.hasEventListener(ENTER_FRAME))
        timer_.stop();
}

} // namespace oralnest
