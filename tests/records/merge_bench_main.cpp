#include "records/merge.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

namespace oralnest {
namespace {

/// A device's unsynchronised day rows and the server's, over a year of practice: a quarter of the server's
/// rows pair with a local one, so every branch of the rule is taken.
struct Sides {
    Rows local, server;
};

Row dayRow(qint64 courseId, qint64 createTime, qint64 syncTime) {
    Row row;
    for (const char* column : {"curriculumId", "bookId", "unitId"})
        row.append(column, 1);
    row.append("courseId", courseId);
    row.append("courseName", QStringLiteral("Lesson %1").arg(courseId));
    row.append("listen", 3);
    row.append("createTime", createTime);
    row.append("syncTime", syncTime);
    return row;
}

Sides sides(qint64 rows) {
    const qint64 start = QDateTime({2026, 1, 1}, {10, 0}).toSecsSinceEpoch();
    Sides sides;
    for (qint64 i = 0; i < rows; ++i) {
        const qint64 day = start + (i % 365) * 86400;
        sides.local.push_back(dayRow(i, day, 0));
        const qint64 serverCourse = i % 4 == 0 ? i : rows + i;
        sides.server.push_back(dayRow(serverCourse, day + 60, day + 120 * (i % 3)));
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

} // namespace
} // namespace oralnest

BENCHMARK_MAIN();
