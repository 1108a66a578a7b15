#pragma once

#include "records/edition_models.h"

#include <optional>
#include <vector>

namespace oralnest::workbook {

/// Whether a workbook unit is finished, and its reset. A unit is finished once the unit result has been
/// shown for each of its parts: its `redo` rows then name as many distinct parts as its `unitPaty` row
/// counts.
struct Redo {
    /// The unit's `redo` rows when it is finished; nothing when it has none, no `unitPaty` row, or rows for
    /// fewer parts.
    static std::optional<std::vector<RedoInfo>> isRedo(int unitID);
    /// Deletes the stored answer of every question and the score of every exercise that the rows name, then
    /// every `redo` row of the unit, as one transaction.
    static void redo(const std::vector<RedoInfo>& rows, int unitID);

    /// The distinct parts among the rows.
    static int partCount(const std::vector<RedoInfo>& rows);

    Redo() = delete;
};

} // namespace oralnest::workbook
