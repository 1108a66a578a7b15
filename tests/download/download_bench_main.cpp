// Unpacking a unit package against the unzip command, on the same package of the size that units have.
#include "measures/unit_package.h"
#include "support/environment.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace oralnest;

QDir folder() {
    return test::scratchDir().filePath("bench");
}

// The local static writes the package on the first call only. `main` makes that call before the
// benchmarks run, so building the package falls outside the timed loops.
const QString& package() {
    static const QString path = bench::writeUnitPackage(folder());
    return path;
}

void unpackWithOurs(benchmark::State& state) {
    // Making the fresh target folder happens inside the timed loop, here and in the unzip variant,
    // so both figures include its cost.
    for (auto _ : state)
        if (!bench::unpackWithOurs(package(), bench::freshUnpackTarget(folder())))
            state.SkipWithError("unpacking failed");
}

void unpackWithTheCommand(benchmark::State& state) {
    for (auto _ : state)
        if (!bench::unpackWithTheCommand(package(), bench::freshUnpackTarget(folder())))
            state.SkipWithError("unzip failed");
}

BENCHMARK(unpackWithOurs)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// Same unit and minimum time of one second as above, so the two results can be compared directly.
BENCHMARK(unpackWithTheCommand)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    package();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
