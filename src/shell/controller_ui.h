#pragma once

#include "shell/controller_base.h"

namespace oralnest {

/// The user header's controller: the header's sync button starts the synchronisation through it.
class UiHeaderController : public ControllerBase {
public:
    /// Points the user header's sync button (`UiController::synchronizer`) at the synchronisation of one
    /// controller that lives as long as the app. Called once at start.
    static void connectUserHeader();
};

} // namespace oralnest
