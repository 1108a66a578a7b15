/*
 * Builds the widgets that the account screens share from atlas skins and the UiManager factories,
 * placed in design units. Most builders hand ownership to the caller, who adds the piece to a
 * screen; greyPage instead adds its parts to the given screen and scales that screen, so children
 * added later use design units too. It feeds backButton into header, while header itself also
 * works without a back button. FormMessage keeps its text and band in step on each setText.
 */
#include "account/profile_ui.h"

#include "platform/display/shapes.h"
#include "shell/ui_manager.h"

#include <algorithm>

namespace oralnest {

FormMessage::FormMessage(double y) {
    setPosition(0, y);
    band_ = addChild(AccountUi::skin(TextureManager::RECT_WHITE_ROUND));
    // Hidden until setText brings a non-empty message. The band is added before the field, so the
    // text is drawn over it.
    band_->setVisible(false);
    field_ = make<display::TextField>(
        QString(),
        display::TextFormat{.font = UiManager::font, .size = SIZE, .color = AccountUi::MESSAGE_RED});
    field_->setWordWrap(false);
}

void FormMessage::setText(const QString& text) {
    field_->setText(text);
    // The text has to be set first, since the field's width drives all that follows. A field 200
    // wide on the 640 canvas goes to x 220; the band becomes 240 wide at x 200, which leaves 20 on
    // each side.
    field_->setPosition((UiManager::WIDTH - field_->width()) / 2, (HEIGHT - field_->height()) / 2);
    band_->setSize(field_->width() + 40, HEIGHT);
    band_->setPosition(field_->x() - 20, 0);
    band_->setVisible(!text.isEmpty());
}

std::unique_ptr<SkinImage> AccountUi::skin(const QString& name) {
    const QSizeF size = TextureManager::sizeOf(name);
    // At most a third of either side, so the stretched middle keeps some size on small skins: 30 x
    // 60 gives an inset of 10 and a middle of 10 x 40. From 42 x 42 up the inset is 14.
    const double inset = std::min({14.0, size.width() / 3, size.height() / 3});
    return TextureManager::getScale9Image(
        name, QRectF(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset));
}

std::unique_ptr<display::Sprite> AccountUi::backButton(const Owner& owner, std::function<void()> onTap) {
    auto area = std::make_unique<display::Sprite>();
    auto* hit = area->make<display::Quad>(130, 90, QColor(0, 0, 0, 0));
    auto* icon = area->addChild(TextureManager::getImage(TextureManager::BACK));
    // As on every header: the icon 20 below the header's top.
    icon->setPosition(0, 20);
    // The icon is a sibling of `hit`, not its child, so a touch caught by the icon would miss the
    // listener there.
    icon->setTouchable(false);
    area->setName(QStringLiteral("back"));
    hit->addEventListener(display::Sprite::TOUCH, owner,
                          [hit, onTap = std::move(onTap)](const display::TouchEvent& touch) {
                              if (UiManager::isClick(*hit, touch))
                                  onTap();
                          });
    return area;
}

std::unique_ptr<display::Header>
AccountUi::header(const QString& title, std::unique_ptr<display::Sprite> back, const QString& background) {
    std::unique_ptr<display::Sprite> base;
    if (background.isEmpty())
        base = std::make_unique<display::Quad>(UiManager::WIDTH, UiManager::HEAD_HEIGHT, QColor(0, 0, 0, 0));
    else
        base = skin(background);
    std::vector<std::unique_ptr<display::Sprite>> left;
    if (back)
        left.push_back(std::move(back));
    return UiManager::getCommonHeader(
        std::move(base), title,
        display::TextFormat{.font = UiManager::font, .size = 36, .color = Qt::white, .bold = true},
        std::move(left));
}

void AccountUi::greyPage(display::Sprite& screen, const QString& title, std::function<void()> onBack) {
    screen.setScale(UiManager::scale);
    auto* background = screen.addChild(skin(TextureManager::RECT_GRAY_LIGHT));
    // Added before the header, so it lies beneath it; the half opacity set here does not reach the
    // header, which is a sibling.
    background->setSize(UiManager::WIDTH, UiManager::HEIGHT + UiManager::offetHeight);
    background->setAlpha(0.5);
    screen.addChild(header(title, backButton(screen, std::move(onBack)), TextureManager::RECT_GREEN_DARK));
}

std::unique_ptr<display::TextInput> AccountUi::input(const QString& prompt, double y, bool password) {
    return UiManager::getTextInput(skin(TextureManager::INPUT_BG), FIELD_X, y, FIELD_WIDTH, FIELD_HEIGHT,
                                   Qt::black, 30, prompt, 15, password);
}

std::unique_ptr<display::Button> AccountUi::button(const QString& label, double y, const QString& skinName,
                                                   QColor labelColour) {
    return UiManager::getButton(label, FIELD_X, y, FIELD_WIDTH, FIELD_HEIGHT, labelColour, 30,
                                skin(skinName));
}

std::unique_ptr<display::TextField> AccountUi::line(const QString& text, double y, double size,
                                                    QColor colour) {
    auto field = UiManager::getTextField(text, 20, y, UiManager::WIDTH - 40, 0, colour, size, false, false,
                                         false, QStringLiteral("center"));
    return field;
}

} // namespace oralnest
