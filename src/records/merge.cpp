#include "records/merge.h"

#include <QDateTime>

#include <unordered_map>

namespace oralnest {
namespace {

const QString CREATE_TIME = QStringLiteral("createTime");
const QString SYNC_TIME = QStringLiteral("syncTime");

/// What pairs two rows: the id, and for day rows the local day (0 for the other tables).
struct Key {
    qint64 id;
    qint64 day;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& key) const {
        return std::hash<qint64>()(key.id) ^ (std::hash<qint64>()(key.day) * 0x9E3779B97F4A7C15ULL);
    }
};

Key keyOf(const LogTable& table, const Row& row) {
    return {row.integer(table.idField), table.perDay ? localDay(row.integer(CREATE_TIME)) : 0};
}

/// The position of the first row of each key.
using FirstOfKey = std::unordered_map<Key, size_t, KeyHash>;

FirstOfKey indexFirst(const LogTable& table, const Rows& rows) {
    FirstOfKey index;
    index.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        index.try_emplace(keyOf(table, rows[i]), i);
    return index;
}

const Row* findFirst(const FirstOfKey& index, const Rows& rows, const Key& key) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &rows[found->second];
}

} // namespace

const std::array<LogTable, 4>& logTables() {
    static const std::array<LogTable, 4> tables{{
        {"course_log", "courseId", "course_log", "courseLog", false},
        {"course_log_day", "courseId", "course_log_day", "courseLogDay", true},
        {"sentence_log", "sentenceId", "sentence_log", "sentenceLog", false},
        {"unit_log", "unitId", "unit_log", "unitLog", false},
    }};
    return tables;
}

Rows TableMerge::upload() const {
    Rows rows = uploadInserts;
    rows.insert(rows.end(), uploadUpdates.begin(), uploadUpdates.end());
    return rows;
}

bool isUnsynchronised(const Row& row) {
    const qint64 syncTime = row.integer(SYNC_TIME);
    return syncTime == 0 || row.integer(CREATE_TIME) > syncTime;
}

qint64 localDay(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).date().toJulianDay();
}

TableMerge mergeTable(const LogTable& table, const Rows& unsynchronised, const Rows& server,
                      const Rows& synchronised) {
    TableMerge merge;
    const FirstOfKey serverIndex = indexFirst(table, server);
    for (const Row& local : unsynchronised) {
        const Row* remote = findFirst(serverIndex, server, keyOf(table, local));
        if (!remote)
            merge.uploadInserts.push_back(local);
        else if (local.integer(CREATE_TIME) > remote->integer(SYNC_TIME))
            merge.uploadUpdates.push_back(local);
    }

    const FirstOfKey localIndex = indexFirst(table, unsynchronised);
    const FirstOfKey syncedIndex = indexFirst(table, synchronised);
    FirstOfKey insertedIndex; // a server row inserted here is the device's row of its key from then on
    for (size_t i = 0; i < server.size(); ++i) {
        const Row& remote = server[i];
        const Key key = keyOf(table, remote);
        const Row* local = findFirst(localIndex, unsynchronised, key);
        if (!local)
            local = findFirst(syncedIndex, synchronised, key);
        if (!local)
            local = findFirst(insertedIndex, server, key);
        if (!local) {
            merge.localInserts.push_back(remote);
            insertedIndex.emplace(key, i);
        } else if (remote.integer(SYNC_TIME) > local->integer(CREATE_TIME))
            merge.localUpdates.push_back(remote);
    }
    return merge;
}

} // namespace oralnest
