/*
 * Runs parameterised SELECTs on the area table and turns the rows into `SchoolVO` records. read()
 * does the query and the column mapping for the public methods, which differ only in the WHERE
 * clause they hand it.
 */
#include "school/area_data.h"

#include "records/data_manager.h"

namespace oralnest::school {
namespace {

// The space at the end is needed: the WHERE clause is appended directly.
const QString COLUMNS =
    QStringLiteral("SELECT id, name, code, parentId, status, level, displayorder FROM area ");

// `where` becomes part of the SQL text, so it must be a fixed clause with one `?` for each entry
// of `values`; variable input belongs in `values`.
std::vector<SchoolVO> read(const QString& where, const QVariantList& values) {
    std::vector<SchoolVO> areas;
    for (const Row& row : DataManager::execute(COLUMNS + where, values).rows)
        areas.push_back({.id = int(row.integer("id")),
                         .name = row.text("name"),
                         .code = row.text("code"),
                         .parentId = int(row.integer("parentId")),
                         .status = row.integer("status") == 1,
                         .level = int(row.integer("level")),
                         .displayorder = int(row.integer("displayorder"))});
    return areas;
}

} // namespace

std::vector<SchoolVO> AreaData::getAreaList(int parentId) {
    return read(QStringLiteral("WHERE parentId = ?"), {parentId});
}

std::vector<SchoolVO> AreaData::getAreaCityList(int parentId) {
    return read(QStringLiteral("WHERE parentId = ? AND status = 1"), {parentId});
}

std::vector<SchoolVO> AreaData::getAreaSchoolList(int parentId) {
    return getAreaList(parentId);
}

std::optional<SchoolVO> AreaData::getArea(int id) {
    std::vector<SchoolVO> found = read(QStringLiteral("WHERE id = ?"), {id});
    if (found.empty())
        return std::nullopt;
    return found.front();
}

} // namespace oralnest::school
