#pragma once

#include "records/merge.h"
#include "records/row.h"

#include <array>
#include <optional>

namespace oralnest {

/// The log rows of the four tables, in the order of `logTables()`.
using LogRows = std::array<Rows, 4>;

/// What the server's first reply of a synchronisation holds, as rows.
struct ServerChanges {
    LogRows tables;
    /// The pupil's counters (goldCount, goldWeek, likeCount, likeWeek), when the reply has them.
    std::optional<Row> student;
    /// The teacher's remarks on today's lessons: courseId, createTime, remark.
    Rows remarks;
};

/// The database side of a synchronisation: the merge of the server's rows into the log tables, and the
/// stamping of what went up. Each is one transaction: a failed statement leaves the tables as they were and
/// is thrown as an ActionError.
class MergeStore {
public:
    /// Merges each table's unsynchronised rows with the server's: writes the local inserts, then the local
    /// updates, table by table, and the pupil's counters. Gives, per table, the rows to upload, as the
    /// device held them when they were read, without the device's own mark.
    static LogRows mergeIn(const ServerChanges& changes);

    /// Stamps the uploaded rows with the server's synchronisation time and marks them sent, where the device
    /// still holds them as they went up (day rows only where they were created today): a row changed since
    /// its copy was read stays unsynchronised. Writes the time into the pupil row and `StateManager`, puts
    /// the remarks on today's day rows of their lessons and clears the pupil row's `isSync`.
    static void stamp(const LogRows& uploaded, qint64 syncTime, const Rows& remarks);

    /// The device's rows of the table that were synchronised already: id field, createTime, syncTime.
    static Rows synchronisedRows(const LogTable& table);
    /// The device's unsynchronised rows of the table, whole but for the device's own mark.
    static Rows unsynchronisedRows(const LogTable& table);

    MergeStore() = delete;
};

} // namespace oralnest
