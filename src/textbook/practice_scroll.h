#pragma once

#include "base/clock.h"
#include "base/owner.h"

namespace oralnest {

namespace display {
class ScrollContainer;
}

/// Moves a list's scroll position over time, easing out, on the frame event.
class ScrollTween {
public:
    explicit ScrollTween(display::ScrollContainer& list) : list_(list) {}
    ~ScrollTween();

    void to(double y, Millis duration);

private:
    void onFrame();

    display::ScrollContainer& list_;
    Owner frames_;
    double from_ = 0, to_ = 0;
    Millis start_{0}, duration_{1};
};

} // namespace oralnest
