/*
 * Builds a UnitPaty1Item for each page that the read-aloud screen requests.
 */
#include "workbook/unit_paty1_screen.h"

#include "workbook/unit_paty1_item.h"

namespace oralnest::workbook {

std::unique_ptr<ExercisePage> UnitPaty1Screen::makePage(double height) {
    return std::make_unique<UnitPaty1Item>(height);
}

} // namespace oralnest::workbook
