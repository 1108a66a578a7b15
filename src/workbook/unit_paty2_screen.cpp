/*
 * Supplies the read-aloud screen with a new sentence-and-picture page of the requested height.
 */
#include "workbook/unit_paty2_screen.h"

#include "workbook/unit_paty2_item.h"

namespace oralnest::workbook {

std::unique_ptr<ExercisePage> UnitPaty2Screen::makePage(double height) {
    return std::make_unique<UnitPaty2Item>(height);
}

} // namespace oralnest::workbook
