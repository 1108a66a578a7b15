/*
 * Sets up the fill-blanks screen with its redo button and builds an Exercise16Item for each page
 * requested.
 */
#include "workbook/unit_paty16_screen.h"

#include "workbook/unit_paty16_item.h"

namespace oralnest::workbook {

UnitPaty16Screen::UnitPaty16Screen() : ExerciseScreen(NAME, {.redoButton = true}) {}

std::unique_ptr<ExercisePage> UnitPaty16Screen::makePage(double height) {
    return std::make_unique<Exercise16Item>(height);
}

} // namespace oralnest::workbook
