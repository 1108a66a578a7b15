#pragma once

#include "platform/display/sprite.h"

#include <memory>
#include <vector>

namespace oralnest::display {

/// A bar with a stretched background, a title in the middle, and rows of items at its left and right, each
/// centred vertically.
class Header : public Sprite {
public:
    Header(double width, double height, std::unique_ptr<Sprite> background = nullptr);

    Sprite* background() const { return background_; }
    Sprite* title() const { return title_; }
    void setTitle(std::unique_ptr<Sprite> title);
    void setLeftItems(std::vector<std::unique_ptr<Sprite>> items);
    void setRightItems(std::vector<std::unique_ptr<Sprite>> items);
    const std::vector<Sprite*>& leftItems() const { return left_; }
    const std::vector<Sprite*>& rightItems() const { return right_; }

    double paddingLeft = 20;
    double paddingRight = 40;
    double gap = 20;
    /// Places everything again, after an item changed its size or the paddings changed.
    void layout();

protected:
    void sizeChanged() override { layout(); }

private:
    void replace(std::vector<Sprite*>& slot, std::vector<std::unique_ptr<Sprite>> items);

    Sprite* background_ = nullptr;
    Sprite* title_ = nullptr;
    std::vector<Sprite*> left_;
    std::vector<Sprite*> right_;
};

} // namespace oralnest::display
