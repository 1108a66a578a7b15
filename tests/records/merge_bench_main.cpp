#include "database/shipped_database.h"
#include "platform/system/folders.h"
#include "records/data_manager.h"
#include "records/merge.h"
#include "records/merge_store.h"

#include <QDateTime>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace oralnest {
namespace {

/// A device's unsynchronised day rows and the server's, over a year of practice: a quarter of the server's
/// rows pair with a local one, so every branch of the rule is taken. As in the app, the server's rows share
/// their column names (the gateway's objects share one set of member names) and the device's rows each
/// hold their own (as the database hands them out).
struct Sides {
    Rows local, server;
};

const QStringList COLUMNS{"curriculumId", "bookId", "unitId",     "courseId",
                          "courseName",   "listen", "createTime", "syncTime"};

Row dayRow(qint64 courseId, qint64 createTime, qint64 syncTime, bool ownNames) {
    const QVariantList values{1, 1,          1,       courseId, QStringLiteral("Lesson %1").arg(courseId),
                              3, createTime, syncTime};
    Row row;
    for (qsizetype i = 0; i < COLUMNS.size(); ++i)
        row.append(ownNames ? QString::fromUtf8(COLUMNS[i].toUtf8()) : COLUMNS[i], values[i]);
    return row;
}

Sides sides(qint64 rows) {
    const qint64 start = QDateTime({2026, 1, 1}, {10, 0}).toSecsSinceEpoch();
    const auto dayOf = [start](qint64 i) { return start + (i % 365) * 86400; };
    // Each list made in one go, as the database and the gateway's decoder hand them over.
    Sides sides;
    sides.local.reserve(size_t(rows));
    sides.server.reserve(size_t(rows));
    for (qint64 i = 0; i < rows; ++i)
        sides.local.push_back(dayRow(i, dayOf(i), 0, true));
    for (qint64 i = 0; i < rows; ++i) {
        const qint64 course = i % 4 == 0 ? i : rows + i;
        sides.server.push_back(dayRow(course, dayOf(i) + 60, dayOf(i) + 120 * (i % 3), false));
    }
    return sides;
}

void mergeDays(benchmark::State& state) {
    const Sides input = sides(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeTable(logTables()[1], input.local, input.server));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(mergeDays)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void mergeLessons(benchmark::State& state) {
    const Sides input = sides(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeTable(logTables()[0], input.local, input.server));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(mergeLessons)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

/// The floor under the rule: reading every column name of every row once. Rows are many small blocks, and
/// ten times as many no longer fit in the cache, so this alone grows faster than the number of rows.
void readRows(benchmark::State& state) {
    const Sides input = sides(state.range(0));
    for (auto _ : state) {
        qint64 sum = 0;
        for (const Rows* rows : {&input.local, &input.server})
            for (const Row& row : *rows)
                for (const auto& [name, value] : row.columns())
                    sum += name.size() + name.at(0).unicode();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(readRows)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

/// The whole merge as a synchronisation runs it: the device's rows read from its database, merged with the
/// server's, and the local inserts and updates written in one transaction.
void mergeInDatabase(benchmark::State& state) {
    const qint64 count = state.range(0);
    const Sides input = sides(count);
    ServerChanges changes;
    changes.tables[1] = input.server;
    for (auto _ : state) {
        state.PauseTiming();
        {
            DataManager::Transaction transaction;
            DataManager::execute("DELETE FROM course_log_day");
            for (const Row& row : input.local)
                DataManager::execute(DataManager::getInsertSqlByTable(row, "course_log_day"));
            transaction.commit();
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(MergeStore::mergeIn(changes));
    }
    state.SetComplexityN(count);
}
BENCHMARK(mergeInDatabase)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(3);

} // namespace
} // namespace oralnest

// A database of the app's tables in a folder of its own, as on a first run.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QTemporaryDir scratch;
    oralnest::Folders::setApplicationDir(scratch.filePath("app"));
    oralnest::Folders::setDataDir(scratch.filePath("data"));
    QDir(scratch.path()).mkpath("app");
    oralnest::tools::buildShippedDatabase({.schema = QStringLiteral(ORALNEST_DATABASE_SOURCES "/schema.sql")},
                                          scratch.filePath("app/" + oralnest::DataManager::DB));
    oralnest::DataManager::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
