/*
 * Sets up a scratch installation, writes a lesson of a chosen length and times the practice screen
 * building and drawing it. The folders must be prepared first, then a lesson written, before a
 * build is timed. Builds can then be repeated, since each one removes its screen and clears the
 * practice state it shares with the next.
 */
#include "measures/lesson.h"

#include "platform/system/folders.h"
#include "practice_fixture.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "records/support/records_fixture.h"
#include "shell/ui_manager.h"
#include "support/environment.h"
#include "textbook/practice_screen.h"

#include <chrono>

namespace oralnest::bench {

void writeBenchLesson(int sentences) {
    std::vector<test::TestSentence> lesson;
    for (int i = 0; i < sentences; ++i)
        lesson.push_back({QString("Sentence %1: I like to eat apples and bananas.").arg(i + 1),
                          "I like to eat apples and bananas"});
    test::writeLesson(lesson);
}

std::optional<double> buildLessonOnce(display::Stage& stage, size_t sentences) {
    const auto start = std::chrono::steady_clock::now();
    UiManager::init(stage);
    auto* screen = stage.gpuLayer().make<PracticeScreen>();
    // Checked while the screen is still on the layer, because it is removed before the result is
    // returned.
    const bool whole = screen->cards().size() == sentences;
    stage.grab();
    // The clock stops before the clean-up, so only building and drawing count.
    const auto end = std::chrono::steady_clock::now();
    stage.gpuLayer().removeChild(screen);
    StateManager::cleanPracticeState();
    if (!whole)
        return std::nullopt;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void prepareLessonFolders() {
    const QDir scratch = test::scratchDir();
    Folders::setDataDir(scratch.filePath("data"));
    Folders::storage().mkpath(".");
    Folders::setApplicationDir(scratch.filePath("app"));
    // The folder must exist before the database file is created in it, and the file before
    // DataManager opens it.
    Folders::application().mkpath(".");
    test::buildDatabase(Folders::application().filePath(DataManager::DB));
    DataManager::init();
    test::useBuiltAssets();
}

} // namespace oralnest::bench
