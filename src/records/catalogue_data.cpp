/*
 * Reads the catalogue tables through DataManager, one statement a method, with the ids bound as
 * values. List reads hand back the rows, and single reads reduce the result to an optional row
 * with firstRow.
 */
#include "records/catalogue_data.h"

#include "records/queries.h"

namespace oralnest {

Rows BookData::getBookList() {
    return DataManager::execute("SELECT * FROM book ORDER BY sequence ASC").rows;
}

std::optional<Row> BookData::getBook(int bookId) {
    return firstRow(DataManager::execute("SELECT * FROM book WHERE id = ?", {bookId}));
}

// Asks an older database file instead of the live one. A file that is there but cannot be read
// throws OldDatabaseError.
std::optional<Row> BookData::getBookOld(int bookId) {
    return firstRow(DataManager::executeOld("SELECT * FROM book WHERE id = ?", {bookId}));
}

Rows UnitData::getUnitList(int bookId) {
    // For a unit without a log row the columns taken from l are NULL, unitId included, while id
    // still names the unit.
    return DataManager::execute(
               "SELECT u.id AS id, u.bookId AS bookId, u.name AS name, u.page AS page, u.isEmbed AS isEmbed, "
               "l.unitId AS unitId, l.progress AS progress, l.score AS score, l.createTime AS createTime, "
               "u.level AS level, u.updateTime AS updateTime "
               "FROM unit u LEFT JOIN unit_log l ON l.unitId = u.id WHERE u.bookId = ? "
               "ORDER BY u.level DESC, u.id ASC",
               {bookId})
        .rows;
}

std::optional<Row> UnitData::getUnit(int unitId) {
    return firstRow(DataManager::execute("SELECT * FROM unit WHERE id = ?", {unitId}));
}

Rows UnitQXData::getUnitQXList(int bookId) {
    return DataManager::execute(
               "SELECT id, curriculumId, bookId, name, isEmbed FROM unitQX WHERE bookId = ? ORDER BY id ASC",
               {bookId})
        .rows;
}

} // namespace oralnest
