/*
 * Builds a toast on the given layer, keeps it for its stay time, then lets it rise and fade before
 * the layer is emptied. `layer_` and `heldToast` remember only the most recent show, and the fade
 * of any toast acts on both. Weak handles are used throughout, since the layer or a toast may be
 * gone when a timer or tween ends.
 */
#include "shell/message.h"

#include "platform/display/shapes.h"
#include "platform/display/text_field.h"
#include "platform/display/tween.h"
#include "shell/popup_skin.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

#include <QPainter>

namespace oralnest {

namespace {

// Bitmap pixels per design unit: the 60 by 40 unit box is drawn as 180 by 120 pixels.
constexpr double PIXELS = 3;
constexpr double BOX_ALPHA = 0.6;
constexpr double PADDING = 20;

/// One toast: the box and the text, and its own stay timer.
class Toast : public display::Sprite {
public:
    Timer stay;
    display::TextField* text = nullptr;

    // The toast reports no text through this hook; `Message::shown` reads the text field directly.
    QString shownText() const override { return {}; }
};

Weak<Toast>& heldToast() {
    static Weak<Toast> held;
    return held;
}

display::Texture boxTexture() {
    // Drawn once and shared by all toasts; the box is stretched to each text's width.
    static const display::Texture texture = [] {
        display::Bitmap bitmap(int(60 * PIXELS), int(Message::BOX_HEIGHT * PIXELS));
        bitmap.fillRoundedRect(QRectF(0, 0, 60 * PIXELS, Message::BOX_HEIGHT * PIXELS), 10 * PIXELS,
                               10 * PIXELS, Qt::black);
        return bitmap.texture();
    }();
    return texture;
}

void fadeOut(Toast& toast, double fadeOutTime) {
    // The held toast may be a newer one than `toast`. Its stay is cut because the end of this fade
    // removes it too.
    if (Toast* held = heldToast().get())
        held->stay.stop();
    // Looked up when the fade starts, so a show on another layer in the meantime makes that layer
    // the one emptied.
    Weak<display::Sprite> layer(Message::layer());
    display::Tween::to(toast, Millis(qint64(fadeOutTime * 1000)),
                       {.y = toast.y() - Message::RISE, .alpha = 0}, display::Ease::Out, [layer] {
                           if (display::Sprite* sprite = layer.get())
                               sprite->removeChildren();
                       });
}

} // namespace

void Message::show(const QString& msg, display::Sprite& container, double stayTime, double fadeOutTime) {
    auto* toast = container.make<Toast>();
    toast->setTouchable(false);
    layer_ = &container;
    container.setScale(UiManager::scale);
    container.setTouchable(false);

    auto* box = toast->addChild(std::make_unique<SkinImage>(boxTexture(), QRectF(10, 10, 40, 20), PIXELS));
    box->setAlpha(BOX_ALPHA);
    toast->text = toast->make<display::TextField>(
        msg, display::TextFormat{.size = TEXT_SIZE, .color = Qt::white, .bold = true});
    // Wrapping goes off before the text is measured, as the box takes its width from the single
    // line: a text 100 wide gives a box of 120 with the text at x = 10.
    toast->text->setWordWrap(false);
    const double width = toast->text->textWidth() + PADDING;
    box->setSize(width, BOX_HEIGHT);
    toast->text->setPosition(PADDING / 2, std::floor((BOX_HEIGHT - toast->text->textHeight()) / 2));
    // The overlay's spinner is centred on the same sheet height.
    toast->setPosition(std::floor((display::Canvas::WIDTH - width) / 2),
                       std::floor(PopupSkin::sheetHeight() / 2 + SPINNER_CLEARANCE));

    Weak<Toast> self(toast);
    // Seconds become whole milliseconds, so the default stay of 2 is 2000.
    toast->stay.once(Millis(qint64(stayTime * 1000)), [self, fadeOutTime] {
        if (Toast* shown = self.get())
            fadeOut(*shown, fadeOutTime);
    });
    heldToast() = toast;
}

QStringList Message::shown() {
    QStringList texts;
    if (display::Sprite* layer = layer_.get())
        for (int i = 0; i < layer->numChildren(); ++i)
            if (auto* toast = dynamic_cast<Toast*>(layer->getChildAt(i)))
                texts.append(toast->text->text());
    return texts;
}

} // namespace oralnest
