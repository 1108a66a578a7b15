#include "workbook/unit_paty5_screen.h"

namespace oralnest::workbook {

UnitPaty5Screen::UnitPaty5Screen() : ListenScreen(NAME, {.redo = true, .answerBar = true}) {}

std::unique_ptr<ExercisePage> UnitPaty5Screen::makePage(double height) {
    return std::make_unique<UnitPaty5Item>(height, command_, std::vector<QuestionPtr>{});
}

void UnitPaty5Screen::buildPages(const PatyVO& shown, double height) {
    command_.clear();
    // An exercise without questions has no page, so a turn leaves it at once.
    if (shown.childs.empty())
        return;
    addPage(std::make_unique<UnitPaty5Item>(height, command_, shown.childs), shown.childs.front());
}

} // namespace oralnest::workbook
