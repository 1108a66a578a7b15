/*
 * Wraps a nine-slice green frame whose corners keep their shape when resized, and keeps the marker
 * itself out of touch handling.
 */
#include "workbook/select_rect.h"

#include "shell/texture_manager.h"

namespace oralnest::workbook {

SelectRect::SelectRect(double side) {
    frame_ = addChild(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, QRectF(5, 5, 40, 40)));
    resize(side, side);
    setTouchable(false);
}

void SelectRect::resize(double width, double height) {
    frame_->setSize(width, height);
}

} // namespace oralnest::workbook
