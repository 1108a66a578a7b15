#pragma once

#include "records/data_manager.h"

#include <optional>

// Small helpers that the data-access classes share.
namespace oralnest {

/// The first row a statement gave, or nothing.
inline std::optional<Row> firstRow(const sqlite::Result& result) {
    if (result.rows.empty())
        return std::nullopt;
    return result.rows.front();
}
inline std::optional<Row> firstRow(const std::optional<sqlite::Result>& result) {
    return result ? firstRow(*result) : std::nullopt;
}

/// The first row as a row model, or nothing.
template <RecordModel Model>
std::optional<Model> firstModel(const sqlite::Result& result) {
    if (result.rows.empty())
        return std::nullopt;
    return rowToModel<Model>(result.rows.front());
}

/// Every row as a row model.
template <RecordModel Model>
std::vector<Model> allModels(const sqlite::Result& result) {
    std::vector<Model> models;
    for (const Row& row : result.rows)
        models.push_back(rowToModel<Model>(row));
    return models;
}

/// Runs an update built by DataManager::getUpdateSql under a condition ("" for every row) and gives the
/// number of rows changed; nothing is run when the update sets no field.
inline qint64 updateWhere(SqlStatement update, const QString& condition, const QVariantList& values) {
    if (update.text.isEmpty())
        return 0;
    if (!condition.isEmpty())
        update.text += " WHERE " + condition;
    update.values += values;
    return DataManager::execute(update).changes;
}

/// Today's window in the device's local calendar: its first and last second since 1970.
struct DayWindow {
    qint64 start;
    qint64 end;
};
DayWindow today();

} // namespace oralnest
