/*
 * Plays a numbered run of atlas pictures on a single child image, driven by the frame ticker. A
 * caller picks the pictures with start, sets the clock going with play and reveals the result with
 * showSp. Both the frame handler and showSp end in applyPicture, which shows something only while
 * the ring is visible and holds a valid picture index.
 */
#include "shell/progress_ring.h"

#include "base/frame_ticker.h"
#include "shell/texture_manager.h"

namespace oralnest {

PicToAnimation::PicToAnimation() {
    setTouchable(false);
}

PicToAnimation::~PicToAnimation() {
    FrameTicker::instance().removeListener(frames_);
}

namespace {

/// The pictures of a sequence, taken from the atlas once and shared by every ring.
const std::vector<display::Texture>& sequence(const QString& picName, int picNum) {
    // Rings keep the address of an entry, which stays valid because a std::map does not move its
    // values when others are inserted.
    static std::map<std::pair<QString, int>, std::vector<display::Texture>> loaded;
    auto& pictures = loaded[{picName, picNum}];
    if (pictures.empty())
        for (int i = 0; i < picNum; ++i)
            pictures.push_back(TextureManager::texture(picName + QString::number(i)));
    return pictures;
}

} // namespace

void PicToAnimation::start(int picNum, const QString& animationType, const QString& picName) {
    kind_ = animationType;
    pictures_ = &sequence(picName, picNum);
    if (!pictures_->empty())
        size_ = TextureManager::sizeOf(picName + "0");
}

void PicToAnimation::play(Millis intervalTime) {
    startTime_ = Clock::elapsed();
    duration_ = intervalTime;
    index_ = 0;
    running_ = true;
    FrameTicker::instance().removeListener(frames_);
    FrameTicker::instance().addListener(frames_, [this] { onFrame(); });
    // Draws the first picture at once instead of waiting for the next frame.
    onFrame();
}

void PicToAnimation::showSp(bool value, bool isPause) {
    visible_ = value;
    if (!value) {
        shown_ = -1;
        running_ = false;
        FrameTicker::instance().removeListener(frames_);
        if (!isPause)
            index_ = 0;
    }
    applyPicture();
}

void PicToAnimation::dispose() {
    showSp(false, false);
    pictures_ = nullptr;
}

bool PicToAnimation::showing() const {
    return visible_ && shown_ >= 0;
}

void PicToAnimation::onFrame() {
    if (!running_ || !pictures_ || pictures_->empty())
        return;
    const int count = int(pictures_->size());
    // Kinds other than ATACTIC step one picture per frame and wrap around, ignoring the duration.
    if (kind_ != ATACTIC) {
        showPicture(index_ % count);
        ++index_;
        return;
    }
    const Millis elapsed = Clock::elapsed() - startTime_;
    // This test also keeps a zero duration away from the division below. The last picture stays up
    // after the ring stops listening.
    if (elapsed >= duration_) {
        running_ = false;
        FrameTicker::instance().removeListener(frames_);
        showPicture(count - 1);
        return;
    }
    // With 20 pictures over 5000 ms, 1300 ms gives 0.26 * 20 = 5.2, so picture 5.
    index_ = int(double(elapsed.count()) / double(duration_.count()) * count);
    showPicture(std::min(index_, count - 1));
}

void PicToAnimation::showPicture(int index) {
    shown_ = index;
    applyPicture();
}

// Most rings never show, so the picture is made when one first does.
void PicToAnimation::applyPicture() {
    const bool show = visible_ && shown_ >= 0 && pictures_ && shown_ < int(pictures_->size());
    if (show && !picture_) {
        picture_ = make<display::Image>();
        picture_->setSize(size_.width(), size_.height());
        picture_->setTouchable(false);
    }
    if (!picture_)
        return;
    picture_->setVisible(show);
    if (show)
        picture_->setTexture((*pictures_)[size_t(shown_)]);
}

} // namespace oralnest
