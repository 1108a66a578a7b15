/*
 * Shows a bar that switches between play-all and pause-all and announces each switch on the
 * messenger. The visible icon and the text together are the bar's state, and no separate flag is
 * kept. A tap changes the look first and then sends the event; the end of play-all resets the look
 * without sending one.
 */
#include "textbook/practice_foot.h"

#include "base/messager.h"
#include "platform/display/image.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "textbook/practice_event.h"

namespace oralnest {
namespace {

constexpr double ICON = 56;
constexpr double ICON_GAP = 14;

} // namespace

PracticeFoot::PracticeFoot() {
    setSize(WIDTH, HEIGHT);
    auto* bar = addChild(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, {5, 5, 40, 40}));
    bar->setSize(WIDTH, HEIGHT);
    playAll = addChild(TextureManager::getImage(TextureManager::XUNHUANBOFANG));
    pauseAll = addChild(TextureManager::getImage(TextureManager::PAUSE_ALL));
    txt =
        addChild(UiManager::getTextField(PLAY_ALL_TEXT, 0, 0, 0, 0, Qt::white, UiManager::FONT_SIZE_NORMAL));
    txt->setWordWrap(false);
    // Icon and text are centred as one group: a text 120 wide makes 190, so the group starts at
    // 225. This is measured once with the play-all text and not repeated when the text changes.
    const double width = ICON + ICON_GAP + txt->textWidth();
    const double left = (WIDTH - width) / 2;
    // Both icons share one place, and only one is visible at a time.
    for (display::Image* icon : {playAll, pauseAll}) {
        icon->setSize(ICON, ICON);
        icon->setPosition(left, (HEIGHT - ICON) / 2);
    }
    txt->setPosition(left + ICON + ICON_GAP, (HEIGHT - txt->textHeight()) / 2);
    showPlayAll();
    addEventListener(Sprite::TOUCH, *this, [this](const display::TouchEvent& event) { onTouch(event); });
    Messager::getInstance().addEventListener(PracticeEvent::PLAY_All_COMPLETE, *this,
                                             [this] { showPlayAll(); });
}

void PracticeFoot::showPlayAll() {
    playAll->setVisible(true);
    pauseAll->setVisible(false);
    txt->setText(PLAY_ALL_TEXT);
}

void PracticeFoot::showPauseAll() {
    playAll->setVisible(false);
    pauseAll->setVisible(true);
    txt->setText(PAUSE_ALL_TEXT);
}

void PracticeFoot::onTouch(const display::TouchEvent& event) {
    if (!event.ended())
        return;
    // The touch is converted to each part's own coordinates, so its box starts at 0, 0.
    const auto over = [&event](const display::Sprite& part) {
        return QRectF(0, 0, part.width(), part.height()).contains(event.location(part));
    };
    const bool onText = over(*txt);
    const bool onPlay = over(*playAll) || (onText && txt->text() == PLAY_ALL_TEXT);
    const bool onPause = over(*pauseAll) || (onText && txt->text() == PAUSE_ALL_TEXT);
    // A tap on the icon lies over both, so visibility decides which one counts. The else matters:
    // after the switch to pause-all, a second separate test would succeed and switch straight
    // back.
    if (onPlay && playAll->visible()) {
        showPauseAll();
        Messager::getInstance().dispatchEvent(PracticeEvent::PLAY_ALL);
    } else if (onPause && pauseAll->visible()) {
        showPlayAll();
        Messager::getInstance().dispatchEvent(PracticeEvent::PAUSE_ALL);
    }
}

} // namespace oralnest
