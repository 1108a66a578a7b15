/*
 * Draws an audio button as a stack of pictures, one visible at most, under a progress ring.
 * Changes of look go through showOnly, which makes a picture on first use and afterwards only
 * switches visibility. Returning to the idle look with showPlay also clears the attached command's
 * buttonTag.
 */
#include "workbook/play_item.h"

#include "platform/display/image.h"
#include "shell/evaluating_animation.h"
#include "shell/progress_ring.h"
#include "shell/texture_manager.h"
#include "workbook/read_aloud_command.h"

namespace oralnest::workbook {
namespace {

constexpr double RING_INSET = 5;

} // namespace

const CoreReportUI& CoreReportUI::instance() {
    static const CoreReportUI one;
    return one;
}

AudioItem::AudioItem(const QString& kind, QString idle, QString active)
    : ItemBase(kind), idle_(std::move(idle)), active_(std::move(active)),
      side_(CoreReportUI::instance().CORE_ITEM_HEIGHT / 3.0) {
    // The ring must exist before setSide and showIdle, since the one scales it and the other
    // inserts pictures just below it.
    ring_ = make<PicToAnimation>();
    ring_->start(TextureManager::PROGRESS_RING_FRAMES, PicToAnimation::ATACTIC,
                 TextureManager::PROGRESS_RING);
    ring_->showSp(false, true);
    setSide(side_);
    showIdle();
}

void AudioItem::setSide(double side) {
    side_ = side;
    setSize(side, side);
    for (display::Sprite* picture : pictures_)
        picture->setSize(side, side);
    ring_->setPosition(RING_INSET, RING_INSET);
    const QSizeF ringSize = TextureManager::sizeOf(TextureManager::progressRingFrame(0));
    // A side of 50 leaves 40 for the ring, so a frame 80 wide is scaled by 0.5. The test avoids
    // dividing by zero when the frame has no size.
    if (ringSize.width() > 0)
        ring_->setScale((side - 2 * RING_INSET) / ringSize.width());
}

void AudioItem::progress(Millis ms) {
    ring_->showSp(true, true);
    ring_->play(ms);
}

void AudioItem::showProAnimation(bool visible, bool isPause) {
    ring_->showSp(visible, isPause);
}

void AudioItem::destory() {
    ring_->dispose();
    // The member is emptied before the first removal, so no pointer to a removed picture stays
    // behind in it.
    for (display::Sprite* picture : std::exchange(pictures_, {}))
        removeChild(picture);
    vo.reset();
    command = nullptr;
}

QString AudioItem::shownPicture() const {
    for (const display::Sprite* picture : pictures_)
        if (picture->visible())
            return picture->name();
    return {};
}

void AudioItem::showOnly(const QString& name) {
    if (std::ranges::none_of(pictures_, [&](const display::Sprite* each) { return each->name() == name; })) {
        auto picture = TextureManager::getImage(name);
        picture->setName(name);
        // Takes the current side, as setSide reaches only the pictures that exist when it is
        // called.
        picture->setSize(side_, side_);
        pictures_.push_back(addChildAt(std::move(picture), getChildIndex(ring_)));
    }
    for (display::Sprite* picture : pictures_)
        picture->setVisible(picture->name() == name);
}

void AudioItem::showIdle() {
    showOnly(idle_);
}

void AudioItem::hidePictures() {
    for (display::Sprite* picture : pictures_)
        picture->setVisible(false);
    ring_->showSp(false, true);
}

void AudioItem::giveGateBack() {
    // The command is held weakly and may not be attached yet, in which case there is nothing to
    // clear.
    if (ReadAloudCommand* owner = command.get())
        owner->buttonTag.clear();
}

PlayItem::PlayItem() : PlayItem(ID, TextureManager::MIG) {}

PlayItem::PlayItem(const QString& kind, const QString& idle) : AudioItem(kind, idle, TextureManager::PAUSE) {}

void PlayItem::showPlay() {
    showIdle();
    showProAnimation(false, true);
    giveGateBack();
}

} // namespace oralnest::workbook
