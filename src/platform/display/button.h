#pragma once

#include "platform/display/sprite.h"
#include "platform/display/text_field.h"

#include <memory>

namespace oralnest::display {

enum class IconPosition { Right, Left, Top };

struct ButtonOptions {
    QString label;
    TextFormat format;
    /// Skins are stretched to the button's size; without them the button is an invisible hit area.
    std::unique_ptr<Sprite> defaultSkin;
    std::unique_ptr<Sprite> downSkin;
    std::unique_ptr<Sprite> icon;
    IconPosition iconPosition = IconPosition::Right;
    /// 0 takes the default skin's size, or the label's with some room.
    double width = 0;
    double height = 0;
    double gap = 10;
};

/// A tappable skin with a centred label and an optional icon. TRIGGERED is sent when a touch that began on
/// the button ends on it, unless that touch only stopped a scroll.
class Button : public Sprite {
public:
    static inline const EventType<> TRIGGERED{"triggered"};

    explicit Button(ButtonOptions options);
    ~Button() override;

    QString label() const { return label_->text(); }
    void setLabel(const QString& label);
    TextField& labelField() { return *label_; }
    Sprite* icon() const { return icon_; }
    void setIcon(std::unique_ptr<Sprite> icon, IconPosition position = IconPosition::Right);
    void setDefaultSkin(std::unique_ptr<Sprite> skin);
    void setDownSkin(std::unique_ptr<Sprite> skin);
    bool isEnabled() const { return enabled_; }
    /// A disabled button takes no touches.
    void setEnabled(bool enabled);
    bool isPressed() const { return pressed_; }

protected:
    bool hitsOwnArea() const override { return true; }
    void sizeChanged() override { layout(); }

private:
    void onTouch(const TouchEvent& touch);
    void setPressed(bool pressed);
    void layout();

    Sprite* defaultSkin_ = nullptr;
    Sprite* downSkin_ = nullptr;
    Sprite* icon_ = nullptr;
    TextField* label_ = nullptr;
    IconPosition iconPosition_;
    double gap_;
    bool enabled_ = true;
    bool pressed_ = false;
};

} // namespace oralnest::display
