#pragma once

#include "platform/display/sprite.h"

#include <memory>

namespace oralnest::display {

struct ToggleSwitchOptions {
    /// Tracks are stretched to the switch's size; without skins a plain rounded switch is drawn.
    std::unique_ptr<Sprite> onTrack;
    std::unique_ptr<Sprite> offTrack;
    std::unique_ptr<Sprite> thumb;
    double width = 100;
    double height = 50;
    bool selected = false;
};

/// An on-off switch: a tap flips it, slides the thumb and sends CHANGE.
class ToggleSwitch : public Sprite {
public:
    static inline const EventType<> CHANGE{"change"};

    explicit ToggleSwitch(ToggleSwitchOptions options = {});

    bool isSelected() const { return selected_; }
    /// Changing it from code sends CHANGE too.
    void setSelected(bool selected, bool animate = false);

protected:
    bool hitsOwnArea() const override { return true; }

private:
    void onTouch(const TouchEvent& touch);
    double thumbX(bool selected) const;

    Sprite* onTrack_;
    Sprite* offTrack_;
    Sprite* thumb_;
    bool selected_ = false;
    bool tracking_ = false;
};

} // namespace oralnest::display
