/*
 * Animates sprites from one shared list of runs, advanced by a frame listener that exists only
 * while the list has entries. Tween::to() adds a run, and each frame computes its share of the
 * time, eases it and sets the values. Stopping only marks a run; the end of the next frame removes
 * marked runs and those whose target has gone.
 */
#include "platform/display/tween.h"

#include "base/frame_ticker.h"
#include "platform/display/sprite.h"

#include <memory>
#include <vector>

namespace oralnest::display {

namespace {

// The weak target tells whether the sprite still exists, while key is only compared by address and
// never dereferenced. The from values stay empty until the run begins.
struct Run {
    Weak<Sprite> target;
    const Sprite* key;
    Millis start;
    Millis duration;
    TweenTo to;
    TweenTo from;
    Ease ease;
    std::function<void()> onComplete;
    bool begun = false;
    bool stopped = false;
};

class Runner {
public:
    std::vector<std::shared_ptr<Run>> runs;

    void add(std::shared_ptr<Run> run) {
        runs.push_back(std::move(run));
        // Only the step from empty to one run needs a listener. During a frame finished runs are
        // still in the list, so a tween started from onComplete makes it longer and does not
        // register twice.
        if (runs.size() == 1)
            FrameTicker::instance().addListener(frames_, [this] { frame(); });
    }

private:
    static void begin(Run& run, Sprite& target) {
        // Records a start value just for the properties being tweened, which is what lets apply()
        // dereference from wherever to is set.
        const auto take = [](const std::optional<double>& wanted, double now) {
            return wanted ? std::optional(now) : std::nullopt;
        };
        run.from = {take(run.to.x, target.x()),
                    take(run.to.y, target.y()),
                    take(run.to.alpha, target.alpha()),
                    take(run.to.width, target.width()),
                    take(run.to.height, target.height()),
                    take(run.to.scale, target.scaleX()),
                    take(run.to.rotation, target.rotation())};
        run.begun = true;
    }

    static void apply(const Run& run, Sprite& target, double share) {
        const auto at = [&](const std::optional<double>& from, const std::optional<double>& to) {
            // From 100 to 300 at a share of 0.75 gives 250.
            return *from + (*to - *from) * share;
        };
        // Both axes are set in one call; one that is not tweened keeps its current value.
        if (run.to.x || run.to.y)
            target.setPosition(run.to.x ? at(run.from.x, run.to.x) : target.x(),
                               run.to.y ? at(run.from.y, run.to.y) : target.y());
        if (run.to.alpha)
            target.setAlpha(at(run.from.alpha, run.to.alpha));
        if (run.to.width)
            target.setWidth(at(run.from.width, run.to.width));
        if (run.to.height)
            target.setHeight(at(run.from.height, run.to.height));
        if (run.to.scale)
            target.setScale(at(run.from.scale, run.to.scale));
        if (run.to.rotation)
            target.setRotation(at(run.from.rotation, run.to.rotation));
    }

    void frame() {
        const Millis now = Clock::elapsed();
        // Iterates over a copy because onComplete may start a tween and so reallocate the list.
        // Such a tween first runs on the next frame.
        const auto current = runs;
        for (const auto& run : current) {
            Sprite* target = run->target.get();
            // A run waiting out its delay is skipped but kept; one stopped by an earlier callback
            // in this same frame is not applied.
            if (!target || run->stopped || now < run->start)
                continue;
            if (!run->begun)
                begin(*run, *target);
            // Capped at 1 so a late frame lands exactly on the final values, and a zero duration
            // finishes at once without a division. A run of 150 ms seen after 75 ms gives 0.5,
            // which Ease::Out turns into 0.75.
            const double t =
                run->duration.count() > 0
                    ? std::min(1.0, double((now - run->start).count()) / double(run->duration.count()))
                    : 1.0;
            apply(*run, *target, Tween::eased(run->ease, t));
            if (t >= 1) {
                // Marked before the callback, so isTweening() no longer counts this run when
                // onComplete asks.
                run->stopped = true;
                if (run->onComplete && run->target)
                    run->onComplete();
            }
        }
        std::erase_if(runs, [](const auto& run) { return run->stopped || !run->target; });
        if (runs.empty())
            frames_.cancelAll();
    }

    Owner frames_;
};

Runner& runner() {
    static Runner instance;
    return instance;
}

} // namespace

// Earlier tweens of the same target keep running. If two move the same property, the one added
// later writes last in each frame, so callers that replace a movement call killTweensOf() first.
void Tween::to(Sprite& target, Millis duration, TweenTo to, Ease ease, std::function<void()> onComplete,
               Millis delay) {
    runner().add(std::make_shared<Run>(
        Run{&target, &target, Clock::elapsed() + delay, duration, to, {}, ease, std::move(onComplete)}));
}

// Leaves the list itself unchanged, so it can be called from within onComplete.
void Tween::killTweensOf(const Sprite& target) {
    for (const auto& run : runner().runs)
        if (run->key == &target)
            run->stopped = true;
}

bool Tween::isTweening(const Sprite& target) {
    return std::ranges::any_of(
        runner().runs, [&](const auto& run) { return run->key == &target && !run->stopped && run->target; });
}

// Includes tweens that are still waiting out their delay.
int Tween::running() {
    return int(
        std::ranges::count_if(runner().runs, [](const auto& run) { return !run->stopped && run->target; }));
}

double Tween::eased(Ease ease, double t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::In:
        return t * t;
    case Ease::Out:
        return t * (2 - t);
    case Ease::InOut:
        // The halves meet at 0.5: 0.25 gives 0.125, and 0.75 gives -1 + 2.5 * 0.75 = 0.875.
        return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

} // namespace oralnest::display
