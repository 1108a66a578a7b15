#pragma once

#include "shell/animation_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "support/ui/ui.h"

#include <QSize>

#include <memory>
#include <ostream>

/// Lets test messages show Qt's strings.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

namespace oralnest::test {

/// A window with the kit initialised on it: the atlases built by the build, the canvas measured.
struct KitWindow {
    explicit KitWindow(QSize size = {640, 920}) : ui(size) {
        if (!TextureManager::ready())
            TextureManager::init();
        if (!AnimationManager::ready())
            AnimationManager::init();
        UiManager::init(ui.stage());
    }

    /// A design-canvas layer scaled to the stage, as every screen is.
    display::Sprite& screen() {
        if (!screen_) {
            screen_ = ui.gpu().addChildAt(std::make_unique<display::Sprite>(), 0);
            screen_->setScale(UiManager::scale);
        }
        return *screen_;
    }

    Ui ui;

private:
    display::Sprite* screen_ = nullptr;
};

} // namespace oralnest::test
