/*
 * Gives the listening screen its page type: `makePage` returns a new `UnitPaty4Item` of the given
 * height.
 */
#include "workbook/unit_paty4_screen.h"

#include "workbook/unit_paty4_item.h"

namespace oralnest::workbook {

UnitPaty4Screen::UnitPaty4Screen() : ListenScreen(NAME, {}) {}

std::unique_ptr<ExercisePage> UnitPaty4Screen::makePage(double height) {
    return std::make_unique<UnitPaty4Item>(height);
}

} // namespace oralnest::workbook
