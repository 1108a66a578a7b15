#pragma once

#include "shell/controller_base.h"

namespace oralnest {

/// The user header's controller: the header's sync button starts the synchronisation of one such controller
/// through `UiController::synchronizer`.
class UiHeaderController : public ControllerBase {};

} // namespace oralnest
