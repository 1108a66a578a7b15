/*
 * Merges a pupil's uploaded log rows into four tables and reads back what has changed since an
 * earlier synchronisation. The table of kinds drives both directions: merge and changesSince walk
 * it and build their SQL from its names, while the values are bound. On the way in, a Merger for
 * each kind looks a row up by its key and inserts it, replaces the older one or leaves the stored
 * one alone. The syncTime it stamps is what rowsSince later compares with.
 */
#include "learning_records.h"

#include "base/clock.h"
#include "limits.h"

#include <QDateTime>

namespace oralnest::server {
namespace {

struct Column {
    const char* name;
    bool text = false;
};

/// One kind of log row: its table here, its list names on the wire, its key and its columns.
struct LogKind {
    const char* table;
    const char* uploadList;
    const char* key;
    bool perDay;
    std::vector<Column> columns;
};

// The order counts: LearningRecords::merge gathers the uploaded lists in it and pairs them with
// the kinds again by index. Being static, the entries outlive the reference that a Merger holds.
const std::vector<LogKind>& kinds() {
    static const std::vector<LogKind> all = {
        {"course_log",
         "courseLog",
         "courseId",
         false,
         {{"curriculumId"},
          {"bookId"},
          {"unitId"},
          {"courseId"},
          {"progress"},
          {"listen"},
          {"record"},
          {"score"},
          {"bestScore"},
          {"createTime"}}},
        {"course_log_day",
         "courseLogDay",
         "courseId",
         true,
         {{"curriculumId"},
          {"bookId"},
          {"unitId"},
          {"courseId"},
          {"courseName", true},
          {"coursePage", true},
          {"listen"},
          {"record"},
          {"score"},
          {"remark"},
          {"createTime"}}},
        {"sentence_log",
         "sentenceLog",
         "sentenceId",
         false,
         {{"courseId"}, {"sentenceId"}, {"listen"}, {"record"}, {"score"}, {"createTime"}}},
        {"unit_log",
         "unitLog",
         "unitId",
         false,
         {{"curriculumId"}, {"bookId"}, {"unitId"}, {"progress"}, {"score"}, {"createTime"}}},
    };
    return all;
}

/// The device's calendar day of a time, which on this loopback server is also the server's.
QString localDay(qint64 seconds) {
    // Times 10 s before and 10 s after local midnight give two days, and so two day rows of one
    // lesson. A row without createTime is taken as second 0 and gets the day of that.
    return QDateTime::fromSecsSinceEpoch(seconds).date().toString(Qt::ISODate);
}

QVariant valueOf(const Fields& row, const Column& column) {
    if (!column.text) {
        // The app's own rule: a count or time that a row leaves empty is 0.
        const QVariant value = row.map().value(column.name);
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return 0;
        return row.integerOr(column.name, 0);
    }
    // A missing text counts as an empty one and is no error.
    if (!row.has(column.name))
        return QString();
    if (const auto number = wholeNumber(row.map().value(column.name)))
        return QString::number(*number); // a page number may come as a number
    return row.text(column.name);
}

/// The key condition of a row: the pupil, the row's id, and for day rows its day.
QString keyCondition(const LogKind& kind) {
    // The placeholders stand in the order in which Merger::merge fills its key: pupil, row id,
    // then the day.
    return QStringLiteral(" WHERE memberId = ? AND %1 = ?%2")
        .arg(kind.key, kind.perDay ? " AND day = ?" : "");
}

class Merger {
public:
    Merger(Database& database, const LogKind& kind, qint64 member, qint64 syncTime)
        : database_(database), kind_(kind), member_(member), syncTime_(syncTime) {}

    void merge(const Fields& row) {
        QVariantList key = {member_, row.integer(kind_.key)};
        const qint64 createTime = row.integerOr("createTime", 0);
        if (kind_.perDay)
            key.append(localDay(createTime));
        const auto stored =
            database_.first(QStringLiteral("SELECT * FROM %1").arg(kind_.table) + keyCondition(kind_), key);
        // Against a stored createTime of 100, an upload with 100 or less changes nothing, not even
        // syncTime, and one with 101 replaces the row. Sending the same rows again therefore has
        // no effect.
        if (!stored)
            insert(row, key);
        else if (createTime > stored->value("createTime").toLongLong())
            update(row, key, stored->value("remark").toLongLong());
    }

private:
    void insert(const Fields& row, const QVariantList& key) {
        QStringList names = {"memberId", "syncTime"};
        QVariantList values = {member_, syncTime_};
        // The day was appended to the key last, so key.last() is the day here.
        if (kind_.perDay) {
            names.append("day");
            values.append(key.last());
        }
        for (const Column& column : kind_.columns) {
            names.append(column.name);
            values.append(valueOf(row, column));
        }
        // One mark for each name: a sentence row has 2 + 6 = 8. Names and values must grow in
        // step, since the marks are bound by position.
        const QString marks = QStringList(names.size(), "?").join(", ");
        database_.run(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(kind_.table, names.join(", "), marks),
            values);
    }

