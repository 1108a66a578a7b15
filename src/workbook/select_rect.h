#pragma once

#include "platform/display/sprite.h"

namespace oralnest {
class SkinImage;
}

namespace oralnest::workbook {

/// The square selection marker of the listening exercises: a green frame that its owner sizes to the object
/// it marks and puts behind it.
class SelectRect : public display::Sprite {
public:
    explicit SelectRect(double side = 70);

    /// Sizes the frame to cover `width` x `height`.
    void resize(double width, double height);
    void dispose() { display::Sprite::dispose(); }

private:
    SkinImage* frame_;
};

} // namespace oralnest::workbook
