/*
 * Draws the toast and the dialog windows on a layer of their own inside the stage's native layer.
 * Positions and sizes are in design units; the layer's scale turns them into stage units, and
 * visibleHeight() does the reverse for the height. A dialog is a half-dark sheet with a card, and
 * each change of its message, input or buttons runs layout() again, which stacks the parts and
 * sizes the card to fit. One toast shows at a time, tracked by a weak reference. Without a stage
 * nothing is shown.
 */
#include "native/services/services_views.h"

#include "base/clock.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "platform/display/stage.h"

#include <QPainter>

namespace oralnest::services {

namespace {

constexpr double PIXELS = 3;
constexpr double CARD_WIDTH = 560, CARD_X = 40, PADDING = 30, BUTTON_HEIGHT = 68, GAP = 20;
const QColor GREEN(0x1A, 0xBB, 0x9B);
const QColor GREEN_PRESSED(0x4C, 0xD3, 0xB6);
const QColor TEXT_GREY(0x44, 0x4B, 0x4A);

/// A rounded rectangle drawn once and stretched with its corners kept, sized in design units.
class RoundedSkin : public display::Sprite {
public:
    // With radius 24 the bitmap is 156 pixels square: corners of 72 and a middle strip of 12 that
    // stretches, so the corners keep their shape when the skin grows.
    RoundedSkin(QColor fill, double radius, QColor border = Qt::transparent) {
        const int side = int((2 * radius + 4) * PIXELS);
        display::Bitmap bitmap(side, side);
        bitmap.paint([&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            // The pen is 9 pixels wide and centred on the rectangle's edge, so moving in by half
            // of that, 4.5, keeps the border inside the bitmap.
            const double inset = border.alpha() ? 1.5 * PIXELS : 0;
            painter.setPen(border.alpha() ? QPen(border, 3 * PIXELS) : Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(inset, inset, side - 2 * inset, side - 2 * inset), radius * PIXELS,
                                    radius * PIXELS);
        });
        const double corner = radius * PIXELS;
        picture_ = make<display::Scale9Image>(bitmap.texture(),
                                              QRectF(corner, corner, side - 2 * corner, side - 2 * corner));
        picture_->setScale(1 / PIXELS);
        picture_->setTouchable(false);
    }

protected:
    bool hitsOwnArea() const override { return true; }
    // Makes up for the picture's scale of 1/3: a skin 560 wide gives the picture 1680, which shows
    // as 560.
    void sizeChanged() override { picture_->setSize(width() * PIXELS, height() * PIXELS); }

private:
    display::Scale9Image* picture_;
};

std::unique_ptr<display::Button> makeButton(const Dialog::Action& action, double width) {
    const QColor face = action.primary ? GREEN : QColor(Qt::white);
    const QColor pressed = action.primary ? GREEN_PRESSED : QColor(0xE4, 0xF7, 0xF2);
    const QColor border = action.primary ? QColor(Qt::transparent) : GREEN;
    return std::make_unique<display::Button>(display::ButtonOptions{
        .label = action.label,
        .format = {.size = 30,
                   .color = action.primary ? QColor(Qt::white) : QColor(Qt::black),
                   .align = display::Align::Center},
        .defaultSkin = std::make_unique<RoundedSkin>(face, 30, border),
        .downSkin = std::make_unique<RoundedSkin>(pressed, 30, border),
        .width = width,
        .height = BUTTON_HEIGHT,
    });
}

/// The toast of the extension, which removes itself when its time is up.
class Toast : public display::Sprite {
public:
    Toast(const QString& text, double seconds) {
        setTouchable(false);
        auto* box = make<RoundedSkin>(QColor(0, 0, 0, 170), 24);
        auto* label =
            make<display::TextField>(text, display::TextFormat{.size = 28, .color = Qt::white, .bold = true});
        // Wrapping goes off before the text is measured, so the box fits the unwrapped text with
        // 24 units at each side and 12 above and below.
        label->setWordWrap(false);
        box->setSize(label->textWidth() + 48, label->textHeight() + 24);
        label->setPosition(24, 12);
        stay_.once(Millis(qint64(seconds * 1000)), [this] { dispose(); });
    }

private:
    Timer stay_;
};

// Weak because a toast disposes itself when its time is up; showToast() has to check it before
// use.
Weak<display::Sprite>& currentToast() {
    static Weak<display::Sprite> toast;
    return toast;
}

double visibleHeight() {
    const display::Stage* stage = display::Stage::current();
    // A stage 1920 high at a scale of 1.5 shows 1280 design units.
    return stage ? stage->stageHeight() / stage->canvas().scale : display::Canvas::HEIGHT;
}

} // namespace

display::Sprite* servicesLayer() {
    display::Stage* stage = display::Stage::current();
    if (!stage)
        return nullptr;
    display::Sprite& top = stage->nativeLayer();
    display::Sprite* layer = top.getChildByName("servicesLayer");
    if (!layer) {
        // Beneath whatever else lies on the top layer, so that the app's own toasts stay above everything.
        layer = top.addChildAt(std::make_unique<display::Sprite>(), 0);
        layer->setName("servicesLayer");
    }
    // Set on each call, also for a layer that exists already, so that it follows a changed canvas
    // scale.
    layer->setScale(stage->canvas().scale);
    return layer;
}

void showToast(const QString& text, double seconds) {
    display::Sprite* layer = servicesLayer();
    if (!layer)
        return;
    if (display::Sprite* old = currentToast().get())
        old->dispose();
    auto* toast = layer->make<Toast>(text, seconds);
    // Placed once it is made, as its size comes from the text; the lower edge ends about 160 units
    // above the visible bottom.
    toast->setPosition(std::floor((display::Canvas::WIDTH - toast->width()) / 2),
                       std::floor(visibleHeight() - 160 - toast->height()));
    currentToast() = toast;
}

Dialog::Dialog(const QString& title, const QString& message, std::vector<Action> actions) {
    auto* sheet = make<display::Quad>(display::Canvas::WIDTH, visibleHeight(), QColor(0, 0, 0, 128));
    sheet->setName("servicesSheet");
    card_ = make<display::Sprite>();
    cardSkin_ = card_->make<RoundedSkin>(Qt::white, 24);
    title_ = card_->make<display::TextField>(
        title,
        display::TextFormat{.size = 36, .color = GREEN, .bold = true, .align = display::Align::Center});
    message_ = card_->make<display::TextField>(
        message, display::TextFormat{.size = 30, .color = TEXT_GREY, .align = display::Align::Center});
    // The width must be set before setActions() runs layout(), which measures the height of both
    // texts.
    for (display::TextField* text : {title_, message_}) {
        text->setTouchable(false);
        text->setWidth(CARD_WIDTH - 2 * PADDING);
    }
    setActions(std::move(actions));
}

display::TextInput& Dialog::addInput(const QString& prompt, int maxChars) {
    input_ = card_->make<display::TextInput>(display::TextInputOptions{
        .skin = std::make_unique<RoundedSkin>(QColor(0xF6, 0xF8, 0xF8), 14, QColor(0xC9, 0xD6, 0xD3)),
        .width = CARD_WIDTH - 2 * PADDING,
        .height = 68,
        .format = {.size = 28, .color = QColor(0x33, 0x33, 0x33)},
        .prompt = prompt,
        .maxChars = maxChars,
    });
    // With its height of 68 and the gap of 28 the input makes the card 96 units taller, and the
    // centred card's top moves up by 48.
    layout();
    return *input_;
}

void Dialog::setMessage(const QString& message) {
    message_->setText(message);
    layout();
}

void Dialog::setActions(std::vector<Action> actions) {
    for (display::Button* button : buttons_)
        button->dispose();
    buttons_.clear();
    // Counts as at least one, so an empty list does not divide by zero. Two buttons get (560 - 60
    // - 20) / 2 = 240 each, a single one gets 500.
    const double count = double(std::max<size_t>(actions.size(), 1));
    const double width = (CARD_WIDTH - 2 * PADDING - GAP * (count - 1)) / count;
    for (Action& action : actions) {
        // The button is made from the action first; only then is the action's run moved into the
        // listener.
        auto* button = card_->addChild(makeButton(action, width));
        button->addEventListener(display::Button::TRIGGERED, *this,
                                 [this, run = std::move(action.run)] { run(*this); });
        buttons_.push_back(button);
    }
    layout();
}

void Dialog::layout() {
    double y = PADDING + 6;
    title_->setY(y);
    y += title_->textHeight() + 16;
    message_->setY(y);
    y += message_->textHeight() + 28;
    if (input_) {
        input_->setY(y);
        y += input_->height() + 28;
    }
    double x = PADDING;
    for (display::Button* button : buttons_) {
        button->setY(y);
        button->setX(x);
        x += button->width() + GAP;
    }
    if (!buttons_.empty())
        y += BUTTON_HEIGHT + PADDING;
    // input_ is null until addInput() is called, hence the check.
    for (display::Sprite* part : std::initializer_list<display::Sprite*>{title_, message_, input_})
        if (part)
            part->setX(PADDING);
    cardSkin_->setSize(CARD_WIDTH, y);
    card_->setPosition(CARD_X, std::floor((visibleHeight() - y) / 2));
}

Dialog* openDialog(const QString& title, const QString& message, std::vector<Dialog::Action> actions) {
    display::Sprite* layer = servicesLayer();
    return layer ? layer->make<Dialog>(title, message, std::move(actions)) : nullptr;
}

} // namespace oralnest::services
