#pragma once

#include "platform/display/header.h"
#include "platform/display/scroll_container.h"
#include "platform/display/sprite.h"

#include <QString>

#include <memory>

// The pieces that the textbook screens lay out alike, in design units.
namespace oralnest::textbook {

/// The grey background over the whole canvas.
std::unique_ptr<display::Sprite> background();
/// The 640 x 50 grey bar below a header, with its title centred (or at the left with `leftTitle`).
std::unique_ptr<display::Header> subHeader(const QString& title, bool leftTitle = false);
/// The green header with the title in white, 36, bold, and the given left and right items.
std::unique_ptr<display::Header> greenHeader(const QString& title,
                                             std::vector<std::unique_ptr<display::Sprite>> left,
                                             std::vector<std::unique_ptr<display::Sprite>> right);
/// A vertical list at `y`, `height` high, with the black thumb.
std::unique_ptr<display::ScrollContainer> list(double y, double height);
/// The transparent 130 x 90 back area with the "back" icon `iconY` from its top.
std::unique_ptr<display::Sprite> backArea(double iconX = 0, double iconY = 20);
/// Closes the navigator's loading overlay, once a screen is built.
void closeNavigatorOverlay();
/// A text cut to `length` characters, followed by "..." when it was longer.
QString cut(const QString& text, int length);

} // namespace oralnest::textbook
