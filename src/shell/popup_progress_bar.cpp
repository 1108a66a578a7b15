/*
 * Draws a bar from a track, two end caps and a stretched fill. Progress set before the bar reaches
 * the display is only stored; the first arrival builds the pictures and applies it. After that
 * each `setProgress` goes straight to `apply`, which resizes the fill and adds the right cap once
 * 100 is reached.
 */
#include "shell/popup_progress_bar.h"

#include "shell/popup_skin.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {

namespace {

// The fill and its caps are opaque: at half alpha their overlap would show as a seam.
constexpr double CAP_X = 2, CAP_Y = 4, CAP_HEIGHT = 36, CAP_ALPHA = 1;
/// The caps' share of the width: the fill spans the rest.
constexpr int CAPS_WIDTH = 36;

} // namespace

ProgressBar::ProgressBar(int progress, int width, int height)
    : progress_(progress), barWidth_(width), barHeight_(height) {
    // Gives the bar its size at once, so it can be laid out before any picture exists.
    setSize(width, height);
}

void ProgressBar::onStageChanged(bool onStage) {
    Sprite::onStageChanged(onStage);
    // The bar may leave the display and return; the pictures are made only the first time.
    if (onStage && !built())
        build();
}

void ProgressBar::build() {
    background_ =
        addChild(TextureManager::getScale9Image(TextureManager::PROGRESS_BG, QRectF(20, 2, 60, 44)));
    background_->setSize(barWidth_, barHeight_);

    leftCap_ = addChild(TextureManager::getScale9Image(TextureManager::PROGRESS_LEFT, QRectF(0, 0, 18, 44)));
    leftCap_->setPosition(CAP_X, CAP_Y);
    leftCap_->setSize(TextureManager::sizeOf(TextureManager::PROGRESS_LEFT).width(), CAP_HEIGHT);

    fill_ = addChild(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, QRectF(5, 5, 40, 40)));
    // Starts one unit inside the left cap, so no gap shows between them.
    fill_->setPosition(leftCap_->x() + leftCap_->width() - 1, CAP_Y);
    fill_->setSize(0, CAP_HEIGHT);

    rightCap_ = TextureManager::getScale9Image(TextureManager::PROGRESS_RIGHT, QRectF(0, 0, 18, 44));
    rightCap_->setSize(TextureManager::sizeOf(TextureManager::PROGRESS_RIGHT).width(), CAP_HEIGHT);
    rightCap_->setY(CAP_Y);

    for (display::Sprite* part : {leftCap_, fill_, rightCap_.get()}) {
        part->setAlpha(CAP_ALPHA);
        // The left cap and fill wait for the first progress above 0. The right cap is marked
        // visible but is not yet a child, so it does not show.
        part->setVisible(part == rightCap_.get());
        part->setTouchable(false);
    }
    background_->setTouchable(false);
    apply();
}

void ProgressBar::setProgress(int progress) {
    progress_ = progress;
    if (built())
        apply();
}

void ProgressBar::apply() {
    if (progress_ <= 0)
        return;
    leftCap_->setVisible(true);
    fill_->setVisible(true);
    // At the default width of 374, 50 gives (374 - 36) * 50 / 100 = 169 and 100 gives 338.
    fill_->setWidth(double(barWidth_ - CAPS_WIDTH) * std::min(progress_, 100) / 100);
    if (progress_ == 100) {
        // Ownership passes to the display list here, so the cap can be added only once; later
        // calls reuse the pointer.
        if (!rightCapShown_)
            rightCapShown_ = addChild(std::move(rightCap_));
        // Overlaps the fill's end by one unit. With a left cap 18 wide the fill runs from 19 to
        // 357 and this cap starts at 356.
        rightCapShown_->setX(leftCap_->x() + leftCap_->width() + fill_->width() - 2);
    }
}

double ProgressBar::fillWidth() const {
    return fill_ ? fill_->width() : 0;
}

bool ProgressBar::fillShown() const {
    return fill_ && fill_->visible();
}

std::optional<double> ProgressBar::rightCapX() const {
    if (!rightCapShown_)
        return std::nullopt;
    return rightCapShown_->x();
}

} // namespace oralnest
