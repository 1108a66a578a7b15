#pragma once

#include "base/clock.h"

#include <functional>
#include <optional>

namespace oralnest::display {

class Sprite;

enum class Ease { Linear, In, Out, InOut };

/// The values a tween moves its target to; those left empty stay as they are.
struct TweenTo {
    std::optional<double> x, y, alpha, width, height, scale, rotation;
};

/// Moves a sprite's values over time on the frame event, and so on the app's Clock. A tween ends with its
/// target, and the frame event stops when no tween (and nothing else) needs it.
class Tween {
public:
    /// Starts after `delay` from the values that the target has then. `onComplete` runs once the final values
    /// are set, unless the tween was stopped or the target has gone.
    static void to(Sprite& target, Millis duration, TweenTo to, Ease ease = Ease::Out,
                   std::function<void()> onComplete = {}, Millis delay = 0ms);
    /// Stops every tween of the target where it stands, without completing it.
    static void killTweensOf(const Sprite& target);
    static bool isTweening(const Sprite& target);
    static int running();

    /// The eased share of the way for a share of the time, both 0 to 1.
    static double eased(Ease ease, double t);
};

} // namespace oralnest::display
