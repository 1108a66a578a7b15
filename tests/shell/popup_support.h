#pragma once

#include "platform/display/shapes.h"
#include "shell/animation_manager.h"
#include "shell/loading_window.h"
#include "shell/popup_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "support/ui/ui.h"

namespace oralnest::test {

/// Loads both atlases once and measures the UI kit for the window, as start-up does before the popups.
inline void useKit(Ui& ui) {
    if (!TextureManager::ready())
        TextureManager::init();
    if (!AnimationManager::ready())
        AnimationManager::init();
    UiManager::init(ui.stage());
}

/// A window with what lies under and over the popups: a screen that counts taps, the popup layer, the
/// overlays' tip layer and the toast layer, in the app's order.
class PopupStage {
public:
    explicit PopupStage(QSize size = {display::Canvas::WIDTH, display::Canvas::HEIGHT}) : ui(size) {
        useKit(ui);
        screen = ui.gpu().make<display::Quad>(ui.stage().stageWidth(), ui.stage().stageHeight(),
                                              QColor(0xF3, 0xFA, 0xF8));
        screen->addEventListener(display::Sprite::TOUCH, owner, [this](const display::TouchEvent& touch) {
            if (touch.ended())
                ++screenTaps;
        });
        PopupManager::init(ui.gpu());
        tipLayer = ui.gpu().make<display::Sprite>();
        toastLayer = ui.stage().nativeLayer().make<display::Sprite>();
        LoadingWindow::tipLayer = tipLayer;
        LoadingWindow::toastLayer = toastLayer;
    }
    ~PopupStage() { PopupManager::shutdown(); }

    /// Taps the popup's button of that label.
    void tapButton(const Popup& popup, const QString& label) {
        display::Button* button = popup.button(label);
        if (!button)
            throw std::runtime_error("no button " + label.toStdString());
        ui.tap(*button);
        ui.settle();
    }
    Popup* top() const {
        const auto popups = PopupManager::popups();
        return popups.empty() ? nullptr : popups.back();
    }

    Ui ui;
    Owner owner;
    display::Quad* screen;
    display::Sprite* tipLayer;
    display::Sprite* toastLayer;
    int screenTaps = 0;
};

} // namespace oralnest::test
