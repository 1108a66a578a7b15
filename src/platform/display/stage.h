#pragma once

#include "base/event_dispatcher.h"
#include "platform/display/sprite.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QWindow;

namespace oralnest::display {

/// How the app's one window is made.
struct StageOptions {
    /// Window size in pixels; empty for the design canvas, 640 x 920, shrunk to fit the screen.
    QSize size;
    QString title = "OralNest";
    /// Reads a size option such as "768x1024"; none when it is not one.
    static std::optional<QSize> parseSize(const QString& option);
    bool show = true;
};

/// The design canvas: 640 units wide, scaled to the stage's width.
struct Canvas {
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 920;

    int enabledWidth = WIDTH;
    int enabledHeight = HEIGHT;
    /// Stage pixels per design unit.
    double scale = 1;
    /// The stage's extra height in design units below the 920 of the canvas; negative on wider stages.
    int offetHeight = 0;

    static Canvas forStage(int width, int height);
};

/// The app's window: a GPU layer for screens and, above it, the native layer for the launch image and
/// toasts. Both are in stage pixels; screens scale themselves by `canvas().scale`. It turns mouse and finger
/// input into bubbling touches, and the Esc key into the hardware back key.
class Stage : public EventDispatcher {
public:
    static inline const EventType<> BACK_KEY{"backKey"};

    /// Call before the QGuiApplication exists: shares OpenGL contexts (for the web view), picks the render
    /// loop that runs on virtual time, and keeps the threads to one heap between them.
    static void prepareApplication();

    explicit Stage(StageOptions options = {});
    ~Stage();

    Sprite& gpuLayer() { return *gpu_; }
    Sprite& nativeLayer() { return *native_; }
    const Canvas& canvas() const { return canvas_; }
    int stageWidth() const { return canvas_.enabledWidth; }
    int stageHeight() const { return canvas_.enabledHeight; }

    /// What the window shows now.
    QImage grab();
    /// Saves `grab()` as a PNG; false when it cannot be written.
    bool screenshot(const QString& path);
    /// Frames drawn since the window was made.
    int framesDrawn() const;

    QWindow* window() const;
    /// "software", "opengl" or the name of another scene graph backend, once the window has drawn.
    QString rendererName() const;
    /// The stage most recently made that still exists.
    static Stage* current();

private:
    friend class StageWindow;
    void deliverTouch(TouchPhase phase, QPointF position);
    void pressBackKey();
    void prepareForInput(Sprite* target);
    void deliverWheel(QPointF position);

    class StageWindow* window_;
    std::unique_ptr<Sprite> root_;
    Sprite* gpu_;
    Sprite* native_;
    Canvas canvas_;
    int frames_ = 0;

    struct ActiveTouch;
    std::unique_ptr<ActiveTouch> touch_;
};

} // namespace oralnest::display
