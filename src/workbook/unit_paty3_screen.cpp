/*
 * Supplies the read-aloud screen with a new question-and-reference-answers page of the requested
 * height.
 */
#include "workbook/unit_paty3_screen.h"

#include "workbook/unit_paty3_item.h"

namespace oralnest::workbook {

std::unique_ptr<ExercisePage> UnitPaty3Screen::makePage(double height) {
    return std::make_unique<UnitPaty3Item>(height);
}

} // namespace oralnest::workbook
