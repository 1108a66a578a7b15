#include "records/merge.h"

#include <QDateTime>

#include <vector>

namespace oralnest {
namespace {

const QString CREATE_TIME = QStringLiteral("createTime");
const QString SYNC_TIME = QStringLiteral("syncTime");
const QString UNSENT = QStringLiteral("unsent");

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

/// Reads the id, createTime and syncTime of rows; a missing one reads as 0. The rows of one list share
/// their column order, so each column is looked for first where the previous row had it.
class ColumnReader {
public:
    explicit ColumnReader(const LogTable& table) : names_{&table.idField, &CREATE_TIME, &SYNC_TIME} {}

    Entry read(const Row& row) {
        Entry entry{};
        qint64* fields[] = {&entry.key.id, &entry.createTime, &entry.syncTime};
        const auto& columns = row.columns();
        for (size_t f = 0; f < std::size(fields); ++f) {
            if (const QVariant* value = find(columns, f); value && !value->isNull())
                *fields[f] = wholeNumber(*value);
        }
        return entry;
    }

private:
    using Columns = std::vector<std::pair<QString, QVariant>>;

    const QVariant* find(const Columns& columns, size_t field) {
        const QString& name = *names_[field];
        size_t& at = hints_[field];
        if (at < columns.size() && columns[at].first == name)
            return &columns[at].second;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].first.size() == name.size() && columns[i].first == name) {
                at = i;
                return &columns[i].second;
            }
        }
        return nullptr;
    }

    std::array<const QString*, 3> names_;
    std::array<size_t, 3> hints_{};
};

/// The position of the first entry of each key, in an open-addressed table of small slots: the rule's time
/// goes mostly into looking keys up, and a compact table stays in the cache. Each slot keeps part of its
/// key's hash, so that a miss seldom reads an entry.
class FirstOfKey {
public:
    FirstOfKey(const std::vector<Entry>& entries, size_t capacityFor) : entries_(entries) {
        size_t capacity = 16;
        while (capacity < capacityFor + capacityFor / 2)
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

/// Local days of many times: every time zone's offset and every change of it falls on a quarter of an hour,
/// so all times of one quarter share their local day, and rows cluster in few quarters.
class LocalDays {
public:
    qint64 of(qint64 seconds) {
        const qint64 quarter = seconds >= 0 ? seconds / 900 : (seconds - 899) / 900;
        Known& known = known_[size_t((quint64(quarter) * 0x9E3779B97F4A7C15ULL) >> 54)];
        if (!known.valid || known.quarter != quarter)
            known = {quarter, localDay(seconds), true};
        return known.day;
    }

private:
    struct Known {
        qint64 quarter = 0;
        qint64 day = 0;
        bool valid = false;
    };
    std::array<Known, 1024> known_{};
};

/// Appends what the rule reads of each row.
void readAll(const LogTable& table, const Rows& rows, std::vector<Entry>& entries, LocalDays& days) {
    ColumnReader reader(table);
    for (const Row& row : rows) {
        Entry entry = reader.read(row);
        if (table.perDay)
            entry.key.day = days.of(entry.createTime);
        entries.push_back(entry);
    }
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
    if (const QVariant unsent = row.value(UNSENT); unsent.isValid())
        return wholeNumber(unsent) != 0;
    const qint64 syncTime = row.integer(SYNC_TIME);
    return syncTime == 0 || row.integer(CREATE_TIME) > syncTime;
}

qint64 localDay(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).date().toJulianDay();
}

TableMerge mergeTable(const LogTable& table, const Rows& unsynchronised, const Rows& server,
                      const Rows& synchronised) {
    TableMerge merge;
    LocalDays days;
    std::vector<Entry> remote;
    remote.reserve(server.size());
    readAll(table, server, remote, days);
    FirstOfKey firstRemote(remote, remote.size());
    for (size_t i = 0; i < remote.size(); ++i)
        firstRemote.add(i);

    // What the device holds, in the order of preference for pairing: its unsynchronised rows, its
    // synchronised ones, then the server rows inserted here, each the device's row of its key from then on.
    std::vector<Entry> device;
    device.reserve(unsynchronised.size() + synchronised.size() + server.size());
    readAll(table, unsynchronised, device, days);
    readAll(table, synchronised, device, days);
    FirstOfKey firstHeld(device, device.capacity());
    for (size_t i = 0; i < device.size(); ++i)
        firstHeld.add(i);
    // When the device's row of a key last changed. An unsynchronised row changed here, at its createTime. Any
    // other holds what the server had at its syncTime, which is on the server's clock as the server row's
    // is: the device's createTime of it may be hours off.
    const auto newestOf = [&](const Entry& held, size_t position) {
        return position < unsynchronised.size() ? held.createTime : held.syncTime;
    };

    for (size_t i = 0; i < unsynchronised.size(); ++i) {
        const Entry* pair = firstRemote.find(device[i].key);
        if (!pair)
            merge.uploadInserts.push_back(i);
        else if (device[i].createTime > pair->syncTime)
            merge.uploadUpdates.push_back(i);
    }
    for (size_t i = 0; i < remote.size(); ++i) {
        const Entry* held = firstHeld.find(remote[i].key);
        if (!held) {
            merge.localInserts.push_back(i);
            device.push_back(remote[i]);
            firstHeld.add(device.size() - 1);
        } else if (remote[i].syncTime > newestOf(*held, size_t(held - device.data()))) {
            merge.localUpdates.push_back(i);
        }
    }
    return merge;
}

} // namespace oralnest
