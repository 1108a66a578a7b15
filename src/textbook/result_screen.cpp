/*
 * Lays out the page shown after a completed lesson. The page sets up the common course frame, adds
 * a sub-header with the lesson's name and page number, and hands the current and best scores to a
 * board. The board keeps them and creates its children only when it first reaches the stage,
 * placing them from top to bottom by measured heights. Its button leads back to the lesson list.
 */
#include "textbook/result_screen.h"

#include "platform/display/button.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "textbook/course_screen.h"
#include "textbook/course_sync_button.h"
#include "textbook/result_rules.h"
#include "textbook/unit_layout.h"

namespace oralnest {
namespace {

// Clear of the 10 unit corners of the 50 x 50 rounded skins.
constexpr QRectF GRID{12, 12, 26, 26};

// Wrapping must be off before the width is read, since the centred position depends on the text
// being a single line.
std::unique_ptr<display::TextField> centredLine(const QString& html, double y) {
    auto line = UiManager::getTextField(html, 0, 0, 0, 0, Qt::black, 24, false, true, true);
    line->setWordWrap(false);
    line->setPosition((ResultScoreBoard::WIDTH - line->textWidth()) / 2, y);
    return line;
}

void goToLessons() {
    ScreenManager::gotoScreen(QStringLiteral("courseScreen"));
}

} // namespace

ResultScoreBoard::ResultScoreBoard(int currentScore, int bestScore)
    : currentScore_(currentScore), bestScore_(bestScore) {}

// built_ keeps a second arrival on the stage from adding all the children again.
void ResultScoreBoard::onStageChanged(bool onStage) {
    Sprite::onStageChanged(onStage);
    if (onStage && !built_)
        build();
}

void ResultScoreBoard::build() {
    built_ = true;
    // Read once, so both lines show the same kind of score, either words or numbers.
    const bool asLevel = DataManager::getIsShowIcon();
    auto* frame = addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, GRID));
    frame->setSize(WIDTH, HEIGHT);
    frame->setTouchable(false);

    auto* current = addChild(centredLine(result::currentLine(currentScore_, asLevel), 20));
    current->setTouchable(false);
    // The best line starts 10 units inside the current line's text box, which brings the two
    // closer together.
    const double bestY = current->y() + current->textHeight() - 10;
    auto* best = addChild(centredLine(result::bestLine(bestScore_, asLevel), bestY));
    best->setTouchable(false);

    // The stars depend on the current score alone, not on the best one.
    yellowStars_ = result::stars(currentScore_);
    const QSizeF star = TextureManager::sizeOf(TextureManager::STAR_BIG_YELLOW);
    const double starsY = bestY + best->textHeight() + 25;
    // Centres five stars with four gaps of 5. For a star 60 wide the row is 320, so it starts at
    // (580 - 320) / 2 = 130.
    const double left = (WIDTH - (5 * star.width() + 4 * 5)) / 2;
    for (int i = 0; i < 5; ++i) {
        // With 3 yellow stars, positions 0 to 2 are yellow and 3 and 4 are grey.
        auto* picture = addChild(TextureManager::getImage(i < yellowStars_ ? TextureManager::STAR_BIG_YELLOW
                                                                           : TextureManager::STAR_BIG_GRAY));
        picture->setName(i < yellowStars_ ? TextureManager::STAR_BIG_YELLOW : TextureManager::STAR_BIG_GRAY);
        picture->setPosition(left + i * (star.width() + 5), starsY);
        picture->setTouchable(false);
    }
    auto button =
        UiManager::getButton(QStringLiteral("继续OralNest"), 0, 0, 320, 68, Qt::black, 30,
                             TextureManager::getScale9Image(TextureManager::BTN_BG_BORDER_LIGHT, GRID),
                             TextureManager::getScale9Image(TextureManager::BTN_BG_BORDER_DARK, GRID));
    button->setPosition((WIDTH - 320) / 2, starsY + star.height() + 30);
    // The button itself is the listener's owner, so the subscription is not tied to the board.
    button->addEventListener(display::Button::TRIGGERED, *button, goToLessons);
    addChild(std::move(button));
}

void ResultScreen::initialize() {
    openCoursePage(*this, controller_, NAME, CourseScreen::NAME, false);
    auto sub = textbook::subHeader(StateManager::courseName.value_or(QString()), true, 480);
    // Without a page number the label is just "P".
    auto page = UiManager::getTextField("P" + StateManager::coursePage.value_or(QString()), 0, 0, 0, 0,
                                        Qt::black, UiManager::FONT_SIZE_NORMAL);
    page->setWordWrap(false);
    page->setPosition(UiManager::WIDTH - 20 - page->textWidth(),
                      (UiManager::SUB_HEADER_HEIGHT - page->textHeight()) / 2);
    sub->addChild(std::move(page));
    // The sub-header is handed over to the screen first and then moved below the header through
    // the pointer that addChild returns.
    addChild(std::move(sub))->setY(UiManager::HEAD_HEIGHT);

    addChild(std::make_unique<ResultScoreBoard>(StateManager::currentScore, StateManager::bestScore))
        ->setPosition(30, 210);
    textbook::closeNavigatorOverlay();
}

} // namespace oralnest
