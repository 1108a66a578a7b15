#pragma once

#include "records/row.h"

#include <QString>

#include <array>

namespace oralnest {

/// One of the four practice log tables as the synchronisation sees it: the column by which a local row and
/// a server row are paired, and the names of its lists in the server's first reply and in the upload.
struct LogTable {
    QString table;
    QString idField;
    QString replyList;
    QString uploadList;
    /// Day rows: one row per lesson and local calendar day, so rows pair by lesson and day.
    bool perDay = false;
};

/// course_log, course_log_day, sentence_log and unit_log, in the order in which they are written.
const std::array<LogTable, 4>& logTables();

/// What the merge of one table decides, as positions in the lists it was given, each in list order.
struct TableMerge {
    std::vector<size_t> localInserts;  ///< server rows the device lacks
    std::vector<size_t> localUpdates;  ///< server rows newer than the device's
    std::vector<size_t> uploadInserts; ///< unsynchronised local rows the server lacks
    std::vector<size_t> uploadUpdates; ///< unsynchronised local rows newer than the server's

    /// What goes up for this table: its upload inserts, then its upload updates, rows whole.
    Rows upload(const Rows& unsynchronised) const;
};

/// The rows at the positions.
Rows pick(const Rows& rows, const std::vector<size_t>& positions);

/// A log row is unsynchronised when it is marked unsent; a row without the mark (written by an earlier
/// version) when its syncTime is 0 or its createTime is later than its syncTime (see log_data.h).
bool isUnsynchronised(const Row& row);

/// The device's local calendar day of a time in seconds since 1970, as a Julian day number.
qint64 localDay(qint64 seconds);

/// Pairs the device's rows of one table with the server's and decides which way each row goes.
///
/// `unsynchronised` are the device's rows not yet sent, `server` the rows the server sent since the last
/// synchronisation, `synchronised` the device's other rows (only their id, createTime and syncTime are
/// read). Rows pair by the table's id field, and day rows also by the local day of their createTime.
///
/// - An unsynchronised row pairs with the first server row of its key: without one it is an upload insert;
///   it is an upload update when its createTime is later than that server row's syncTime.
/// - A server row pairs with the first unsynchronised row of its key, or else with the first synchronised
///   one, or else with an earlier server row of its key that is inserted: without any it is a local insert;
///   it is a local update when its syncTime is later than that row's createTime, for an unsynchronised row,
///   or than that row's syncTime, for the others: they hold what the server had then, and the server's
///   clock alone orders the two. So a server row never doubles a row the device holds.
/// - Equal times move nothing.
///
/// Runs in time linear in the number of rows.
TableMerge mergeTable(const LogTable& table, const Rows& unsynchronised, const Rows& server,
                      const Rows& synchronised = {});

} // namespace oralnest
