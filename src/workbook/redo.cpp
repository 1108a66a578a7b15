/*
 * Decides from stored rows whether a unit is finished and resets it; isRedo returns the very rows
 * that redo needs to know which answers and scores to delete.
 */
#include "workbook/redo.h"

#include "records/data_manager.h"
#include "records/edition_data.h"

#include <set>

namespace oralnest::workbook {

int Redo::partCount(const std::vector<RedoInfo>& rows) {
    std::set<int> parts;
    for (const RedoInfo& row : rows)
        parts.insert(row.patyID);
    // Repeated parts collapse: rows with parts 3, 3 and 5 count as 2.
    return int(parts.size());
}

std::optional<std::vector<RedoInfo>> Redo::isRedo(int unitID) {
    std::vector<RedoInfo> rows = RedoData::getRedoPatyList(unitID);
    if (rows.empty())
        return std::nullopt;
    const std::optional<UnitPatyInfo> unit = UnitPatyData::getUnitPatyList(unitID);
    if (!unit || unit->patyNum != partCount(rows))
        return std::nullopt;
    return rows;
}

void Redo::redo(const std::vector<RedoInfo>& rows, int unitID) {
    DataManager::Transaction transaction;
    for (const RedoInfo& row : rows) {
        QuestionData::deleteQuestion(row.questionID);
        PatyData::deletePaty(row.patyChildID);
    }
    // Goes by unit, so it does not depend on which rows were passed.
    RedoData::deleteRedo(unitID);
    transaction.commit();
}

} // namespace oralnest::workbook
