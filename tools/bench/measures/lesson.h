#pragma once

#include "platform/display/stage.h"

namespace oralnest::bench {

/// Writes a lesson of `sentences` sentences as the practice screen reads it.
void writeBenchLesson(int sentences);

/// Builds the practice screen of the written lesson on the stage and draws it once; the real milliseconds
/// that took, or none when the screen did not hold every sentence.
std::optional<double> buildLessonOnce(display::Stage& stage, size_t sentences);

/// The app's database, built assets and data folder in this process's scratch folder, as the practice
/// screen needs them.
void prepareLessonFolders();

} // namespace oralnest::bench
