/*
 * Builds a switch from two tracks, of which one is visible at a time, and a thumb that slides
 * between two positions. Missing skins are drawn as bitmaps. Taps and code both change the state
 * through setSelected(), which updates the tracks, moves the thumb and sends CHANGE; the
 * constructor sets the first state directly and sends nothing.
 */
#include "platform/display/toggle_switch.h"

#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "platform/display/tween.h"

namespace oralnest::display {

namespace {

// Sizes are rounded up to whole pixels, and a radius of half the height makes the ends
// semicircles.
std::unique_ptr<Sprite> drawnTrack(double width, double height, QColor colour) {
    const int w = int(std::ceil(width)), h = int(std::ceil(height));
    return std::make_unique<Image>(
        Bitmap(w, h).fillRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0, colour).texture());
}

// A white disc inset by one pixel over a grey one leaves a thin grey rim.
std::unique_ptr<Sprite> drawnThumb(double side) {
    const int s = int(std::ceil(side));
    return std::make_unique<Image>(Bitmap(s, s)
                                       .fillEllipse(QRectF(0, 0, s, s), QColor(0xDD, 0xDD, 0xDD))
                                       .fillEllipse(QRectF(1, 1, s - 2, s - 2), Qt::white)
                                       .texture());
}

} // namespace

ToggleSwitch::ToggleSwitch(ToggleSwitchOptions options) : selected_(options.selected) {
    const double w = options.width, h = options.height;
    offTrack_ =
        addChild(options.offTrack ? std::move(options.offTrack) : drawnTrack(w, h, QColor(0xCF, 0xD1, 0xD2)));
    onTrack_ =
        addChild(options.onTrack ? std::move(options.onTrack) : drawnTrack(w, h, QColor(0x1A, 0xBB, 0x9B)));
    thumb_ = addChild(options.thumb ? std::move(options.thumb) : drawnThumb(h - 4));
    for (Sprite* track : {offTrack_, onTrack_})
        track->setSize(w, h);
    setSize(w, h);
    // Placed only after setSize(), because thumbX() works from the switch's own width and height.
    thumb_->setY((h - thumb_->height()) / 2);
    thumb_->setX(thumbX(selected_));
    onTrack_->setVisible(selected_);
    offTrack_->setVisible(!selected_);
    addEventListener(TOUCH, this, &ToggleSwitch::onTouch);
}

// The gap above the thumb is repeated at the sides. At 100 by 50 with a thumb of 46 the margin is
// 2, so x is 2 when off and 100 - 46 - 2 = 52 when on.
double ToggleSwitch::thumbX(bool selected) const {
    const double margin = (height() - thumb_->height()) / 2;
    return selected ? width() - thumb_->width() - margin : margin;
}

void ToggleSwitch::setSelected(bool selected, bool animate) {
    if (selected == selected_)
        return;
    selected_ = selected;
    onTrack_->setVisible(selected);
    offTrack_->setVisible(!selected);
    // A slide still under way would go on writing x and pull the thumb back to the old side.
    Tween::killTweensOf(*thumb_);
    if (animate)
        Tween::to(*thumb_, 150ms, {.x = thumbX(selected)});
    else
        thumb_->setX(thumbX(selected));
    // Sent at once, while an animated thumb is still moving; isSelected() already gives the new
    // value.
    dispatchEvent(CHANGE);
}

void ToggleSwitch::onTouch(const TouchEvent& touch) {
    if (touch.began())
        tracking_ = !touch.stoppedScroll;
    // The release must lie within the switch, so sliding off before letting go cancels the tap.
    if (touch.ended() && tracking_ && QRectF(0, 0, width(), height()).contains(touch.location(*this)))
        setSelected(!selected_, true);
}

} // namespace oralnest::display
