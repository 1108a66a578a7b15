#pragma once

#include "base/owner.h"
#include "platform/display/sprite.h"

#include <functional>

namespace oralnest {

/// The controller behind the user header's synchronisation button: one for the app, made by
/// `UiManager::init`. The synchronisation itself belongs to the controller base (`UiHeaderController`).
class UiController : public Owner {
public:
    /// Runs the two-way synchronisation of learning records, turning `holder` while it runs: that of one
    /// `UiHeaderController` that lives as long as the app, unless a test puts another in its place.
    static std::function<void(display::Sprite& holder)> synchronizer;

    void synchronize(display::Sprite& holder) {
        if (synchronizer)
            synchronizer(holder);
    }
};

} // namespace oralnest
