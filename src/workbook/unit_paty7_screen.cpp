/*
 * Supplies the listening screen with its name and with listen-and-judge pages of the height asked
 * for.
 */
#include "workbook/unit_paty7_screen.h"

#include "workbook/unit_paty7_item.h"

namespace oralnest::workbook {

UnitPaty7Screen::UnitPaty7Screen() : ListenScreen(NAME, {}) {}

std::unique_ptr<ExercisePage> UnitPaty7Screen::makePage(double height) {
    return std::make_unique<UnitPaty7Item>(height);
}

} // namespace oralnest::workbook
