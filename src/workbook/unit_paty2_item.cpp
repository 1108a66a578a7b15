/*
 * Splits a question into a sentence and a picture name, and arranges both on a card of fixed
 * height with the buttons at its foot. Either part may be absent, and the picture's vertical place
 * depends on whether there is a sentence.
 */
#include "workbook/unit_paty2_item.h"

#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "shell/ui_manager.h"
#include "workbook/score_item.h"

namespace oralnest::workbook {

UnitPaty2Item::UnitPaty2Item(double height) : ReadAloudPage(ID, height, true) {}

bool UnitPaty2Item::namesPicture(const QString& piece) {
    return piece.contains("jpg") || piece.contains("png");
}

void UnitPaty2Item::setItem(const QuestionPtr& question) {
    ExercisePage::setItem(question);
    if (!question)
        return;
    QString pictureName;
    std::optional<QString> sentence;
    // The order of the pieces does not matter, and of several of one kind the last wins. An empty
    // question still gives one empty piece, which counts as a sentence.
    for (const QString& piece : question->question.split('|'))
        if (namesPicture(piece))
            pictureName = piece;
        else
            sentence = piece;

    area_ = make<display::ScrollContainer>(UiManager::WIDTH, pageHeight());
    area_->addChild(readAloudCard(CARD_HEIGHT));
    if (sentence) {
        text_ = area_->make<display::TextField>();
        // The text stops short of the right edge by the badge's side plus 10.
        text_->setWidth(580 - ScoreItem::SIDE - 10);
        text_->setWordWrap(true);
        showHtml(questionHtml(*sentence));
        text_->setPosition(40, 0);
    }
    const double side = buttonSide();
    placeButtons(*area_, CARD_HEIGHT - side - 10, question->mp3.contains("mp3"));
    placeBadge(*area_, false);
    restoreRow();

    if (pictureName.isEmpty())
        return;
    if (auto image = unitPicture(pictureName, PICTURE_MAX_WIDTH, PICTURE_HEIGHT)) {
        picture_ = area_->addChild(std::move(image));
        const double width = picture_->width() * picture_->scaleX();
        // Centres by the drawn width: 400 at a scale of 0.5 counts as 200.
        picture_->setX((UiManager::WIDTH - width) / 2);
        // Under a sentence the picture's slot ends 10 above the buttons; alone it starts at (500 -
        // 250) / 2 = 125.
        picture_->setY(sentence ? CARD_HEIGHT - (PICTURE_HEIGHT + 20 + side)
                                : (CARD_HEIGHT - PICTURE_HEIGHT) / 2);
    }
}

} // namespace oralnest::workbook
