/*
 * Builds one popup panel entirely in its constructor: card, message, the content of its kind, then
 * the buttons, after which card and buttons are fitted to the text. Parts that belong to one kind
 * stay null in the others, so the accessors and updates check for them and do nothing or return an
 * empty value. After construction the owner changes only the progress or the validation line.
 */
#include "shell/popup_view.h"

#include "shell/popup_progress_bar.h"
#include "shell/popup_skin.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

#include <cmath>

namespace oralnest {

namespace {

/// Room between the message and the card's edges, and between the message and the buttons.
constexpr double TEXT_MARGIN = 30;
constexpr double BUTTON_GAP = 16;
const QColor TIP_COLOUR(0x2B, 0x9E, 0xC4);
const QColor INPUT_COLOUR(0x33, 0x33, 0x33);

std::unique_ptr<SkinImage> inputSkin() {
    const QSizeF size = TextureManager::sizeOf(TextureManager::INPUT_BG);
    // The fixed corner is at most 20 and at most a third of either side, so a stretchable centre
    // always remains. A picture of 30 by 48 gets corners of 10 and a centre of 10 by 28.
    const double corner = std::min({20.0, size.width() / 3, size.height() / 3});
    return TextureManager::getScale9Image(
        TextureManager::INPUT_BG,
        QRectF(corner, corner, size.width() - 2 * corner, size.height() - 2 * corner));
}

} // namespace

Popup::Popup(const QString& message, std::vector<std::unique_ptr<display::Button>> buttons, Kind type,
             bool more)
    : kind_(type) {
    background_ =
        addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND, QRectF(10, 10, 30, 30)));
    background_->setSize(WIDTH, more ? TALL_HEIGHT : HEIGHT);

    message_ = make<display::TextField>(
        message, display::TextFormat{.size = MESSAGE_SIZE,
                                     .color = more ? TIP_COLOUR : QColor(Qt::black),
                                     .align = more ? display::Align::Left : display::Align::Center});
    message_->setTouchable(false);
    // The width must be set before `fitLines`, which compares the text with it, and the text must
    // be fitted before any height is measured.
    message_->setWidth(WIDTH - (more ? 2 * 20 : 2 * TEXT_MARGIN));
    message_->setPosition(more ? 20 : TEXT_MARGIN, more ? 10 : 40);
    fitLines();

    if (type == PROGRESS) {
        bar_ = make<ProgressBar>(0);
        bar_->setPosition(85, 95);
    } else if (type == PASSWORD) {
        buildPassword();
    } else if (type == SPINNER) {
        buildSpinner();
    }
    // The popup owns the buttons as children; `buttons_` keeps plain pointers in the order of the
    // choices.
    for (auto& button : buttons)
        buttons_.push_back(addChild(std::move(button)));
    // Only messages move their buttons down for long text; the other kinds keep the positions they
    // were given, beside their bar or fields.
    if (type == MESSAGE)
        fitMessage();
    // The card always ends a margin below its message.
    background_->setHeight(
        std::max(background_->height(), message_->y() + message_->textHeight() + BUTTON_GAP));
}

Popup::~Popup() = default;

void Popup::buildPassword() {
    background_->setHeight(PASSWORD_HEIGHT);
    const std::array<QString, 3> prompts{"旧密码", "新密码", "确认新密码"};
    for (int i = 0; i < 3; ++i) {
        // The fields start at y = 100, 190 and 280. The last ends at 348, just above the
        // validation line at 360.
        inputs_[i] = addChild(UiManager::getTextInput(inputSkin(), 50, 100 + 90 * i, 460, 68, INPUT_COLOUR,
                                                      30, prompts[i], 15, true));
    }
    validateLine_ = make<display::TextField>(
        QString(),
        display::TextFormat{.size = 30, .color = QColor(0xFF, 0, 0), .align = display::Align::Center});
    validateLine_->setTouchable(false);
    validateLine_->setWidth(460);
    validateLine_->setPosition(50, 360);
}

