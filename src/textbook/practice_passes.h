#pragma once

#include "records/state_manager.h"

#include <vector>

namespace oralnest {

/// The rules by which the practice screen keeps a lesson's per-sentence counts between visits, apart from
/// the view.
struct PracticePasses {
    /// The saved list when it has one entry per sentence, else a new list of zeros: a list saved for a lesson
    /// of another length belongs to no sentence of this one.
    static PracticeCounts restore(const PracticeCounts& saved, size_t sentences);

    /// Full passes in the lists: the smallest count, 0 for an empty list.
    static int passes(const std::vector<int>& counts);

    /// Takes the passes just written to the logs out of the counts, so that the next write counts only what
    /// came after; what is left is the unfinished pass, which carries over.
    static void takeLogged(std::vector<int>& counts);

    /// Every sentence has been recorded at least once (never for a lesson without sentences).
    static bool finished(const std::vector<int>& records);

    /// The whole part of the mean of the last scores over all sentences.
    static int average(const std::vector<int>& scores);
};

} // namespace oralnest
