/*
 * Makes the popup buttons in two colourings through one shared helper, and computes how tall a
 * sheet must be to cover the design area.
 */
#include "shell/popup_skin.h"

#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {

namespace {

// The 30 units left of the grid keep their width when the face is stretched, so a button 230 wide
// keeps its left end undistorted.
const QRectF BUTTON_GRID(30, 0, 260, 68);
constexpr double LABEL_SIZE = 30;

std::unique_ptr<display::Button> popupButton(const QString& label, const QRectF& frame, const QString& normal,
                                             const QString& pressed, QColor labelColour) {
    return UiManager::getButton(label, frame.x(), frame.y(), frame.width(), frame.height(), labelColour,
                                LABEL_SIZE, TextureManager::getScale9Image(normal, BUTTON_GRID),
                                TextureManager::getScale9Image(pressed, BUTTON_GRID));
}

} // namespace

std::unique_ptr<display::Button> PopupSkin::greenButton(const QString& label, const QRectF& frame) {
    return popupButton(label, frame, TextureManager::BTN_BG_GREEN_DARK, TextureManager::BTN_BG_GREEN_LIGHT,
                       Qt::white);
}

std::unique_ptr<display::Button> PopupSkin::borderedButton(const QString& label, const QRectF& frame) {
    return popupButton(label, frame, TextureManager::BTN_BG_BORDER_LIGHT, TextureManager::BTN_BG_BORDER_DARK,
                       Qt::black);
}

double PopupSkin::sheetHeight() {
    // The brackets matter: `?:` binds weaker than `+`, so without them the sum would become part
    // of the condition. An `offetHeight` of 100 adds 100, or 140 on those systems.
    return UiManager::HEIGHT + UiManager::offetHeight + (UiManager::isIOS7() || UiManager::isIOS8() ? 40 : 0);
}

} // namespace oralnest
