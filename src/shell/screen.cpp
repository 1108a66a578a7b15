/*
 * Turns stage changes into one initialize per screen object and one leftStage per departure.
 */
#include "shell/screen.h"

namespace oralnest {

void Screen::onStageChanged(bool onStage) {
    Sprite::onStageChanged(onStage);
    if (onStage && !initialized_) {
        initialized_ = true;
        initialize();
    } else if (!onStage) {
        leftStage();
    }
}

} // namespace oralnest
