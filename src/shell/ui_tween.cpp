/*
 * Works out a value's progress from elapsed clock time on each frame tick, so a slow frame makes a
 * larger step, not a longer run. start() registers frame() with the ticker and stop() takes it off
 * again, with running_ telling whether it is registered.
 */
#include "shell/ui_tween.h"

#include "base/frame_ticker.h"

#include <algorithm>

namespace oralnest {

Tween::~Tween() {
    stop();
}

void Tween::start(Millis duration, Step step, std::function<void()> done, double (*curve)(double)) {
    stop();
    begin_ = Clock::elapsed();
    duration_ = duration;
    step_ = std::move(step);
    done_ = std::move(done);
    curve_ = curve;
    running_ = true;
    FrameTicker::instance().addListener(*this, [this] { frame(); });
}

void Tween::stop() {
    if (!running_)
        return;
    running_ = false;
    FrameTicker::instance().removeListener(*this);
}

void Tween::frame() {
    const double t =
        duration_.count() <= 0
            ? 1.0
            : std::clamp(double((Clock::elapsed() - begin_).count()) / double(duration_.count()), 0.0, 1.0);
    // Copied first: the last step or `done` may start another run or destroy this tween.
    const Step step = step_;
    if (t >= 1) {
        // Taken out before the last step, so that a start() made inside `step` keeps its own
        // `done_` and listener.
        auto done = std::move(done_);
        stop();
        step(1);
        if (done)
            done();
        return;
    }
    step(curve_(t));
}

} // namespace oralnest
