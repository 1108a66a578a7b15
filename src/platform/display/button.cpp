/*
 * Builds a tappable control from two skins, a label and an icon, and turns touches into TRIGGERED.
 * A touch sets the pressed state, which picks the visible skin, while a new label, icon, skin or
 * size ends in layout(). Ownership of each child passes to the display list through addChild, and
 * the button keeps plain pointers that it replaces whenever it removes a child.
 */
#include "platform/display/button.h"

namespace oralnest::display {

Button::Button(ButtonOptions options) : iconPosition_(options.iconPosition), gap_(options.gap) {
    label_ = make<TextField>(options.label, options.format);
    label_->setTouchable(false);
    setDefaultSkin(std::move(options.defaultSkin));
    setDownSkin(std::move(options.downSkin));
    if (options.icon)
        setIcon(std::move(options.icon), options.iconPosition);
    double width = options.width, height = options.height;
    // Without a skin, a label 50 wide and 20 high with a gap of 10 gives a button of 70 by 30.
    if (width <= 0)
        width = defaultSkin_ ? defaultSkin_->width() : label_->width() + 2 * gap_;
    if (height <= 0)
        height = defaultSkin_ ? defaultSkin_->height() : label_->height() + gap_;
    addEventListener(TOUCH, this, &Button::onTouch);
    // Comes last because layout() returns early until there is an explicit width, so the setters
    // above place nothing yet.
    setSize(width, height);
}

Button::~Button() = default;

void Button::setLabel(const QString& label) {
    label_->setText(label);
    layout();
}

void Button::setIcon(std::unique_ptr<Sprite> icon, IconPosition position) {
    if (icon_)
        std::ignore = removeChild(icon_);
    iconPosition_ = position;
    icon_ = icon ? addChild(std::move(icon)) : nullptr;
    if (icon_)
        icon_->setTouchable(false);
    layout();
}

void Button::setDefaultSkin(std::unique_ptr<Sprite> skin) {
    if (defaultSkin_)
        std::ignore = removeChild(defaultSkin_);
    defaultSkin_ = skin ? addChildAt(std::move(skin), 0) : nullptr;
    // Applies the current state again, so that a skin swapped in during a touch gets the right
    // visibility.
    setPressed(pressed_);
    layout();
}

void Button::setDownSkin(std::unique_ptr<Sprite> skin) {
    if (downSkin_)
        std::ignore = removeChild(downSkin_);
    // Index 1 puts it just above the default skin and still behind the label and icon.
    downSkin_ = skin ? addChildAt(std::move(skin), defaultSkin_ ? 1 : 0) : nullptr;
    setPressed(pressed_);
    layout();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    setTouchable(enabled);
    // Disabling in the middle of a touch also cancels it, since onTouch triggers only while
    // pressed_ is set.
    if (!enabled)
        setPressed(false);
}

void Button::setPressed(bool pressed) {
    pressed_ = pressed;
    if (defaultSkin_)
        defaultSkin_->setVisible(!pressed || !downSkin_);
    if (downSkin_)
        downSkin_->setVisible(pressed);
}

void Button::onTouch(const TouchEvent& touch) {
    const bool inside = QRectF(0, 0, width(), height()).contains(touch.location(*this));
    if (touch.began())
        setPressed(true);
    else if (touch.moved())
        setPressed(inside);
    else {
        // Read before setPressed(false) clears pressed_. The event goes out last, so listeners
        // find the button already released.
        const bool triggered = pressed_ && inside && !touch.stoppedScroll;
        setPressed(false);
        if (triggered)
            dispatchEvent(TRIGGERED);
    }
}

void Button::layout() {
    if (!hasExplicitWidth())
        return;
    for (Sprite* skin : {defaultSkin_, downSkin_})
        if (skin)
            skin->setSize(width(), height());
    const double labelWidth = label_->text().isEmpty() ? 0 : label_->width();
    const double labelHeight = label_->text().isEmpty() ? 0 : label_->height();
    const double iconWidth = icon_ ? icon_->width() : 0, iconHeight = icon_ ? icon_->height() : 0;
    const double gap = icon_ && labelWidth > 0 ? gap_ : 0;
    if (icon_ && iconPosition_ == IconPosition::Top) {
        const double top = (height() - iconHeight - gap - labelHeight) / 2;
        icon_->setPosition((width() - iconWidth) / 2, top);
        label_->setPosition((width() - labelWidth) / 2, top + iconHeight + gap);
        return;
    }
    // In a width of 200, a label of 80, a gap of 10 and an icon of 30 leave left = 40: an icon on
    // the left sits at 40 with the label at 80, one on the right at 130 with the label at 40.
    const double left = (width() - labelWidth - gap - iconWidth) / 2;
    const bool iconFirst = iconPosition_ == IconPosition::Left;
    label_->setPosition(iconFirst ? left + iconWidth + gap : left, (height() - labelHeight) / 2);
    if (icon_)
        icon_->setPosition(iconFirst ? left : left + labelWidth + gap, (height() - iconHeight) / 2);
}

} // namespace oralnest::display
