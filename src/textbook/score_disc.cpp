/*
 * Shows a sentence's score as a disc and can play a matching sound. Each showing reads the setting
 * that chooses between a level picture, which grows out of the centre, and a number on a coloured
 * disc. The picture is replaced every time, while the text field is made for the first number and
 * reused. Disposing removes both and leaves the disc ready for another showing.
 */
#include "textbook/score_disc.h"

#include "platform/display/image.h"
#include "platform/display/text_field.h"
#include "platform/display/tween.h"
#include "platform/system/folders.h"
#include "records/data_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "speech/speech.h"

#include <algorithm>

namespace oralnest {
namespace {

constexpr int DEFAULT_RADIUS = 32;
constexpr Millis GROW_TIME = 500ms;
constexpr double THREE_DIGITS = 28;

QString feedbackPath(const QString& sound) {
    return Folders::storage().filePath("assets/" + sound);
}

} // namespace

// Scores outside the range take the look of the nearest end: -5 is treated as 0 and 120 as 100.
ScoreLook levelLook(int score) {
    score = std::clamp(score, 0, 100);
    if (score < 60)
        return {TextureManager::ICON_SCORE_5, "try_again.mp3"};
    if (score < 80)
        return {TextureManager::ICON_SCORE_4, "not_bad.mp3"};
    if (score < 90)
        return {TextureManager::ICON_SCORE_3, "good.mp3"};
    if (score < 100)
        return {TextureManager::ICON_SCORE_2, "very_good.mp3"};
    return {TextureManager::ICON_SCORE_1, "excellent.mp3"};
}

// Three bands instead of five: everything from 80 up shares the green disc, and 60 to 79 plays
// good.mp3 where a level look plays not_bad.mp3.
ScoreLook numberLook(int score) {
    score = std::clamp(score, 0, 100);
    if (score < 60)
        return {TextureManager::SCORE_BG_PINK, "try_again.mp3"};
    if (score < 80)
        return {TextureManager::SCORE_BG_ORANGE, "good.mp3"};
    return {TextureManager::SCORE_BG_GREEN, "very_good.mp3"};
}

// A radius of 0 stands for the default of 32, which makes the disc 64 by 64.
PracticeItemScore::PracticeItemScore(int radius) : radius_(radius == 0 ? DEFAULT_RADIUS : radius) {
    setSize(2 * radius_, 2 * radius_);
}

// Until a number shows, the text is one blank; its field is made for the first number.
QString PracticeItemScore::text() const {
    return text_ ? text_->text() : QStringLiteral(" ");
}

void PracticeItemScore::show(int score, bool background, bool sound) {
    Q_UNUSED(background)
    const bool levels = DataManager::getIsShowIcon();
    const ScoreLook look = levels ? levelLook(score) : numberLook(score);
    replacePicture(look.picture);
    const double side = 2 * radius_;
    if (levels) {
        // The level picture grows from its middle, above the text.
        setChildIndex(picture_, numChildren() - 1);
        // With the pivot at the corner, position and size must change together to keep the middle
        // still. For radius 32 the picture starts 1 wide at 31.5; halfway it is 32.5 wide at
        // 15.75, so its middle stays at 32.
        picture_->setPivot(0, 0);
        picture_->setSize(1, 1);
        picture_->setPosition(radius_ - 0.5, radius_ - 0.5);
        display::Tween::to(*picture_, GROW_TIME, {.x = 0, .y = 0, .width = side, .height = side},
                           display::Ease::Out);
    } else {
        picture_->setSize(side, side);
        // A new picture is added on top, so it is moved to the back to keep the number visible.
        setChildIndex(picture_, 0);
        if (!text_) {
            text_ =
                addChild(UiManager::getTextField(" ", 0, 0, 0, 0, Qt::white, UiManager::FONT_SIZE_BIG, true));
            text_->setWordWrap(false);
            text_->setTouchable(false);
        }
        // The number is shown as given; only the look is limited to 0 to 100.
        text_->setText(QString::number(score));
        // Three digits take a smaller size to stay inside the disc.
        text_->setFormat({UiManager::font,
                          score >= 100 || score < 0 ? THREE_DIGITS : double(UiManager::FONT_SIZE_BIG),
                          Qt::white, true});
        // Measured after text and size are set, because both change the width and height used for
        // centring.
        text_->setPosition((side - text_->textWidth()) / 2, (side - text_->textHeight()) / 2);
    }
    if (sound)
        Speech::PlayAudio(feedbackPath(look.sound));
}

// Running tweens are ended before the picture is removed, so that none goes on changing a picture
// that has left the disc.
void PracticeItemScore::replacePicture(const QString& name) {
    if (picture_) {
        display::Tween::killTweensOf(*picture_);
        removeChild(picture_);
    }
    picture_ = addChild(TextureManager::getImage(name));
    picture_->setTouchable(false);
    pictureName_ = name;
}

void PracticeItemScore::dispose() {
    if (picture_) {
        display::Tween::killTweensOf(*picture_);
        removeChild(picture_);
        // The pointers are cleared because show and replacePicture test them to decide what has to
        // be made or removed.
        picture_ = nullptr;
    }
    if (text_) {
        removeChild(text_);
        text_ = nullptr;
    }
    pictureName_.clear();
}

} // namespace oralnest
