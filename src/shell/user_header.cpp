/*
 * Builds the header with a synchronise button on the right and a title that can be tapped.
 * makeSyncItem chooses the button's skin once, when the header is built, from login, connection
 * and unsent records. A tap puts the plain skin back and hands the holder to the controller. The
 * skin's sprite name doubles as the record of what is shown, which shownSkin reads back.
 */
#include "shell/user_header.h"
#include "shell/network.h"

#include "records/state_manager.h"
#include "records/student_data.h"
#include "shell/texture_manager.h"
#include "shell/ui_controller.h"
#include "shell/ui_manager.h"

namespace oralnest {

using display::Button;
using display::Sprite;

std::function<bool()> UserHeaderSources::hasUnsentRecords = [] {
    return StudentData::getIsSyncUpdateStudent();
};

namespace {

constexpr double PLAIN_X = -23.6, PLAIN_Y = -20, PLAIN_WIDTH = 47.25, PLAIN_HEIGHT = 39;
// Sits 3.4 further left and 15.5 further up than the plain skin, within the same holder.
constexpr double MARKED_X = -27, MARKED_Y = -35.5;

std::unique_ptr<Sprite> skin(const QString& name) {
    auto image = TextureManager::getImage(name);
    // shownSkin looks for the skin among the button's children by this name.
    image->setName(name);
    return image;
}

void showSkin(Button& button, const QString& name, QPointF at, QSizeF size) {
    button.setDefaultSkin(skin(name));
    button.setPosition(at.x(), at.y());
    button.setSize(size.width(), size.height());
}

/// The plain skin, placed so that the icon turns about the holder's origin.
void showPlain(Button& button) {
    showSkin(button, TextureManager::SYNC_ON, {PLAIN_X, PLAIN_Y}, {PLAIN_WIDTH, PLAIN_HEIGHT});
}

/// The holder turns while a synchronisation runs; it is mirrored, as the icon's arrows turn the other way.
/// It stands in a frame whose corner is the icon's corner, so that the header places it by its box.
std::unique_ptr<Sprite> makeSyncItem() {
    auto frame = std::make_unique<Sprite>();
    frame->setName(UserHeaderParts::FRAME);
    frame->setSize(PLAIN_WIDTH, PLAIN_HEIGHT);
    auto* holder = frame->make<Sprite>();
    holder->setName(UserHeaderParts::HOLDER);
    // The holder's origin lands at (23.625, 20) in the frame. Mirrored there, the plain button
    // covers x from -0.025 to 47.225 and y from 0 to 39, which is the frame's box.
    holder->setPosition(PLAIN_WIDTH / 2, -PLAIN_Y);
    holder->setScaleX(-1);
    auto* button = holder->make<Button>(display::ButtonOptions{});
    button->setName(UserHeaderParts::BUTTON);
    showPlain(*button);
    // Logged out, the button stays plain and enabled. The connection is tested before the records,
    // so a pupil who is offline with records waiting gets the off skin and a disabled button.
    if (StateManager::isLoggedIn()) {
        if (!Network::isConnected()) {
            showSkin(*button, TextureManager::SYNC_OFF, {PLAIN_X, PLAIN_Y}, {PLAIN_WIDTH, PLAIN_HEIGHT});
            button->setEnabled(false);
        } else if (UserHeaderSources::hasUnsentRecords()) {
            showSkin(*button, TextureManager::SYNCREDCIRCLE, {MARKED_X, MARKED_Y},
                     TextureManager::sizeOf(TextureManager::SYNCREDCIRCLE));
            // Both flags are set only along with the marked skin; the other cases leave them as
            // they were.
            SyncFlags::isSynchronize = false;
            SyncFlags::syncState = true;
        }
    }
    button->addEventListener(Button::TRIGGERED, *button, [button, holder] {
        // The plain skin returns at the tap itself, whatever the synchronisation goes on to do.
        showPlain(*button);
        UiManager::controller().synchronize(*holder);
    });
    return frame;
}

std::unique_ptr<Sprite> makeTitle() {
    auto title = UiManager::getTextField(UserHeaderParts::TITLE, 0, 0, 0, 0, Qt::white,
                                         UiManager::FONT_SIZE_BIG, true);
    title->setWordWrap(false);
    auto* raw = title.get();
    title->addEventListener(Sprite::TOUCH, *title, [raw](const display::TouchEvent& event) {
        if (!UiManager::isClick(*raw, event))
            return;
        // The profile opens only for a pupil with a positive id and a real name that is set and
        // not empty; otherwise the tap does nothing.
        if (StateManager::studentId > 0 && StateManager::realname && !StateManager::realname->isEmpty() &&
            UiManager::gotoScreen)
            UiManager::gotoScreen(QStringLiteral("profileScreen"));
    });
    return title;
}

} // namespace

// Follows the names that makeSyncItem gives to frame, holder and button, so a renamed or reordered
// level makes this return null.
Button* UserHeaderParts::syncButton(const display::Header& header) {
    for (Sprite* item : header.rightItems())
        if (item->name() == FRAME)
            if (Sprite* holder = item->getChildByName(HOLDER))
                return dynamic_cast<Button*>(holder->getChildByName(BUTTON));
    return nullptr;
}

// Gives an empty string when none of the three skins is on the button.
QString UserHeaderParts::shownSkin(const Button& button) {
    for (const QString& name :
         {TextureManager::SYNC_ON, TextureManager::SYNC_OFF, TextureManager::SYNCREDCIRCLE})
        if (button.getChildByName(name))
            return name;
    return {};
}

std::unique_ptr<display::Header> UiManager::getUserHeader() {
    std::vector<std::unique_ptr<Sprite>> right;
    right.push_back(makeSyncItem());
    auto header =
        getCommonHeader(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, {5, 5, 40, 40}), {},
                        std::nullopt, {}, std::move(right));
    header->setTitle(makeTitle());
    return header;
}

} // namespace oralnest
