/*
 * Runs two picture animations, each by swapping the texture of a single image. PicToAnimation
 * needs start for its pictures, then play, and on every frame works out the picture from the time
 * elapsed; AuditAnimation loads its pictures at construction and moves on by one at each timer
 * tick. Both take their callback off when stopped or destroyed, because it uses the object.
 */
#include "workbook/evaluating.h"

#include "base/frame_ticker.h"
#include "base/timer_manager.h"
#include "platform/display/image.h"
#include "shell/animation_manager.h"
#include "shell/texture_manager.h"

namespace oralnest::workbook {

PicToAnimation::PicToAnimation() {
    setTouchable(false);
    inner_ = make<display::Sprite>();
}

PicToAnimation::~PicToAnimation() {
    FrameTicker::instance().removeListener(frames_);
}

void PicToAnimation::start(int picNum, const QString& animationType, const QString& picName) {
    kind_ = animationType;
    pictures_.clear();
    for (int i = 0; i < picNum; ++i)
        pictures_.push_back(TextureManager::texture(picName + QString::number(i)));
    // A later start changes the pictures but keeps the image made first, with its size.
    if (pictures_.empty() || picture_)
        return;
    const QSizeF size = TextureManager::sizeOf(picName + "0");
    picture_ = inner_->make<display::Image>(pictures_.front());
    picture_->setSize(size.width(), size.height());
    picture_->setVisible(false);
}

void PicToAnimation::play(Millis intervalTime) {
    startTime_ = Clock::elapsed();
    duration_ = intervalTime;
    index_ = 0;
    running_ = true;
    // Removed first, so that a second play during a run leaves one listener. The direct call to
    // onFrame then shows the first picture without waiting for a frame.
    FrameTicker::instance().removeListener(frames_);
    FrameTicker::instance().addListener(frames_, [this] { onFrame(); });
    onFrame();
}

void PicToAnimation::showSp(bool value, bool isPause) {
    inner_->setVisible(value);
    if (value)
        return;
    showPicture(-1);
    running_ = false;
    FrameTicker::instance().removeListener(frames_);
    if (!isPause)
        index_ = 0;
}

void PicToAnimation::dispose() {
    showSp(false, false);
    pictures_.clear();
}

void PicToAnimation::onFrame() {
    if (!running_ || pictures_.empty())
        return;
    const int count = int(pictures_.size());
    const Millis elapsed = Clock::elapsed() - startTime_;
    // A duration of 0 ends here at once with the full ring, so the division below does not meet a
    // zero divisor.
    if (elapsed >= duration_) {
        running_ = false;
        FrameTicker::instance().removeListener(frames_);
        showPicture(count - 1);
        return;
    }
    // With 10 pictures over 5000 ms, an elapsed 1240 ms gives 2.48 and so picture 2.
    index_ = int(double(elapsed.count()) / double(duration_.count()) * count);
    showPicture(std::min(index_, count - 1));
}

void PicToAnimation::showPicture(int index) {
    shown_ = index;
    if (!picture_)
        return;
    picture_->setVisible(index >= 0);
    if (index >= 0)
        picture_->setTexture(pictures_[size_t(index)]);
}

AuditAnimation::AuditAnimation() {
    setTouchable(false);
    inner_ = make<display::Sprite>();
    inner_->setVisible(false);
    for (int i = 0; i < AnimationManager::AUDIT_FRAMES; ++i)
        pictures_.push_back(AnimationManager::atlas().texture(AnimationManager::auditFrame(i)));
    picture_ = inner_->addChild(AnimationManager::getImage(AnimationManager::auditFrame(0)));
    picture_->setVisible(false);
}

AuditAnimation::~AuditAnimation() {
    TimerManager::instance().deleteTimerEvent(this, &AuditAnimation::onTimer);
}

void AuditAnimation::play(Millis intervalTime) {
    if (playing_)
        return;
    playing_ = true;
    inner_->setVisible(true);
    TimerManager::instance().addTimerEvent(intervalTime, this, &AuditAnimation::onTimer);
}

void AuditAnimation::stop() {
    playing_ = false;
    inner_->setVisible(false);
    shown_ = -1;
    if (picture_)
        picture_->setVisible(false);
    TimerManager::instance().deleteTimerEvent(this, &AuditAnimation::onTimer);
}

void AuditAnimation::destory() {
    stop();
    inner_->removeChildren();
    // stop and onTimer test this pointer, so it must be null once the image is gone.
    picture_ = nullptr;
    pictures_.clear();
}

void AuditAnimation::onTimer() {
    if (pictures_.empty() || !picture_)
        return;
    // Between ticks position_ is one past the picture last shown, so after the last picture it
    // equals the count and wraps here.
    if (position_ >= int(pictures_.size()))
        position_ = 0;
    picture_->setTexture(pictures_[size_t(position_)]);
    picture_->setVisible(true);
    shown_ = position_;
    ++position_;
}

} // namespace oralnest::workbook
