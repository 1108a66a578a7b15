/*
 * Counts complete passes through a lesson, where the least practised sentence sets the number.
 */
#include "textbook/practice_passes.h"

#include <algorithm>
#include <numeric>

namespace oralnest {

// A fitting saved list is returned itself, not copied, so changes reach its other holders. A null
// list or another length starts from zeros.
PracticeCounts PracticePasses::restore(const PracticeCounts& saved, size_t sentences) {
    if (saved && saved->size() == sentences)
        return saved;
    return std::make_shared<std::vector<int>>(sentences, 0);
}

int PracticePasses::passes(const std::vector<int>& counts) {
    return counts.empty() ? 0 : std::max(0, *std::min_element(counts.begin(), counts.end()));
}

// Counts {3, 1, 2} hold one pass and become {2, 0, 1}; the surplus stays for the next.
void PracticePasses::takeLogged(std::vector<int>& counts) {
    const int logged = passes(counts);
    for (int& count : counts)
        count -= logged;
}

bool PracticePasses::finished(const std::vector<int>& records) {
    return !records.empty() && std::ranges::none_of(records, [](int count) { return count == 0; });
}

int PracticePasses::average(const std::vector<int>& scores) {
    if (scores.empty())
        return 0;
    // The division drops the fraction: 80, 85 and 91 give 85.
    return int(std::accumulate(scores.begin(), scores.end(), qint64(0)) / qint64(scores.size()));
}

} // namespace oralnest
