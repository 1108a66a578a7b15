#include "records/merge_store.h"

#include "records/data_manager.h"
#include "records/log_data.h"
#include "records/queries.h"
#include "records/schema.h"
#include "records/student_data.h"

#include <QDateTime>

#include <functional>

namespace oralnest {
namespace {

/// How one log table is read and written.
struct TableAccess {
    std::function<Rows()> unsynchronised;
    std::function<void(const Row&)> insert;
    /// Writes a server row over the device's rows of its key.
    std::function<void(const Row&)> update;
};

/// The first and last second of the local calendar day of a time.
DayWindow dayOf(qint64 seconds) {
    const QDate date = QDateTime::fromSecsSinceEpoch(seconds).date();
    return {QDateTime(date, QTime(0, 0, 0)).toSecsSinceEpoch(),
            QDateTime(date, QTime(23, 59, 59)).toSecsSinceEpoch()};
}

/// A day row goes over the device's rows of the same lesson and the same local day.
void updateDayRow(const Row& row) {
    const auto log = DataManager::objectToModel<CourseLogDay>(row);
    const DayWindow day = dayOf(log.createTime);
    updateWhere(DataManager::getUpdateSql(log), "courseId = ? AND createTime >= ? AND createTime <= ?",
                {log.courseId, day.start, day.end});
}

const std::array<TableAccess, 4>& access() {
    static const std::array<TableAccess, 4> tables{{
        {CourseLogData::getCourseLogListSync,
         [](const Row& row) { CourseLogData::addCourseLog(DataManager::objectToModel<CourseLog>(row)); },
         [](const Row& row) { CourseLogData::updateCourseLog(DataManager::objectToModel<CourseLog>(row)); }},
        {CourseLogDayData::getCourseLogDayListSync,
         [](const Row& row) {
             CourseLogDayData::addCourseLogDay(DataManager::objectToModel<CourseLogDay>(row));
         },
         updateDayRow},
        {SentenceLogData::getSentenceLogListSync,
         [](const Row& row) {
             SentenceLogData::addSentenceLog(DataManager::objectToModel<SentenceLog>(row));
         },
         [](const Row& row) {
             SentenceLogData::updateSentenceLog(DataManager::objectToModel<SentenceLog>(row));
         }},
        {UnitLogData::getUnitLogListSync,
         [](const Row& row) { UnitLogData::addUnitLog(DataManager::objectToModel<UnitLog>(row)); },
         [](const Row& row) { UnitLogData::updateUnitLog(DataManager::objectToModel<UnitLog>(row)); }},
    }};
    return tables;
}

const QString UNSENT = QStringLiteral("unsent");

/// A row as it goes up: every column but the device's own mark.
Row asSent(const Row& row) {
    Row sent;
    for (const auto& [column, value] : row.columns()) {
        if (column != UNSENT)
            sent.append(column, value);
    }
    return sent;
}

/// Stamps the device's rows that still hold what went up: rows of the copy's key whose every column holds
/// the copy's value. A row that the device changed after its copy was read (in the pause before the upload,
/// say) is not what the server got: it stays unsynchronised and goes up at the next synchronisation. Day rows
/// are stamped only when created today.
void stampSent(const LogTable& table, const Row& sent, qint64 syncTime) {
    if (!sent.value(table.idField).isValid())
        return;
    const TableSchema* schema = findTable(table.table);
    QStringList conditions;
    QVariantList values{syncTime};
    // The names come from our own schema, never from the row.
    for (const QString& column : schema->columns) {
        if (column == UNSENT || !sent.has(column))
            continue;
        conditions << sqlite::quoted(column) + " IS ?";
        values << sent.value(column);
    }
    if (table.perDay) {
        const DayWindow day = today();
        conditions << "createTime >= ? AND createTime <= ?";
        values << day.start << day.end;
    }
    DataManager::execute(QString("UPDATE %1 SET syncTime = ?, unsent = 0 WHERE %2")
                             .arg(sqlite::quoted(table.table), conditions.join(" AND ")),
                         values);
}

/// An update of the pupil row that writes only what the caller set: `updateStudent` also writes the class
/// number, so the row's own one is carried along instead of the record's default.
Student pupilUpdate() {
    Student student;
    student.id = StateManager::studentId;
    if (const auto row = StudentData::getStudent(); row && row->value("classNo").isValid())
        student.classNo = row->text("classNo");
    return student;
}

void writeCounters(const Row& counters) {
    Student student = pupilUpdate();
    student.goldCount = int(counters.integer("goldCount"));
    student.goldWeek = int(counters.integer("goldWeek"));
    student.likeCount = int(counters.integer("likeCount"));
    student.likeWeek = int(counters.integer("likeWeek"));
    StudentData::updateStudent(student);
}

} // namespace

Rows MergeStore::unsynchronisedRows(const LogTable& table) {
    for (size_t i = 0; i < logTables().size(); ++i) {
        if (logTables()[i].table == table.table) {
            Rows rows;
            for (const Row& row : access()[i].unsynchronised())
                rows.push_back(asSent(row));
            return rows;
        }
    }
    return {};
}

Rows MergeStore::synchronisedRows(const LogTable& table) {
    // The names come from our own table list, never from the wire.
    return DataManager::execute(QStringLiteral("SELECT %1, createTime, syncTime FROM %2 WHERE NOT %3")
                                    .arg(table.idField, table.table, unsynchronisedCondition()))
        .rows;
}

LogRows MergeStore::mergeIn(const ServerChanges& changes) {
    LogRows upload;
    DataManager::Transaction transaction;
    for (size_t i = 0; i < logTables().size(); ++i) {
        const LogTable& table = logTables()[i];
        const TableAccess& tableAccess = access()[i];
        const Rows local = unsynchronisedRows(table);
        const Rows& server = changes.tables[i];
        const TableMerge merge = mergeTable(table, local, server, synchronisedRows(table));
        for (size_t position : merge.localInserts)
            tableAccess.insert(server[position]);
        for (size_t position : merge.localUpdates)
            tableAccess.update(server[position]);
        upload[i] = merge.upload(local);
    }
    if (changes.student)
        writeCounters(*changes.student);
    transaction.commit();
    return upload;
}

void MergeStore::stamp(const LogRows& uploaded, qint64 syncTime, const Rows& remarks) {
    DataManager::Transaction transaction;
    for (size_t i = 0; i < logTables().size(); ++i) {
        for (const Row& row : uploaded[i])
            stampSent(logTables()[i], row, syncTime);
    }
    Student student = pupilUpdate();
    student.syncTime = syncTime;
    StudentData::updateStudent(student);
    for (const Row& remark : remarks) {
        CourseLogDay log;
        log.courseId = int(remark.integer("courseId"));
        log.remark = int(remark.integer("remark"));
        CourseLogDayData::updateCourseLogDayRemark(log);
    }
    StudentData::isSyncUpdateStudent(0);
    transaction.commit();
    StateManager::syncTime = syncTime;
}

} // namespace oralnest