    void update(const Fields& row, const QVariantList& key, qint64 storedRemark) {
        QStringList sets = {"syncTime = ?"};
        QVariantList values = {syncTime_};
        for (const Column& column : kind_.columns) {
            // With a remark of 3 stored, an upload of 0 keeps 3 and one of 5 gives 5; a smaller
            // remark never replaces a greater one.
            QVariant value = valueOf(row, column);
            // The teacher's remark stays when the newer upload does not carry it.
            if (QLatin1String(column.name) == QLatin1String("remark"))
                value = std::max(value.toLongLong(), storedRemark);
            sets.append(QStringLiteral("%1 = ?").arg(column.name));
            values.append(value);
        }
        // The key's values go last because the WHERE follows the SET list.
        values.append(key);
        database_.run(QStringLiteral("UPDATE %1 SET %2").arg(kind_.table, sets.join(", ")) +
                          keyCondition(kind_),
                      values);
    }

    Database& database_;
    const LogKind& kind_;
    qint64 member_;
    qint64 syncTime_;
};

// The comparison with `since` is strict: a device that passes the syncTime it was given last is
// not sent the rows with that very stamp again.
QVariantList rowsSince(Database& database, const LogKind& kind, qint64 member, qint64 since) {
    QVariantList rows;
    const auto found = database.query(
        QStringLiteral("SELECT * FROM %1 WHERE memberId = ? AND syncTime > ? ORDER BY createTime, %2")
            .arg(kind.table, kind.key),
        {member, since});
    for (Row row : found) {
        row.remove("memberId");
        row.remove("day");
        if (kind.perDay)
            row.insert("studentId", member);
        rows.append(row);
    }
    return rows;
}

} // namespace

QVariantMap LearningRecords::changesSince(const Account& pupil, qint64 since) {
    QVariantMap results;
    for (const LogKind& kind : kinds())
        results.insert(kind.table, rowsSince(database_, kind, pupil.id, since));
    results.insert("student", QVariantMap{{"goldCount", pupil.goldCount},
                                          {"goldWeek", pupil.goldWeek},
                                          {"likeCount", pupil.likeCount},
                                          {"likeWeek", pupil.likeWeek}});
    // Remarks do not depend on `since`: today's are sent with every call, even when their rows
    // have not changed.
    QVariantList remarks;
    for (const Row& row : database_.query(
             "SELECT courseId, createTime, remark FROM course_log_day WHERE memberId = ? AND day = ? "
             "AND remark > 0 ORDER BY createTime",
             {pupil.id, localDay(getTimestamp())}))
        remarks.append(row);
    results.insert("remarks", remarks);
    return results;
}

qint64 LearningRecords::merge(const Account& pupil, const Fields& upload) {
    std::vector<QVariantList> lists;
    qsizetype rows = 0;
    // All lists are counted before the transaction opens, so a refusal here leaves the tables
    // untouched. Exactly MOST_ROWS rows still pass.
    for (const LogKind& kind : kinds()) {
        lists.push_back(upload.listOr(kind.uploadList));
        rows += lists.back().size();
    }
    if (rows > limits::MOST_ROWS)
        throw BadRequest(QStringLiteral("一次上传的记录太多：最多%1条").arg(limits::MOST_ROWS));
    // With a last synchronisation at 1000, a clock that reads 1000 or has been set back to 990
    // gives 1001, so the stamps of one pupil keep rising.
    const qint64 syncTime = std::max(getTimestamp(), pupil.syncTime + 1);
    // The rows and the account's new syncTime belong in one transaction: if only the rows were
    // kept, the next upload could be given the same stamp.
    database_.transaction([&] {
        for (size_t k = 0; k < kinds().size(); ++k) {
            Merger merger(database_, kinds()[k], pupil.id, syncTime);
            for (const QVariant& row : lists[k])
                merger.merge(Fields(row));
        }
        accounts_.setSyncTime(pupil.id, syncTime);
    });
    return syncTime;
}

} // namespace oralnest::server
