/*
 * Sets up the shared exercise screen with its redo button and supplies tick-grid pages of the
 * requested height.
 */
#include "workbook/unit_paty15_screen.h"

#include "workbook/unit_paty15_item.h"

namespace oralnest::workbook {

UnitPaty15Screen::UnitPaty15Screen() : ExerciseScreen(NAME, {.redoButton = true}) {}

std::unique_ptr<ExercisePage> UnitPaty15Screen::makePage(double height) {
    return std::make_unique<Exercise15Item>(height);
}

} // namespace oralnest::workbook
