/*
 * Owns the window and the root of the sprite tree, and turns Qt input into touches that bubble up
 * that tree. Events pass through StageWindow, which reports them to the stage before Qt Quick
 * handles them. A touch picks its target when it begins and keeps it until it ends, while the path
 * to the root is taken anew for each phase. prepareApplication has to run before the
 * QGuiApplication is made, and the sprites must be gone before the window is.
 */
#include "platform/display/stage.h"

#include "base/action.h"
#include "platform/display/animation_driver.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>
#include <malloc.h>

namespace oralnest::display {

namespace {

Stage* latest = nullptr;

// Leaves a tenth of the usable screen height free and keeps the canvas's proportions: with 1000
// pixels usable, the height is 900 and the width 640 * 900 / 920, cut to 626.
QSize defaultSize() {
    QSize size(Canvas::WIDTH, Canvas::HEIGHT);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int room = screen->availableGeometry().height() * 9 / 10;
        if (room > 0 && room < size.height())
            size = QSize(Canvas::WIDTH * room / Canvas::HEIGHT, room);
    }
    return size;
}

} // namespace

std::optional<QSize> StageOptions::parseSize(const QString& option) {
    // Two to five digits a side keep toInt() in range; "5x900" is turned down.
    static const QRegularExpression pattern(R"(^\s*(\d{2,5})\s*[xX]\s*(\d{2,5})\s*$)");
    const auto match = pattern.match(option);
    if (!match.hasMatch())
        return std::nullopt;
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

// The width alone sets the scale. A stage of 768 x 1024 gets 1.2, and (1024 - 1104) / 1.2 is cut
// towards zero to -66.
Canvas Canvas::forStage(int width, int height) {
    Canvas canvas;
    canvas.enabledWidth = width;
    canvas.enabledHeight = height;
    canvas.scale = double(width) / WIDTH;
    canvas.offetHeight = int(std::trunc((height - HEIGHT * canvas.scale) / canvas.scale));
    return canvas;
}

/// The window, which sees every input event before Qt Quick's own delivery does.
class StageWindow : public QQuickWindow {
public:
    explicit StageWindow(Stage* stage) : stage_(stage) {}

protected:
    // Watching takes nothing away: the event goes on to Qt Quick afterwards, so wrapped controls
    // still get it.
    bool event(QEvent* event) override {
        runAction([&] { observe(event); });
        return QQuickWindow::event(event);
    }

private:
    void observe(QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            observeMouse(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            observeTouch(static_cast<QTouchEvent*>(event));
            break;
        case QEvent::Wheel:
            stage_->deliverWheel(static_cast<QWheelEvent*>(event)->position());
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Back)
                stage_->pressBackKey();
            break;
        }
        default:
            break;
        }
    }

    void observeMouse(QMouseEvent* mouse) {
        // Mouse events made up from a finger are dropped, or one tap would arrive twice. Below, a
        // move counts while the left button is held, so hovering sends nothing.
        if (mouse->source() != Qt::MouseEventNotSynthesized || touching_)
            return;
        if (mouse->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            stage_->deliverTouch(TouchPhase::Began, mouse->position());
        else if (mouse->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            stage_->deliverTouch(TouchPhase::Moved, mouse->position());
        else if (mouse->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            stage_->deliverTouch(TouchPhase::Ended, mouse->position());
    }

    // Multi-touch is off: only the first finger counts.
    void observeTouch(QTouchEvent* touch) {
        if (touch->points().isEmpty())
            return;
        const QEventPoint& point = touch->points().first();
        if (touch->type() == QEvent::TouchBegin) {
            touching_ = true;
            stage_->deliverTouch(TouchPhase::Began, point.position());
        } else if (touch->type() == QEvent::TouchUpdate) {
            stage_->deliverTouch(TouchPhase::Moved, point.position());
        } else {
            // A cancelled touch that carries a point is reported as an ended one.
            touching_ = false;
            stage_->deliverTouch(TouchPhase::Ended, point.position());
        }
    }

    Stage* stage_;
    bool touching_ = false;
};

// Lives from Began to Ended. The target is weak because a handler may destroy it in between.
struct Stage::ActiveTouch {
    Weak<Sprite> target;
    QPointF previous;
    bool stoppedScroll = false;
};

void Stage::prepareApplication() {
    // Each thread that allocates would otherwise get a heap of its own, and the web engine alone starts
    // dozens; each heap keeps what was freed in it, which no other can reuse. The app's few workers share
    // the one heap with little contention.
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt reads this when it sets up rendering, so it must be in place before the first window. A
    // value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
}

Stage::Stage(StageOptions options) : window_(new StageWindow(this)) {
    installClockAnimationDriver();
    const QSize size = options.size.isEmpty() ? defaultSize() : options.size;
    canvas_ = Canvas::forStage(size.width(), size.height());
    window_->setTitle(options.title);
    // The canvas is measured once, so the window keeps its size.
    window_->resize(size);
    window_->setMinimumSize(size);
    window_->setMaximumSize(size);
    window_->setColor(Qt::white);
    QObject::connect(window_, &QQuickWindow::afterRendering, window_, [this] { ++frames_; });

    root_ = std::make_unique<Sprite>();
    // No parent inserts the root, so its stage marks are set by hand, before the layers are added:
    // insertChild reads onStage_ to decide whether to tell them.
    root_->stageRoot_ = this;
    root_->onStage_ = true;
    root_->item()->setParentItem(window_->contentItem());
    gpu_ = root_->make<Sprite>();
    native_ = root_->make<Sprite>();
    gpu_->setName("gpuLayer");
    native_->setName("nativeLayer");
    latest = this;
    if (options.show) {
        window_->show();
        window_->requestActivate();
    }
}

Stage::~Stage() {
    // A stage made later may have taken this place and must stay current.
    if (latest == this)
        latest = nullptr;
    cancelAll();
    // The root's item hangs in the window's content item, so the sprites go first.
    root_.reset();
    delete window_;
}

Stage* Stage::current() {
    return latest;
}

QWindow* Stage::window() const {
    return window_;
}

int Stage::framesDrawn() const {
    return frames_;
}

QString Stage::rendererName() const {
    const QSGRendererInterface* renderer = window_->rendererInterface();
    if (!renderer)
        return {};
    switch (renderer->graphicsApi()) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "opengl";
    default:
        return QString::number(int(renderer->graphicsApi()));
    }
}

QImage Stage::grab() {
    return window_->grabWindow();
}

bool Stage::screenshot(const QString& path) {
    return grab().save(path, "PNG");
}

void Stage::pressBackKey() {
    dispatchEvent(BACK_KEY);
}

void Stage::prepareForInput(Sprite* target) {
    for (Sprite* each = target; each; each = each->parent())
        each->prepareForInput();
}

// Prepares the sprites under the pointer; the scrolling itself is left to Qt's delivery of the
// same event.
void Stage::deliverWheel(QPointF position) {
    prepareForInput(root_->hitTest(position));
}

void Stage::deliverTouch(TouchPhase phase, QPointF position) {
    if (phase == TouchPhase::Began) {
        touch_ = std::make_unique<ActiveTouch>();
        touch_->target = root_->hitTest(position);
        touch_->previous = position;
        prepareForInput(touch_->target.get());
        // The call stands left of the || so that every ancestor is asked to stop; the other way
        // round, the first yes would cut off the rest.
        for (Sprite* each = touch_->target.get(); each; each = each->parent())
            touch_->stoppedScroll = each->stopCoasting() || touch_->stoppedScroll;
    }
    if (!touch_)
        return;
    TouchEvent event;
    event.phase = phase;
    event.global = position;
    event.previousGlobal = touch_->previous;
    event.target = touch_->target.get();
    event.stoppedScroll = touch_->stoppedScroll;
    // A touch that begins at 10 and moves to 14 and 20 reports previousGlobal as 10, 10 and 14.
    touch_->previous = position;
    // This copy outlasts touch_, which on release is cleared before the handlers run.
    const Weak<Sprite> target = touch_->target;
    std::vector<Weak<Sprite>> chain;
    for (Sprite* each = event.target; each; each = each->parent())
        chain.emplace_back(each);
    if (phase == TouchPhase::Ended)
        touch_.reset();
    // The path is fixed when the touch arrives; a handler may destroy any part of it, the target included.
    for (const Weak<Sprite>& each : chain) {
        if (Sprite* sprite = each.get()) {
            // Read again for each sprite, so it turns null once a handler has destroyed the
            // target, while surviving ancestors still get the touch.
            event.target = target.get();
            event.currentTarget = sprite;
            sprite->dispatchEvent(Sprite::TOUCH, event);
        }
    }
}

} // namespace oralnest::display
