/*
 * Builds the picture buttons of a sentence card and the card's two-skin background. Each look of a
 * button is a picture name: a show method passes it to showOnly, which has makePicture build the
 * picture on first use and afterwards only toggles visibility. The progress ring is a separate
 * layer, so changing the picture does not start, stop or hide it; the record button's methods set
 * both together, while the other buttons leave the ring to their caller.
 */
#include "textbook/sentence_buttons.h"

#include "platform/display/image_loader.h"
#include "platform/display/shapes.h"
#include "platform/system/folders.h"
#include "records/state_manager.h"
#include "shell/evaluating_animation.h"
#include "shell/progress_ring.h"
#include "shell/texture_manager.h"

namespace oralnest {
namespace {

constexpr double BADGE_SIZE = 34;
constexpr double ARROW_SIZE = 22;

/// The pupil's own picture: from the server when the pupil has one, else the app's default.
QString avatarSource() {
    // The avatar is tested before it is dereferenced, so a logged-out pupil, a missing avatar and
    // an empty one all lead to the app's own pictures.
    if (StateManager::isLoggedIn() && StateManager::avatar && !StateManager::avatar->isEmpty())
        return *StateManager::avatar;
    const QDir app = Folders::application();
    const QString shipped = app.filePath("assets/avatar.png");
    // Only the first path is checked for existence; the second is returned whether or not the file
    // is there.
    return QFileInfo::exists(shipped) ? shipped : app.filePath("avatar-default.png");
}

} // namespace

PracticeItemButton::PracticeItemButton() {
    setSize(SENTENCE_BUTTON_SIZE, SENTENCE_BUTTON_SIZE);
    pictures_ = make<display::Sprite>();
    pictures_->setTouchable(false);
    ring_ = make<PicToAnimation>();
    ring_->start(TextureManager::PROGRESS_RING_FRAMES, PicToAnimation::ATACTIC,
                 TextureManager::PROGRESS_RING);
}

void PracticeItemButton::progress(Millis ms) {
    ring_->showSp(true, false);
    ring_->play(ms);
}

void PracticeItemButton::showProAnimation(bool value, bool isPause) {
    ring_->showSp(value, isPause);
}

std::unique_ptr<display::Sprite> PracticeItemButton::makePicture(const QString& name) {
    auto image = TextureManager::getImage(name);
    image->setSize(SENTENCE_BUTTON_SIZE, SENTENCE_BUTTON_SIZE);
    return image;
}

// makePicture is virtual: when a constructor gets here, the call reaches the version of the class
// being built, not one of a class derived from it.
void PracticeItemButton::showOnly(const QString& name) {
    shown_ = name;
    if (!pictures_->getChildByName(name)) {
        auto picture = makePicture(name);
        // The name is the key by which the next showOnly finds this picture. Without it each call
        // would add another copy, and the loop below would hide that copy at once.
        picture->setName(name);
        picture->setTouchable(false);
        pictures_->addChild(std::move(picture));
    }
    for (int i = 0; i < pictures_->numChildren(); ++i) {
        display::Sprite* picture = pictures_->getChildAt(i);
        picture->setVisible(picture->name() == name);
    }
}

PracticeItemOriginalButton::PracticeItemOriginalButton() {
    showPlay();
}

void PracticeItemOriginalButton::showPlay() {
    showOnly(TextureManager::MIG);
}

void PracticeItemOriginalButton::showPlayGreen() {
    showOnly(TextureManager::PLAY_GREEN);
}

void PracticeItemOriginalButton::showPause() {
    showOnly(TextureManager::PAUSE);
}

// The pupil's picture is loaded only once the button first shows: most cards have no recording yet.
PracticeItemUserButton::PracticeItemUserButton() = default;

void PracticeItemUserButton::showPlay() {
    showOnly(AVATAR);
}

void PracticeItemUserButton::showPlayGreen() {
    showOnly(TextureManager::PLAY_GREEN);
}

void PracticeItemUserButton::showPause() {
    showOnly(TextureManager::PAUSE);
}

std::unique_ptr<display::Sprite> PracticeItemUserButton::makePicture(const QString& name) {
    if (name != AVATAR)
        return PracticeItemButton::makePicture(name);
    // The layers share one parent, so showOnly can show or hide the play picture, avatar, badge
    // and arrow as a single named child.
    auto holder = std::make_unique<display::Sprite>();
    holder->setSize(SENTENCE_BUTTON_SIZE, SENTENCE_BUTTON_SIZE);
    // The app's own play picture lies under the pupil's, so the button looks right before the picture comes.
    holder->addChild(PracticeItemButton::makePicture(TextureManager::PLAY_ORIGINAL));
    auto* avatar = holder->make<display::ImageLoader>(SENTENCE_BUTTON_SIZE, SENTENCE_BUTTON_SIZE);
    avatar->setSource(avatarSource());
    // A small play badge in the corner says that this is the pupil's own voice, to be played.
    const double badgeX = SENTENCE_BUTTON_SIZE - BADGE_SIZE + 4,
                 badgeY = SENTENCE_BUTTON_SIZE - BADGE_SIZE + 4;
    // Drawn at twice its size and scaled down by setSize: a white disc of 68 pixels with a
    // coloured one of 60 inset by 4, which leaves a white rim 2 units wide on the 34 unit badge.
    auto* badge = holder->make<display::Image>(
        display::Bitmap(int(BADGE_SIZE * 2), int(BADGE_SIZE * 2))
            .fillEllipse({0, 0, BADGE_SIZE * 2, BADGE_SIZE * 2}, Qt::white)
            .fillEllipse({4, 4, BADGE_SIZE * 2 - 8, BADGE_SIZE * 2 - 8}, QColor(0xFF9936))
            .texture());
    badge->setSize(BADGE_SIZE, BADGE_SIZE);
    badge->setPosition(badgeX, badgeY);
    auto arrow = TextureManager::getImage(TextureManager::PLAY_ARROW);
    arrow->setSize(ARROW_SIZE, ARROW_SIZE);
    // The badge starts at 80 - 34 + 4 = 50 and so reaches 4 units past the button's edge. The
    // arrow is inset by (34 - 22) / 2 = 6 and moved 1 further right, to x = 57 and y = 56.
    arrow->setPosition(badgeX + (BADGE_SIZE - ARROW_SIZE) / 2 + 1, badgeY + (BADGE_SIZE - ARROW_SIZE) / 2);
    holder->addChild(std::move(arrow));
    return holder;
}

PracticeItemRecordButton::PracticeItemRecordButton() {
    audit_ = make<AuditAnimation>();
    showOnly(TextureManager::RECORD);
}

void PracticeItemRecordButton::showFinish() {
    audit_->stop();
    showProAnimation(false, false);
    showOnly(TextureManager::RECORD);
}

void PracticeItemRecordButton::showPause() {
    audit_->stop();
    showProAnimation(true, false);
    showOnly(TextureManager::FINISH);
}

void PracticeItemRecordButton::audit() {
    audit_->play();
}

PracticeItemBg::PracticeItemBg(double textHeight) {
    const double height = textHeight + EXTRA_HEIGHT;
    const QRectF grid(10, 10, 30, 30);
    white_ = addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, grid));
    grey_ = addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK_ROUND_BORDER, grid));
    for (SkinImage* skin : {white_, grey_})
        skin->setSize(WIDTH, height);
    grey_->setAlpha(0.5);
}

// White alone means focus; both skins showing, or neither, counts as unfocused.
bool PracticeItemBg::focused() const {
    return white_->visible() && !grey_->visible();
}

void PracticeItemBg::setFocused(bool focused) {
    white_->setVisible(focused);
    grey_->setVisible(!focused);
}

} // namespace oralnest
