/*
 * Shows a black sheet with a frame animation on the tip layer and removes it on close or time-out.
 * The sprite tree is built by the first show and then reused: `detached_` owns it while it is off
 * the layer, the layer owns it while shown, and `container_` watches it in both states. One timer
 * event turns the frames, a separate timer limits the showing.
 */
#include "shell/loading_window.h"

#include "base/timer_manager.h"
#include "shell/animation_manager.h"
#include "shell/message.h"
#include "shell/popup_skin.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {

LoadingWindow::LoadingWindow(Millis timeout) : timeout_(timeout) {
    getPicAry();
}

LoadingWindow::~LoadingWindow() {
    // On a layer the tree belongs to that layer, so it is disposed here; otherwise `detached_`
    // frees it.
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
        const auto image = AnimationManager::getImage(picName + QString::number(i));
        frames_.push_back({image->texture(), {image->width(), image->height()}});
    }
}

void LoadingWindow::build() {
    auto container = std::make_unique<display::Sprite>();
    container->setName("loadingWindow");
    auto* mask = container->addChild(
        TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, QRectF(5, 5, 40, 40)));
    mask->setColor(Qt::black);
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
    // Also true again after a layer was destroyed with the tree on it, since the weak handle is
    // then null.
    if (!container_)
        build();
    mask_->setAlpha(alpha);
    container_->setScale(UiManager::scale);
    play();
    // Without a tip layer the tree stays in `detached_`, yet the animation and the time-out still
    // run.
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
    // Wrapping before the read turns index 24 of 24 frames into 0, and also covers a shorter list
    // loaded by `getPicAry` in mid-turn.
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
    // Taking ownership back lets the next show attach the same tree.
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
    // `mask_` is not cleared when the tree dies, so `container_` decides whether it may be read.
    return mask_ && container_ ? mask_->alpha() : MASK_ALPHA;
}

double LoadingWindow::maskHeight() const {
    return mask_ && container_ ? mask_->height() : PopupSkin::sheetHeight();
}

} // namespace oralnest
