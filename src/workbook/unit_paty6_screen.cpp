/*
 * Puts a whole matching exercise on one page that works with the screen's own command.
 * `buildPages` gathers the questions into the page record, and `built` then shows or removes the
 * model pairs by the answer mode. Because the command is a member of the screen, successive builds
 * share it.
 */
#include "workbook/unit_paty6_screen.h"

#include "content/unit_info.h"
#include "shell/ui_manager.h"

namespace oralnest::workbook {

UnitPaty6Screen::UnitPaty6Screen() : ListenScreen(NAME, {.redo = true, .answerBar = false}) {}

std::unique_ptr<ExercisePage> UnitPaty6Screen::makePage(double height) {
    return std::make_unique<UnitPaty6Item>(height, UnitPaty6VO{.command = &command_});
}

void UnitPaty6Screen::buildPages(const PatyVO& shown, double height) {
    // Without this, an exercise with no questions would leave the previous record in the command,
    // where it could still be graded.
    command_.setVo({});
    // An exercise without questions has no page, so a turn leaves it at once.
    if (shown.childs.empty())
        return;
    UnitPaty6VO record{.command = &command_, .childAry = shown.childs};
    for (const QuestionPtr& question : shown.childs)
        if (question) {
            record.record += question->record + "|";
            record.id += question->id;
        }
    addPage(std::make_unique<UnitPaty6Item>(height, std::move(record)), shown.childs.front());
}

void UnitPaty6Screen::built() {
    ListenScreen::built();
    if (auto* page = pages().empty() ? nullptr : dynamic_cast<UnitPaty6Item*>(pages().front()))
        page->resultDisplay(UnitInfo::isAnswer);
}

// A lone clip gets the shared label; three clips read 1, 2 and 3.
QString UnitPaty6Screen::audioLabel(int index, int count) const {
    return count == 1 ? UiManager::LABEL_STR : QString::number(index + 1);
}

} // namespace oralnest::workbook
