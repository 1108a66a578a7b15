/*
 * Keeps one scroll going at a time: a frame listener moves the list from its start to its target
 * and removes itself when the time is up.
 */
#include "textbook/practice_scroll.h"

#include "base/frame_ticker.h"
#include "platform/display/scroll_container.h"
#include "platform/display/tween.h"

#include <algorithm>

namespace oralnest {

ScrollTween::~ScrollTween() {
    FrameTicker::instance().removeListener(frames_);
}

void ScrollTween::to(double y, Millis duration) {
    // Starting from the present position lets a new call take over a running scroll without a
    // jump.
    from_ = list_.scrollY();
    to_ = y;
    start_ = Clock::elapsed();
    // At least 1 ms, because onFrame divides by it.
    duration_ = std::max(duration, Millis(1));
    FrameTicker::instance().removeListener(frames_);
    FrameTicker::instance().addListener(frames_, [this] { onFrame(); });
}

void ScrollTween::onFrame() {
    const double t = std::min(1.0, double((Clock::elapsed() - start_).count()) / double(duration_.count()));
    list_.setScrollY(from_ + (to_ - from_) * display::Tween::eased(display::Ease::Out, t));
    if (t >= 1)
        FrameTicker::instance().removeListener(frames_);
}

} // namespace oralnest
