/*
 * Puts a lesson's three count lists into shared state and later empties them for every holder,
 * skipping lists that are null.
 */
#include "records/state_manager.h"

namespace oralnest {

void StateManager::savePracticeState(PracticeCounts listens, PracticeCounts records, PracticeCounts scores) {
    StateManager::listens = std::move(listens);
    StateManager::records = std::move(records);
    StateManager::scores = std::move(scores);
}

void StateManager::cleanPracticeState() {
    for (PracticeCounts* counts : {&listens, &records, &scores}) {
        if (*counts) {
            (*counts)->clear();
            counts->reset();
        }
    }
}

} // namespace oralnest
