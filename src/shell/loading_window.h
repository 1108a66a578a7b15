#pragma once

#include "base/clock.h"
#include "base/owner.h"
#include "platform/display/image.h"
#include "platform/display/sprite.h"

#include <QString>

#include <functional>
#include <vector>

namespace oralnest {

/// The full-screen loading overlay: a nearly opaque black sheet over the design area with a turning
/// animation in its middle. It covers the screens while the next one is built or a server call waits, takes
/// every touch while it shows, and closes itself when its time runs out.
///
/// Two are in use: the navigator's, closed by each screen once built, and `instance()`, shown while a call of
/// the edition module waits, which ends its time-out with the toast "服务器没有响应".
class LoadingWindow : public Owner {
public:
    static inline const QString content = QStringLiteral("正在加载...");
    static inline const QString TIMEOUT_TOAST = QStringLiteral("服务器没有响应");
    static constexpr Millis TIMEOUT = 10s;
    static constexpr int FRAME_INTERVAL = 60;
    static constexpr int FRAMES = 24;
    static constexpr double MASK_ALPHA = 0.9;

    /// Where overlays lie (the edition module's tip layer) and where their toast shows (the native layer);
    /// start-up sets both before any overlay shows.
    static inline Weak<display::Sprite> tipLayer;
    static inline Weak<display::Sprite> toastLayer;

    explicit LoadingWindow(Millis timeout = TIMEOUT);
    virtual ~LoadingWindow();
    LoadingWindow(const LoadingWindow&) = delete;
    LoadingWindow& operator=(const LoadingWindow&) = delete;

    /// The overlay of the edition module's calls, made on first use.
    static LoadingWindow& instance();

    /// `text` is not shown; `isSever` says whether the time-out ends with the toast; `alpha` is the sheet's
    /// for this showing. A show while shown keeps it shown and starts the time-out again.
    void show(const QString& text = {}, bool isSever = true, double alpha = MASK_ALPHA);
    /// Hides the overlay; with `idEcho` it then shows the toast "服务器没有响应".
    void close(bool idEcho = false);
    /// Turns the animation at `intervalTime` ms a frame.
    void play(int intervalTime = FRAME_INTERVAL);
    /// Rebuilds the frames as `picName` followed by 0 to `num` - 1, from the animation atlas once it is
    /// loaded (before that, from frames drawn here).
    void getPicAry(const QString& picName = QStringLiteral("loading00"), int num = FRAMES);

    bool isShown() const;
    double maskAlpha() const;
    double maskHeight() const;
    int frameIndex() const { return index_; }
    /// The sprite that lies on the tip layer while shown.
    display::Sprite* view() const { return container_.get(); }

private:
    void build();
    void onFrame();

    struct Frame {
        display::Texture texture;
        QSizeF size;
    };

    Millis timeout_;
    std::vector<Frame> frames_;
    std::unique_ptr<display::Sprite> detached_;
    Weak<display::Sprite> container_;
    display::Sprite* mask_ = nullptr;
    display::Sprite* holder_ = nullptr;
    display::Image* frame_ = nullptr;
    int index_ = 0;
    Timer timeoutTimer_;
};

/// A copy of the loading overlay with a 30 s time-out and no toast; start-up keeps one, nothing shows it.
class QuestionLoadWindow : public LoadingWindow {
public:
    QuestionLoadWindow() : LoadingWindow(30s) {}
    /// Both arguments are ignored.
    void show(const QString& = {}, display::Sprite* = nullptr) { LoadingWindow::show({}, false); }
};

} // namespace oralnest
