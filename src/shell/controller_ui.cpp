/*
 * Gives UiController its synchronizer, backed by one controller made at the first call.
 */
#include "shell/controller_ui.h"

#include "shell/ui_controller.h"

namespace oralnest {

std::function<void(display::Sprite& holder)> UiController::synchronizer = [](display::Sprite& holder) {
    static UiHeaderController controller;
    controller.synchronize(holder);
};

} // namespace oralnest
