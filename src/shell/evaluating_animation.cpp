/*
 * Cycles the audit frames through one image, driven by TimerManager. The constructor collects the
 * textures, so the animation atlas must be loaded before; play() registers onTimer() and stop()
 * removes it.
 */
#include "shell/evaluating_animation.h"

#include "base/timer_manager.h"
#include "platform/display/image.h"
#include "shell/animation_manager.h"

namespace oralnest {

AuditAnimation::AuditAnimation() {
    // Lets touches reach the record button beneath.
    setTouchable(false);
    for (int i = 0; i < AnimationManager::AUDIT_FRAMES; ++i)
        pictures_.push_back(AnimationManager::atlas().texture(AnimationManager::auditFrame(i)));
}

AuditAnimation::~AuditAnimation() {
    // The timer holds a raw pointer to this object, so the entry must go before the object does.
    TimerManager::instance().deleteTimerEvent(this, &AuditAnimation::onTimer);
}

void AuditAnimation::play(Millis intervalTime) {
    if (playing_)
        return;
    playing_ = true;
    TimerManager::instance().addTimerEvent(intervalTime, this, &AuditAnimation::onTimer);
}

void AuditAnimation::stop() {
    playing_ = false;
    // Just the shown index is cleared; position_ stays for the next play.
    shown_ = -1;
    if (picture_)
        picture_->setVisible(false);
    TimerManager::instance().deleteTimerEvent(this, &AuditAnimation::onTimer);
}

void AuditAnimation::destory() {
    stop();
    removeChildren();
    // It pointed to the child just removed; onTimer() tests it for null.
    picture_ = nullptr;
    pictures_.clear();
}

int AuditAnimation::shownIndex() const {
    return shown_;
}

void AuditAnimation::onTimer() {
    if (pictures_.empty())
        return;
    // Made on the first turn: most record buttons never need it.
    if (!picture_) {
        picture_ = addChild(AnimationManager::getImage(AnimationManager::auditFrame(0)));
        picture_->setTouchable(false);
    }
    // With 12 pictures, position 12 follows 11 and wraps to 0.
    if (position_ >= int(pictures_.size()))
        position_ = 0;
    picture_->setTexture(pictures_[size_t(position_)]);
    picture_->setVisible(true);
    shown_ = position_;
    ++position_;
}

} // namespace oralnest
