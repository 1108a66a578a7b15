#pragma once

#include "base/clock.h"
#include "base/owner.h"

#include <functional>

namespace oralnest {

/// Easing curves: progress 0..1 in, eased progress out.
namespace ease {
inline double outQuad(double t) {
    return 1 - (1 - t) * (1 - t);
}
/// The strong ease-out of the menu's fades.
inline double outQuint(double t) {
    const double rest = 1 - t;
    return 1 - rest * rest * rest * rest * rest;
}
} // namespace ease

/// One running change of a value over time, stepped on the display's frame event and ending on time
/// whatever the frame rate. Starting it again, stopping it or destroying it ends the run in progress.
class Tween : private Owner {
public:
    using Step = std::function<void(double eased)>;

    /// Calls `step` with the eased progress on every frame until `duration` has passed, then once with 1,
    /// then `done`.
    void start(Millis duration, Step step, std::function<void()> done = {},
               double (*curve)(double) = ease::outQuad);
    void stop();
    bool running() const { return running_; }

    ~Tween();

private:
    void frame();

    Millis begin_{};
    Millis duration_{};
    Step step_;
    std::function<void()> done_;
    double (*curve_)(double) = ease::outQuad;
    bool running_ = false;
};

} // namespace oralnest
