/*
 * Creates the shared display layers, kept as plain pointers into the display tree, and takes the
 * shared objects down again.
 */
#include "shell/vistor_qx.h"

namespace oralnest {

StageManager::StageManager(QRect viewport, display::Stage& nativeStage)
    : stage_(nativeStage), view_(nativeStage.nativeLayer().make<display::Sprite>()), width_(viewport.width()),
      height_(viewport.height()) {}

LayerManager::LayerManager(display::Sprite& stage)
    : view_(stage.make<display::Sprite>()), load_(stage.make<display::Sprite>()),
      tip_(stage.make<display::Sprite>()), debug_(stage.make<display::Sprite>()) {}

LayerManager::~LayerManager() {
    for (display::Sprite* layer : {debug_, tip_, load_, view_})
        layer->removeFromParent();
}

void VistorQX::clear() {
    // reset() does nothing on an empty pointer, so this also works after a start-up that filled
    // only some of them.
    questionLoadWindow.reset();
    loadingWindow.reset();
    layer.reset();
    logic.reset();
    stage.reset();
}

} // namespace oralnest
