// How long the practice screen takes to build a lesson and draw it, against how long a plain Qt Quick window
// takes to start (a process that shows it and draws its first frame), on the same machine in the same run.
// Compare the rows as ratios: lesson/40 against emptyWindow, lesson/400 against lesson/40.
#include "base/clock.h"
#include "platform/display/stage.h"
#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "practice_fixture.h"
#include "records/data_manager.h"
#include "records/support/records_fixture.h"
#include "shell/ui_manager.h"
#include "support/environment.h"
#include "textbook/practice_screen.h"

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
    std::vector<test::TestSentence> sentences;
    for (int i = 0; i < state.range(0); ++i)
        sentences.push_back({QString("Sentence %1: I like to eat apples and bananas.").arg(i + 1),
                             "I like to eat apples and bananas"});
    test::writeLesson(sentences);
    for (auto _ : state) {
        display::Stage stage({.size = {640, 920}});
        UiManager::init(stage);
        auto* screen = stage.gpuLayer().make<PracticeScreen>();
        if (screen->cards().size() != sentences.size())
            state.SkipWithError("the lesson was not built");
        benchmark::DoNotOptimize(stage.grab());
        StateManager::cleanPracticeState();
    }
}

BENCHMARK(emptyWindow)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(lesson)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    if (argc > 1 && qstrcmp(argv[1], EMPTY_WINDOW) == 0)
        return showEmptyWindow(argc, argv);
    const QDir scratch = test::scratchDir();
    qputenv("XDG_RUNTIME_DIR", scratch.path().toUtf8());
    display::Stage::prepareApplication();
    QGuiApplication application(argc, argv);
    program = QCoreApplication::applicationFilePath();
    Clock::useVirtualTime(QDateTime({2026, 3, 2}, {10, 0}));
    Folders::setDataDir(scratch.filePath("data"));
    Folders::storage().mkpath(".");
    Folders::setApplicationDir(scratch.filePath("app"));
    Folders::application().mkpath(".");
    test::buildDatabase(Folders::application().filePath(DataManager::DB));
    DataManager::init();
    test::useBuiltAssets();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
