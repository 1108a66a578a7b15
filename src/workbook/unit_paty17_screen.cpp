/*
 * Sets up the word-order screen with its redo button and builds an Exercise17Item for each page
 * requested.
 */
#include "workbook/unit_paty17_screen.h"

#include "workbook/unit_paty17_item.h"

namespace oralnest::workbook {

UnitPaty17Screen::UnitPaty17Screen() : ExerciseScreen(NAME, {.redoButton = true}) {}

std::unique_ptr<ExercisePage> UnitPaty17Screen::makePage(double height) {
    return std::make_unique<Exercise17Item>(height);
}

} // namespace oralnest::workbook
