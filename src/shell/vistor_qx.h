#pragma once

#include "base/reusable_pool.h"
#include "platform/display/stage.h"
#include "shell/loading_window.h"
#include "shell/logic_manager.h"

#include <memory>

namespace oralnest {

/// The native stage holder: the viewport's size and the native layer on which toasts show above everything
/// the GPU layer draws.
class StageManager {
public:
    StageManager(QRect viewport, display::Stage& nativeStage);

    display::Stage& stage() const { return stage_; }
    display::Sprite& view() const { return *view_; }
    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }

private:
    display::Stage& stage_;
    display::Sprite* view_;
    int width_, height_;
};

/// The four layers above the screens, the bottom menu and the popups: view, load, tip (the loading
/// overlays) and debug.
class LayerManager {
public:
    explicit LayerManager(display::Sprite& stage);
    ~LayerManager();

    display::Sprite& viewLayer() const { return *view_; }
    display::Sprite& loadLayer() const { return *load_; }
    display::Sprite& tipLayer() const { return *tip_; }
    display::Sprite& debugLayer() const { return *debug_; }

private:
    display::Sprite *view_, *load_, *tip_, *debug_;
};

/// The workbook side's shared objects, filled by start-up in its fixed order and kept for the run.
struct VistorQX {
    static inline std::unique_ptr<StageManager> stage;
    static inline std::unique_ptr<LogicManager> logic;
    static inline std::unique_ptr<LayerManager> layer;
    /// The navigator's loading overlay: shown before most changes of screen, closed by the arriving screen.
    static inline std::unique_ptr<LoadingWindow> loadingWindow;
    static inline std::unique_ptr<QuestionLoadWindow> questionLoadWindow;
    static inline ReusablePool& reusablepool = ReusablePool::getInstance();

    /// Ends everything in the reverse order of start-up, while the display still exists.
    static void clear();
};

} // namespace oralnest
