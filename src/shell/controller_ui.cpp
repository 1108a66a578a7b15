#include "shell/controller_ui.h"

#include "shell/ui_controller.h"

namespace oralnest {

void UiHeaderController::connectUserHeader() {
    static UiHeaderController controller;
    UiController::synchronizer = [](display::Sprite& holder) { controller.synchronize(holder); };
}

} // namespace oralnest