void Popup::buildSpinner() {
    message_->setY(200);
    spinHolder_ = make<display::Sprite>();
    spinHolder_->setTouchable(false);
    auto* image = spinHolder_->addChild(TextureManager::getImage(TextureManager::LOADINGIMG));
    // Centres the picture on the holder's origin, so that turning the holder spins the picture in
    // place instead of swinging it around a corner.
    image->setPosition(-image->width() / 2, -image->height() / 2);
    spinHolder_->setPosition(WIDTH / 2, 110);
    spinHolder_->setScaleX(1.5);
    // The negative scale mirrors the picture vertically while enlarging it as much as the width.
    spinHolder_->setScaleY(-1.5);
    // The callback uses `this`, so the timer must not fire once the popup is gone.
    spinTimer_.repeat(SPIN_INTERVAL,
                      [this] { spinHolder_->setRotation(spinHolder_->rotation() - SPIN_STEP); });
}

void Popup::fitLines() {
    // A message already broken into lines keeps them, and one that misses a single line by a little stays on
    // it: the text shrinks rather than wrapping a word or two onto a line of its own.
    constexpr double NEARLY_ONE_LINE = 1.2;
    // With wrapping off, `textWidth` gives the width of the longest unwrapped line; wrapping is
    // then switched back on for display.
    message_->setWordWrap(false);
    const double natural = message_->textWidth();
    message_->setWordWrap(true);
    const double room = message_->width();
    const bool broken = message_->text().contains('\n');
    // In a room of 500, an unbroken text 550 wide shrinks, since it is under 600, while one 700
    // wide keeps its size and wraps. Text with its own line breaks shrinks however far it exceeds
    // the room.
    if (natural <= room || (!broken && natural > room * NEARLY_ONE_LINE))
        return;
    display::TextFormat format = message_->format();
    // Rounded down so the line does not end up wider than the room: size 30 with 550 in 500
    // becomes 27.
    format.size = std::floor(format.size * room / natural);
    message_->setFormat(format);
}

void Popup::fitMessage() {
    if (buttons_.empty())
        return;
    // The highest button sets the limit; the check above guards `front`, which needs a non-empty
    // list.
    double top = buttons_.front()->y();
    for (const display::Button* button : buttons_)
        top = std::min(top, button->y());
    // A message at y = 40 with text 120 high needs the buttons at 176. With the top button at 135
    // the overflow is 41, and all buttons and the card's lower edge move down by that much.
    const double overflow = message_->y() + message_->textHeight() + BUTTON_GAP - top;
    if (overflow <= 0)
        return;
    for (display::Button* button : buttons_)
        button->setY(button->y() + overflow);
    background_->setHeight(background_->height() + overflow);
}

display::Button* Popup::button(const QString& label) const {
    // Returns the first button with this label, or null if there is none.
    for (display::Button* button : buttons_)
        if (button->label() == label)
            return button;
    return nullptr;
}

display::TextInput* Popup::input(int index) const {
    return index >= 0 && index < 3 ? inputs_[index] : nullptr;
}

QString Popup::oldPassword() const {
    return inputs_[0] ? inputs_[0]->text() : QString();
}

QString Popup::newPassword() const {
    return inputs_[1] ? inputs_[1]->text() : QString();
}

QString Popup::repeatedPassword() const {
    return inputs_[2] ? inputs_[2]->text() : QString();
}

bool Popup::isPasswordValid() const {
    // Does not compare the new password with the old one; `passwordProblem` also rejects that
    // case.
    return !oldPassword().isEmpty() && !newPassword().isEmpty() && newPassword() == repeatedPassword();
}

void Popup::shoValidateMsg(const QString& text) {
    if (validateLine_)
        validateLine_->setText(text);
}

QString Popup::validateMsg() const {
    return validateLine_ ? validateLine_->text() : QString();
}

void Popup::updateProgress(double value) {
    // The fraction is cut off, not rounded: 99.9 becomes 99, so the right cap waits for a full
    // 100, and 0.7 becomes 0, which leaves the bar unchanged.
    if (bar_)
        bar_->setProgress(int(value));
}

} // namespace oralnest
