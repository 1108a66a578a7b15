/*
 * Reloads a unit card's row from the catalogue; without a row the card keeps its old one.
 */
#include "textbook/unit_controller.h"

#include "records/catalogue_data.h"
#include "textbook/unit_item.h"

namespace oralnest {

void UnitController::updateItemData(UnitItem& item) {
    if (auto row = UnitData::getUnit(item.unitId()))
        item.setData(*row);
}

} // namespace oralnest
