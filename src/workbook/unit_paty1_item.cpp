/*
 * Builds a read-aloud page inside its own scroll area. setItem lets the base take the question,
 * then adds the card, the text over it, the buttons and the badge, and finally restores the row.
 * Without a question it stops after the base's part, and area_ is not set.
 */
#include "workbook/unit_paty1_item.h"

#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "shell/ui_manager.h"
#include "workbook/play_item.h"

namespace oralnest::workbook {

UnitPaty1Item::UnitPaty1Item(double height) : ReadAloudPage(ID, height, true) {}

void UnitPaty1Item::setItem(const QuestionPtr& question) {
    ExercisePage::setItem(question);
    if (!question)
        return;
    const double cardHeight = CoreReportUI::instance().ONE_CONTAINER_HEIGHT;
    area_ = make<display::ScrollContainer>(UiManager::WIDTH, pageHeight());
    area_->addChild(readAloudCard(cardHeight));
    text_ = area_->make<display::TextField>();
    text_->setWidth(500);
    text_->setWordWrap(true);
    showHtml(questionHtml(question->question));
    text_->setPosition(40, 10);
    // Leaves a seventh of the card's height below the buttons: a card of 350 and a side of 80 give
    // 220.
    placeButtons(*area_, cardHeight - buttonSide() - cardHeight / 7, true);
    placeBadge(*area_, false);
    restoreRow();
}

} // namespace oralnest::workbook
