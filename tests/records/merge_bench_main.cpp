#include "database/shipped_database.h"
#include "measures/merge_sides.h"
#include "platform/system/folders.h"
#include "records/data_manager.h"
#include "records/merge.h"
#include "records/merge_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace oralnest {
namespace {

using Sides = bench::MergeSides;

Sides sides(qint64 rows) {
    return bench::mergeSides(rows);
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
