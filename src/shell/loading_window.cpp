#include "shell/loading_window.h"

#include "base/timer_manager.h"
#include "platform/display/shapes.h"
#include "shell/animation_manager.h"
#include "shell/message.h"
#include "shell/popup_skin.h"
#include "shell/texture_manager.h"

#include <QPainter>

#include <cmath>

namespace oralnest {

namespace {

constexpr double PIXELS = 3;
constexpr double FRAME_SIZE = 120;

/// One frame of the turning animation: eight dots round a ring, the brightest moving on a step each frame.
display::Texture drawnFrame(int frame) {
    const int side = int(FRAME_SIZE * PIXELS);
    display::Bitmap bitmap(side, side);
    bitmap.paint([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QPointF centre(side / 2.0, side / 2.0);
        const double radius = side * 0.36;
        constexpr int DOTS = 8;
        const double lead = frame * 2 * M_PI / LoadingWindow::FRAMES;
        for (int dot = 0; dot < DOTS; ++dot) {
            const double angle = lead - dot * 2 * M_PI / DOTS;
            QColor colour(0x1A, 0xBB, 0x9B);
            colour.setAlphaF(1.0 - 0.11 * dot);
            painter.setBrush(colour);
            const double size = side * (0.085 - 0.006 * dot);
            painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * radius, size, size);
        }
    });
    return bitmap.texture();
}

display::Texture drawnTexture(int index) {
    static std::vector<display::Texture> drawn;
    if (drawn.empty())
        for (int frame = 0; frame < LoadingWindow::FRAMES; ++frame)
            drawn.push_back(drawnFrame(frame));
    return drawn[size_t(index) % drawn.size()];
}

} // namespace

LoadingWindow::LoadingWindow(Millis timeout) : timeout_(timeout) {
    getPicAry();
}

LoadingWindow::~LoadingWindow() {
    if (display::Sprite* shown = container_.get(); shown && shown->parent())
        shown->dispose();
}

LoadingWindow& LoadingWindow::instance() {
    static LoadingWindow window;
    return window;
}

void LoadingWindow::getPicAry(const QString& picName, int num) {
    frames_.clear();
    for (int i = 0; i < num; ++i) {
        const QString name = picName + QString::number(i);
        if (AnimationManager::ready() && AnimationManager::has(name)) {
            const auto image = AnimationManager::getImage(name);
            frames_.push_back({image->texture(), {image->width(), image->height()}});
        } else {
            frames_.push_back({drawnTexture(i), {FRAME_SIZE, FRAME_SIZE}});
        }
    }
}

void LoadingWindow::build() {
    auto container = std::make_unique<display::Sprite>();
    container->setName("loadingWindow");
    auto* mask =
        container->addChild(PopupSkin::scale9(TextureManager::RECT_GREEN_DARK, QRectF(5, 5, 40, 40)));
    if (auto* skin = dynamic_cast<SkinImage*>(mask))
        skin->setColor(Qt::black);
    mask->setSize(display::Canvas::WIDTH, PopupSkin::sheetHeight());
    mask->setAlpha(MASK_ALPHA);
    mask_ = mask;
    holder_ = container->make<display::Sprite>();
    holder_->setTouchable(false);
    frame_ = holder_->make<display::Image>();
    container_ = container.get();
    detached_ = std::move(container);
}

void LoadingWindow::show(const QString&, bool isSever, double alpha) {
    if (!container_)
        build();
    mask_->setAlpha(alpha);
    container_->setScale(PopupSkin::canvas().scale);
    play();
    if (display::Sprite* layer = tipLayer.get()) {
        if (detached_)
            layer->addChild(std::move(detached_));
        else if (container_->parent() == layer)
            layer->setChildIndex(container_.get(), layer->numChildren() - 1);
    }
    timeoutTimer_.once(timeout_, [this, isSever] { close(isSever); });
}

void LoadingWindow::play(int intervalTime) {
    TimerManager::instance().deleteTimerEvent(this, &LoadingWindow::onFrame);
    TimerManager::instance().addTimerEvent(Millis(intervalTime), this, &LoadingWindow::onFrame);
}

void LoadingWindow::onFrame() {
    if (!container_ || frames_.empty())
        return;
    if (index_ >= int(frames_.size()))
        index_ = 0;
    const Frame& frame = frames_[size_t(index_)];
    frame_->setTexture(frame.texture);
    frame_->setSize(frame.size.width(), frame.size.height());
    ++index_;
    holder_->setPosition((display::Canvas::WIDTH - holder_->width()) / 2,
                         (maskHeight() - holder_->height()) / 2);
}

void LoadingWindow::close(bool idEcho) {
    TimerManager::instance().deleteTimerEvent(this, &LoadingWindow::onFrame);
    index_ = 0;
    timeoutTimer_.stop();
    if (display::Sprite* shown = container_.get(); shown && shown->parent())
        detached_ = shown->removeFromParent();
    if (idEcho)
        if (display::Sprite* layer = toastLayer.get())
            Message::show(TIMEOUT_TOAST, *layer);
}

bool LoadingWindow::isShown() const {
    const display::Sprite* shown = container_.get();
    return shown && shown->parent();
}

double LoadingWindow::maskAlpha() const {
    return mask_ && container_ ? mask_->alpha() : MASK_ALPHA;
}

double LoadingWindow::maskHeight() const {
    return mask_ && container_ ? mask_->height() : PopupSkin::sheetHeight();
}

} // namespace oralnest
