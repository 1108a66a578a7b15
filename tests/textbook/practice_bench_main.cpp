// How long the practice screen takes to build a lesson and draw it, against how long a plain Qt Quick window
// takes to start (a process that shows it and draws its first frame), on the same machine in the same run.
// Compare the rows as ratios: lesson/40 against emptyWindow, lesson/400 against lesson/40.
#include "base/clock.h"
#include "measures/lesson.h"
#include "platform/display/stage.h"
#include "support/environment.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

namespace {

using namespace oralnest;

const char* const EMPTY_WINDOW = "--empty-window";
QString program;

/// Starting a plain Qt Quick window: a process that shows one, draws its first frame and ends.
void emptyWindow(benchmark::State& state) {
    for (auto _ : state)
        if (QProcess::execute(program, {EMPTY_WINDOW}) != 0)
            state.SkipWithError("the empty window did not start");
}

int showEmptyWindow(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.resize(640, 920);
    window.show();
    return window.grabWindow().isNull() ? 1 : 0;
}

/// The practice screen of a lesson with `state.range(0)` sentences, built on a stage and drawn once.
void lesson(benchmark::State& state) {
    const int sentences = int(state.range(0));
    bench::writeBenchLesson(sentences);
    display::Stage stage({.size = {640, 920}});
    for (auto _ : state)
        if (!bench::buildLessonOnce(stage, size_t(sentences)))
            state.SkipWithError("the lesson was not built");
}

BENCHMARK(emptyWindow)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(lesson)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    if (argc > 1 && qstrcmp(argv[1], EMPTY_WINDOW) == 0)
        return showEmptyWindow(argc, argv);
    qputenv("XDG_RUNTIME_DIR", test::scratchDir().path().toUtf8());
    display::Stage::prepareApplication();
    QGuiApplication application(argc, argv);
    program = QCoreApplication::applicationFilePath();
    Clock::useVirtualTime(QDateTime({2026, 3, 2}, {10, 0}));
    bench::prepareLessonFolders();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
