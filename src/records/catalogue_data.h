#pragma once

#include "records/row.h"

#include <optional>

// The catalogue tables, shipped with the app and replaced at every start after the first. A list read gives
// an empty list when nothing matches.
namespace oralnest {

/// The textbooks.
class BookData {
public:
    /// Every book, by sequence.
    static Rows getBookList();
    static std::optional<Row> getBook(int bookId);
    static std::optional<Row> getBookOld(int bookId);
};

/// The textbook units.
class UnitData {
public:
    /// The book's units, each joined with its unit_log rows (once per log row, once without one): id,
    /// bookId, name, page, isEmbed, unitId, progress, score, createTime, level, updateTime; by level
    /// descending, then id.
    static Rows getUnitList(int bookId);
    static std::optional<Row> getUnit(int unitId);
};

/// The workbook units.
class UnitQXData {
public:
    /// The book's workbook units (id, curriculumId, bookId, name, isEmbed), by id.
    static Rows getUnitQXList(int bookId);
};

} // namespace oralnest
