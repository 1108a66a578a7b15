#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"
#include "platform/display/texture.h"

#include <vector>

namespace oralnest {

namespace display {
class Image;
}

/// The picture cycle over a record button while the engine scores the recording. It runs on the frame
/// timer, and a stop keeps its place in the cycle, so the next play goes on where it stopped.
class AuditAnimation : public display::Sprite {
public:
    static constexpr Millis DEFAULT_INTERVAL = 60ms;

    AuditAnimation();
    ~AuditAnimation() override;

    /// Shows itself and starts the cycle; while it shows, a further play does nothing.
    void play(Millis intervalTime = DEFAULT_INTERVAL);
    void stop();
    void destory();

    bool playing() const { return playing_; }
    /// The picture shown now, -1 for none.
    int shownIndex() const;

private:
    void onTimer();

    display::Image* picture_ = nullptr;
    std::vector<display::Texture> pictures_;
    int shown_ = -1;
    int position_ = 0;
    bool playing_ = false;
};

} // namespace oralnest
