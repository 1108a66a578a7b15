/*
 * Lays out a bar from a background, a title and two rows of items. The setters swap the children
 * and then call layout(), which computes every position afresh from the current sizes, paddings
 * and gap.
 */
#include "platform/display/header.h"

namespace oralnest::display {

Header::Header(double width, double height, std::unique_ptr<Sprite> background) {
    if (background)
        background_ = addChild(std::move(background));
    setSize(width, height);
}

void Header::setTitle(std::unique_ptr<Sprite> title) {
    if (title_)
        std::ignore = removeChild(title_);
    title_ = title ? addChild(std::move(title)) : nullptr;
    layout();
}

// Null items are dropped, so a slot holds only real children and layout() needs no check.
void Header::replace(std::vector<Sprite*>& slot, std::vector<std::unique_ptr<Sprite>> items) {
    for (Sprite* old : slot)
        std::ignore = removeChild(old);
    slot.clear();
    for (auto& item : items)
        if (item)
            slot.push_back(addChild(std::move(item)));
    layout();
}

void Header::setLeftItems(std::vector<std::unique_ptr<Sprite>> items) {
    replace(left_, std::move(items));
}

void Header::setRightItems(std::vector<std::unique_ptr<Sprite>> items) {
    replace(right_, std::move(items));
}

void Header::layout() {
    if (!hasExplicitWidth())
        return;
    if (background_)
        background_->setSize(width(), height());
    double x = paddingLeft;
    for (Sprite* item : left_) {
        item->setPosition(x, (height() - item->height()) / 2);
        x += item->width() + gap;
    }
    x = width() - paddingRight;
    // Runs backwards from the right edge, so the items still read left to right in the order
    // given. With width 400, paddingRight 40 and gap 20, items 30 and 50 wide land at 260 and 310.
    for (auto item = right_.rbegin(); item != right_.rend(); ++item) {
        x -= (*item)->width();
        (*item)->setPosition(x, (height() - (*item)->height()) / 2);
        x -= gap;
    }
    // Centred on the whole bar, whatever room the items take.
    if (title_)
        title_->setPosition((width() - title_->width()) / 2, (height() - title_->height()) / 2);
}

} // namespace oralnest::display
