/*
 * Builds layout pieces for the textbook screens and returns them as owned pointers, so a piece is
 * not shown until the caller adds it to a display parent. Both headers pass their title through
 * fitted before the text is built, which makes long names smaller or shorter for the room given.
 * No state is kept between calls.
 */
#include "textbook/unit_layout.h"

#include "platform/display/button.h"
#include "platform/display/shapes.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest::textbook {
namespace {

constexpr QRectF GRID{5, 5, 40, 40};

/// The header's title room: the canvas less the back area and the sync button on either side.
constexpr double TITLE_ROOM = 360;

} // namespace

std::unique_ptr<display::Sprite> background() {
    auto bg = TextureManager::getScale9Image(TextureManager::RECT_GRAY_LIGHT, GRID);
    bg->setSize(UiManager::WIDTH, UiManager::HEIGHT + UiManager::offetHeight);
    return bg;
}

std::unique_ptr<display::Header> subHeader(const QString& title, bool leftTitle, double room) {
    auto header = std::make_unique<display::Header>(
        UiManager::WIDTH, UiManager::SUB_HEADER_HEIGHT,
        TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK, GRID));
    const auto [shown, format] = fitted(
        title, display::TextFormat{.font = UiManager::font, .size = UiManager::FONT_SIZE_NORMAL}, room);
    auto text = std::make_unique<display::TextField>(shown, format);
    text->setWordWrap(false);
    if (leftTitle) {
        // At the left the text is an ordinary child and is centred by hand: a bar 50 high and a
        // text 30 high give y 10.
        text->setPosition(20, (UiManager::SUB_HEADER_HEIGHT - text->textHeight()) / 2);
        header->addChild(std::move(text));
    } else {
        header->setTitle(std::move(text));
    }
    return header;
}

std::unique_ptr<display::Header> greenHeader(const QString& title,
                                             std::vector<std::unique_ptr<display::Sprite>> left,
                                             std::vector<std::unique_ptr<display::Sprite>> right) {
    const auto [text, format] = fitted(
        title, display::TextFormat{.font = UiManager::font, .size = 36, .color = Qt::white, .bold = true},
        TITLE_ROOM);
    return UiManager::getCommonHeader(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, GRID),
                                      text, format, std::move(left), std::move(right));
}

std::unique_ptr<display::ScrollContainer> list(double y, double height) {
    auto container = std::make_unique<display::ScrollContainer>(UiManager::WIDTH, height);
    container->setY(y);
    container->setThumbVisible(true);
    return container;
}

std::unique_ptr<display::Sprite> backArea(double iconX, double iconY) {
    auto area = std::make_unique<display::Sprite>();
    area->setName(QStringLiteral("backArea"));
    // The invisible quad gives the area its extent. The icon takes no touches itself, so a tap on
    // it belongs to the area.
    area->make<display::Quad>(130, 90, QColor(0, 0, 0, 0));
    auto* icon = area->addChild(TextureManager::getImage(TextureManager::BACK));
    icon->setPosition(iconX, iconY);
    icon->setTouchable(false);
    return area;
}

void closeNavigatorOverlay() {
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
}

std::pair<QString, display::TextFormat> fitted(QString text, display::TextFormat format, double room) {
    // Measures a fresh field at each call, since the loops below change the text and format
    // captured by reference.
    const auto width = [&] { return display::TextField(text, format).textWidth(); };
    // The size goes down before any text is lost: from 36 it passes 34, 32 and so on to 24.
    while (width() > room && format.size > 24)
        format.size -= 2;
    // A later pass drops the dots with one more character before adding them again: "Unit one"
    // becomes "Unit on...", then "Unit o...".
    while (width() > room && text.size() > 1)
        text = text.left(text.endsWith("...") ? text.size() - 4 : text.size() - 1) + "...";
    return {text, format};
}

// The dots come on top of the limit: "abcdef" cut to 4 gives "abcd...", seven characters.
QString cut(const QString& text, int length) {
    return text.size() > length ? text.left(length) + "..." : text;
}

} // namespace oralnest::textbook
