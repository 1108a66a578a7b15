#pragma once

#include <QPointF>
#include <QString>

namespace oralnest::display {

class Sprite;

enum class TouchPhase { Began, Moved, Ended };

/// One step of a touch (a finger or the mouse), sent to the sprite hit on press and then to each ancestor.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    /// Stage pixels, now and at the previous step of the same touch.
    QPointF global;
    QPointF previousGlobal;
    /// The sprite hit when the touch began; it keeps the whole touch.
    Sprite* target = nullptr;
    /// The sprite whose handlers are being called.
    Sprite* currentTarget = nullptr;
    /// The press stopped a scroll that was still coasting: this touch is no tap.
    bool stoppedScroll = false;

    QPointF location(const Sprite& space) const;
    QPointF previousLocation(const Sprite& space) const;
    bool began() const { return phase == TouchPhase::Began; }
    bool moved() const { return phase == TouchPhase::Moved; }
    bool ended() const { return phase == TouchPhase::Ended; }
};

/// The two gestures that lists and exercises recognise. One state is shared by all callers, as only one touch
/// is followed at a time.
class Gestures {
public:
    /// Below this distance, in the target's own coordinates, a touch that ends is a tap.
    static constexpr double TAP_DISTANCE = 20;
    /// A swipe must move further than this, in stage pixels.
    static inline double coefficient = 150;

    /// True when this event ends a touch on `target` (or below it) that began less than TAP_DISTANCE away.
    static bool isClick(const Sprite& target, const TouchEvent& event);
    /// On the end of a touch begun on `target`: "right" or "left" when it moved further than `coefficient`
    /// that way, else "".
    static QString isMove(const Sprite& target, const TouchEvent& event);
};

} // namespace oralnest::display
