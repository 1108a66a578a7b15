#pragma once

#include "platform/display/header.h"
#include "platform/display/scroll_container.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"

#include <QString>

#include <memory>

// The pieces that the textbook screens lay out alike, in design units.
namespace oralnest::textbook {

/// The grey background over the whole canvas.
std::unique_ptr<display::Sprite> background();
/// The 640 x 50 grey bar below a header, with its title centred (or at the left with `leftTitle`), made
/// smaller or cut to fit `room`.
std::unique_ptr<display::Header> subHeader(const QString& title, bool leftTitle = false, double room = 600);
/// The green header with the title in white, 36, bold (smaller or cut when long), and the given left and
/// right items.
std::unique_ptr<display::Header> greenHeader(const QString& title,
                                             std::vector<std::unique_ptr<display::Sprite>> left,
                                             std::vector<std::unique_ptr<display::Sprite>> right);
/// A vertical list at `y`, `height` high, with the black thumb.
std::unique_ptr<display::ScrollContainer> list(double y, double height);
/// The transparent 130 x 90 back area with the "back" icon `iconY` from its top.
std::unique_ptr<display::Sprite> backArea(double iconX = 0, double iconY = 20);
/// Closes the navigator's loading overlay, once a screen is built.
void closeNavigatorOverlay();
/// The text and format that fit `room`: a smaller size down to 24, then the text cut with "...".
std::pair<QString, display::TextFormat> fitted(QString text, display::TextFormat format, double room);
/// A text cut to `length` characters, followed by "..." when it was longer.
QString cut(const QString& text, int length);

} // namespace oralnest::textbook
