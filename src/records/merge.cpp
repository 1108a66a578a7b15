#include "records/merge.h"

#include <QDateTime>

#include <vector>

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

quint64 hashOf(const Key& key) {
    const quint64 mixed = quint64(key.id) * 0x9E3779B97F4A7C15ULL ^ quint64(key.day) * 0xC2B2AE3D27D4EB4FULL;
    return mixed ^ (mixed >> 29);
}

/// What the rule reads of a row.
struct Entry {
    Key key;
    qint64 createTime;
    qint64 syncTime;
};

/// A whole number as the rows hold it: an integer, a real (its whole part) or a text; 0 for anything else.
qint64 wholeNumber(const QVariant& value) {
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (ok)
        return number;
    const double real = value.toDouble(&ok);
    return ok ? qint64(real) : 0;
}

/// The id, createTime and syncTime of a row, in one pass over its columns; a missing one reads as 0. Names
/// are told apart by their length first, which is all that most columns need.
Entry read(const LogTable& table, const Row& row) {
    Entry entry{};
    const qsizetype idSize = table.idField.size();
    for (const auto& [name, value] : row.columns()) {
        const qsizetype size = name.size();
        qint64* field = nullptr;
        if (size == idSize && name == table.idField)
            field = &entry.key.id;
        else if (size == CREATE_TIME.size() && name == CREATE_TIME)
            field = &entry.createTime;
        else if (size == SYNC_TIME.size() && name == SYNC_TIME)
            field = &entry.syncTime;
        if (field && !value.isNull())
            *field = wholeNumber(value);
    }
    return entry;
}

/// The position of the first entry of each key, in an open-addressed table of small slots: the rule's time
/// goes mostly into looking keys up, and a compact table stays in the cache. Each slot keeps part of its
/// key's hash, so that a miss seldom reads an entry.
class FirstOfKey {
public:
    FirstOfKey(const std::vector<Entry>& entries, size_t capacityFor) : entries_(entries) {
        size_t capacity = 16;
        while (capacity < capacityFor * 2)
            capacity *= 2;
        slots_.assign(capacity, Slot{});
    }

    /// Keeps the position unless the key has one already.
    void add(size_t position) {
        const Key& key = entries_[position].key;
        const size_t hash = hashOf(key);
        Slot& slot = slots_[slotOf(key, hash)];
        if (slot.position == 0)
            slot = {quint32(position + 1), quint32(hash >> 32)};
    }

    const Entry* find(const Key& key) const {
        const Slot& slot = slots_[slotOf(key, hashOf(key))];
        return slot.position == 0 ? nullptr : &entries_[slot.position - 1];
    }

private:
    struct Slot {
        quint32 position = 0; ///< the entry's position + 1; 0 when free
        quint32 check = 0;    ///< the high half of the key's hash
    };

    /// The key's slot, or the free slot where it would go.
    size_t slotOf(const Key& key, size_t hash) const {
        const size_t mask = slots_.size() - 1;
        const auto check = quint32(hash >> 32);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == 0 || (slot.check == check && entries_[slot.position - 1].key == key))
                return i;
        }
    }

    const std::vector<Entry>& entries_;
    std::vector<Slot> slots_;
};

/// The rows of one list, each read once, and the first row of each key.
class Keyed {
public:
    Keyed(const LogTable& table, const Rows& rows) : first_(entries_, rows.size()) {
        entries_.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            Entry entry = read(table, rows[i]);
            if (table.perDay)
                entry.key.day = localDay(entry.createTime);
            entries_.push_back(entry);
            first_.add(i);
        }
    }
    Keyed(const Keyed&) = delete;
    Keyed& operator=(const Keyed&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry& operator[](size_t position) const { return entries_[position]; }
    size_t size() const { return entries_.size(); }
    /// The first row of the key, if any.
    const Entry* find(const Key& key) const { return first_.find(key); }

private:
    std::vector<Entry> entries_;
    FirstOfKey first_;
};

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

Rows pick(const Rows& rows, const std::vector<size_t>& positions) {
    Rows picked;
    picked.reserve(positions.size());
    for (size_t position : positions)
        picked.push_back(rows[position]);
    return picked;
}

Rows TableMerge::upload(const Rows& unsynchronised) const {
    Rows rows = pick(unsynchronised, uploadInserts);
    for (size_t position : uploadUpdates)
        rows.push_back(unsynchronised[position]);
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
    const Keyed remote(table, server);
    const Keyed local(table, unsynchronised);
    const Keyed synced(table, synchronised);
    for (size_t i = 0; i < local.size(); ++i) {
        const Entry* pair = remote.find(local[i].key);
        if (!pair)
            merge.uploadInserts.push_back(i);
        else if (local[i].createTime > pair->syncTime)
            merge.uploadUpdates.push_back(i);
    }

    // A server row inserted here is the device's row of its key from then on.
    FirstOfKey inserted(remote.entries(), remote.size());
    for (size_t i = 0; i < remote.size(); ++i) {
        const Key& key = remote[i].key;
        const Entry* held = local.find(key);
        if (!held)
            held = synced.find(key);
        if (!held)
            held = inserted.find(key);
        if (!held) {
            merge.localInserts.push_back(i);
            inserted.add(i);
        } else if (remote[i].syncTime > held->createTime) {
            merge.localUpdates.push_back(i);
        }
    }
    return merge;
}

} // namespace oralnest
