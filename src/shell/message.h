#pragma once

#include "base/clock.h"
#include "base/owner.h"
#include "platform/display/sprite.h"

#include <QString>

namespace oralnest {

/// The short toast: one line of white bold text in a dark rounded box just below the middle of the display,
/// clear of the loading overlay's spinner, which is centred there. It stays, then rises 200 units while it
/// fades out. It belongs on the native layer above every screen, popup
/// and overlay, and takes no touches.
///
/// All toasts share one stay timer handle: when any toast's stay ends it cancels the stay of the toast shown
/// last, and when its fade ends every toast on the layer goes, so toasts never pile up.
class Message {
public:
    static constexpr double TEXT_SIZE = 30;
    static constexpr double BOX_HEIGHT = 40;
    static constexpr double RISE = 200;
    /// From the middle of the display down to the box's top: half the spinner's 120-unit frames and a gap.
    static constexpr double SPINNER_CLEARANCE = 72;

    /// `stayTime` and `fadeOutTime` are seconds.
    static void show(const QString& msg, display::Sprite& container, double stayTime = 2,
                     double fadeOutTime = 1);

    /// The layer of the most recent show, if it still exists.
    static display::Sprite* layer() { return layer_.get(); }
    /// Every toast's text on the layer, oldest first.
    static QStringList shown();

    Message() = delete;

private:
    static inline Weak<display::Sprite> layer_;
};

} // namespace oralnest
