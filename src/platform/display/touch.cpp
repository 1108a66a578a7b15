/*
 * Converts touch positions into a sprite's coordinates and recognises taps and horizontal swipes.
 * The gesture functions remember the start of a touch in file-level state, so a caller has to pass
 * them its began events as well as the ended ones.
 */
#include "platform/display/touch.h"

#include "platform/display/sprite.h"

#include <QLineF>

#include <cmath>
#include <optional>

namespace oralnest::display {

namespace {

struct TapState {
    std::optional<QPointF> began;
    std::optional<QPointF> ended;
};

TapState tap;
double swipeStart = 0;

bool onTarget(const Sprite& target, const TouchEvent& event) {
    return event.target && target.contains(event.target);
}

} // namespace

QPointF TouchEvent::location(const Sprite& space) const {
    return space.globalToLocal(global);
}

QPointF TouchEvent::previousLocation(const Sprite& space) const {
    return space.globalToLocal(previousGlobal);
}

bool Gestures::isClick(const Sprite& target, const TouchEvent& event) {
    if (event.began() && onTarget(target, event))
        tap.began = event.location(target);
    if (event.ended() && onTarget(target, event))
        tap.ended = event.location(target);
    std::optional<double> distance;
    if (tap.began && tap.ended)
        distance = std::trunc(QLineF(*tap.began, *tap.ended).length());
    // Cleared on each end, wherever the touch was, so no start leaks into the next touch. A second
    // call for the same end event therefore returns false.
    if (event.ended())
        tap = {};
    return distance && *distance < TAP_DISTANCE && !event.stoppedScroll;
}

QString Gestures::isMove(const Sprite& target, const TouchEvent& event) {
    if (event.began() && onTarget(target, event))
        swipeStart = event.previousGlobal.x();
    if (!event.ended())
        return {};
    // With the default coefficient, a move from 400 to 580 is 180 and gives "right"; exactly 150
    // gives "".
    const double moved = event.previousGlobal.x() - swipeStart;
    return moved > coefficient ? "right" : moved < -coefficient ? "left" : "";
}

} // namespace oralnest::display
