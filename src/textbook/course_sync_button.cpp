/*
 * Assembles the sync icon as three nested sprites: a frame with a fixed size, a holder at its
 * middle, and a button centred on the holder's origin. The names given to them come from the user
 * header's parts.
 */
#include "textbook/course_sync_button.h"

#include "platform/display/button.h"
#include "shell/texture_manager.h"
#include "shell/user_header.h"

namespace oralnest {
namespace {

constexpr double PLAIN_WIDTH = 47.25, PLAIN_HEIGHT = 39;

// The offset of minus half the size keeps any skin centred on the holder: 47.25 x 39 goes to
// (-23.625, -19.5). A skin of another size therefore turns about the same point.
void showSkin(display::Button& button, const QString& name, QSizeF size) {
    auto image = TextureManager::getImage(name);
    image->setName(name);
    button.setDefaultSkin(std::move(image));
    button.setSize(size.width(), size.height());
    button.setPosition(-size.width() / 2, -size.height() / 2);
}

} // namespace

std::unique_ptr<display::Sprite>
makeCourseSyncButton(bool mirrored, bool marked, std::function<void(display::Sprite& holder)> synchronize) {
    // The frame gives the header the icon's box; the holder turns about the icon's middle.
    auto frame = std::make_unique<display::Sprite>();
    frame->setName(UserHeaderParts::FRAME);
    frame->setSize(PLAIN_WIDTH, PLAIN_HEIGHT);
    auto* holder = frame->make<display::Sprite>();
    holder->setName(UserHeaderParts::HOLDER);
    holder->setPosition(PLAIN_WIDTH / 2, PLAIN_HEIGHT / 2);
    // The button is centred on the holder, so the flip leaves it in place.
    if (mirrored)
        holder->setScaleX(-1);
    auto* button = holder->make<display::Button>(display::ButtonOptions{});
    button->setName(UserHeaderParts::BUTTON);
    if (marked)
        showSkin(*button, TextureManager::SYNCREDCIRCLE,
                 TextureManager::sizeOf(TextureManager::SYNCREDCIRCLE));
    else
        showSkin(*button, TextureManager::SYNC_ON, {PLAIN_WIDTH, PLAIN_HEIGHT});
    // The plain icon is put back before the callback runs, whatever the synchronisation's result.
    button->addEventListener(display::Button::TRIGGERED, *button,
                             [button, holder, synchronize = std::move(synchronize)] {
                                 showSkin(*button, TextureManager::SYNC_ON, {PLAIN_WIDTH, PLAIN_HEIGHT});
                                 synchronize(*holder);
                             });
    return frame;
}

} // namespace oralnest
