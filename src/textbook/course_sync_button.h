#pragma once

#include "platform/display/sprite.h"

#include <functional>
#include <memory>

namespace oralnest {

/// The synchronisation button of the lesson list and the result page, in its holder (which turns while a
/// synchronisation runs). It shows the red circle when `marked`; a press puts back the plain icon and calls
/// `synchronize` with the holder.
std::unique_ptr<display::Sprite>
makeCourseSyncButton(bool mirrored, bool marked, std::function<void(display::Sprite& holder)> synchronize);

} // namespace oralnest
