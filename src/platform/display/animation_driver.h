#pragma once

namespace oralnest::display {

/// Steps Qt's own animations (flicks, transitions inside Qt's controls) on the app's Clock, so that on
/// virtual time they run identically on each run. Installed once, by the first stage.
void installClockAnimationDriver();

} // namespace oralnest::display
