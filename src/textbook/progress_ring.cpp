/*
 * Plays a numbered series of pictures on a single child image. Loading comes first, then playing,
 * which registers a frame listener. The ATACTIC kind spreads the series over the given time and
 * stops on the last picture; other kinds advance one picture per frame and repeat until hidden or
 * disposed.
 */
#include "textbook/progress_ring.h"

#include "base/frame_ticker.h"
#include "shell/texture_manager.h"

namespace oralnest {

PicToAnimation::PicToAnimation() {
    inner_ = make<display::Sprite>();
    inner_->setTouchable(false);
    setTouchable(false);
}

PicToAnimation::~PicToAnimation() {
    FrameTicker::instance().removeListener(frames_);
}

void PicToAnimation::start(int picNum, const QString& animationType, const QString& picName) {
    kind_ = animationType;
    pictures_.clear();
    // The textures are numbered from 0: 3 pictures use the name followed by 0, 1 and 2.
    for (int i = 0; i < picNum; ++i)
        pictures_.push_back(TextureManager::texture(picName + QString::number(i)));
    if (pictures_.empty())
        return;
    // The image is made once and keeps the size of the first series' picture 0; later starts
    // replace only the textures.
    if (!picture_) {
        const QSizeF size = TextureManager::sizeOf(picName + "0");
        picture_ = inner_->make<display::Image>(pictures_.front());
        picture_->setSize(size.width(), size.height());
        picture_->setVisible(false);
    }
}

void PicToAnimation::play(Millis intervalTime) {
    startTime_ = Clock::elapsed();
    duration_ = intervalTime;
    index_ = 0;
    running_ = true;
    FrameTicker::instance().removeListener(frames_);
    FrameTicker::instance().addListener(frames_, [this] { onFrame(); });
    // Shows the first picture at once instead of waiting for the next frame.
    onFrame();
}

// Hiding also stops the playback, but showing merely makes the holder visible again; play has to
// be called to restart it.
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

bool PicToAnimation::showing() const {
    return inner_->visible() && shown_ >= 0;
}

void PicToAnimation::onFrame() {
    if (!running_ || pictures_.empty())
        return;
    const int count = int(pictures_.size());
    if (kind_ != ATACTIC) {
        showPicture(index_ % count);
        ++index_;
        return;
    }
    const Millis elapsed = Clock::elapsed() - startTime_;
    if (elapsed >= duration_) {
        running_ = false;
        FrameTicker::instance().removeListener(frames_);
        showPicture(count - 1);
        return;
    }
    // With 8 pictures over 1000 ms, 500 ms gives index 4. A duration of 0 has already returned
    // above, so there is no division by zero.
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

} // namespace oralnest
