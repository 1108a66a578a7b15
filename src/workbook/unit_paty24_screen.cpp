/*
 * Supplies the exercise screen with a new word bank page of the requested height, and enables its
 * redo button.
 */
#include "workbook/unit_paty24_screen.h"

#include "workbook/unit_paty24_item.h"

namespace oralnest::workbook {

UnitPaty24Screen::UnitPaty24Screen() : ExerciseScreen(NAME, {.redoButton = true}) {}

std::unique_ptr<ExercisePage> UnitPaty24Screen::makePage(double height) {
    return std::make_unique<Exercise24Item>(height);
}

} // namespace oralnest::workbook
