/*
 * Checks the starting values of the static state and how the saved practice lists are shared and
 * cleared.
 */
#include "records/state_manager.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

TEST(StateManager, StartsWithNobodyAndNoSchool) {
    EXPECT_EQ(StateManager::studentId, -1);
    EXPECT_FALSE(StateManager::isLoggedIn());
    EXPECT_EQ(StateManager::syncTime, 0);
    EXPECT_EQ(SchoolInfo::schoolName, "选择学校");
    EXPECT_EQ(SchoolInfo::tempId, 1);
}

TEST(StateManager, CleaningEmptiesTheSavedListsForEveryHolder) {
    StateManager::cleanPracticeState();
    // Cleaning must also work when no lists have been saved and the pointers are null.
    EXPECT_FALSE(StateManager::listens);

    auto listens = std::make_shared<std::vector<int>>(std::vector{1, 2});
    auto records = std::make_shared<std::vector<int>>(std::vector{0, 1});
    StateManager::savePracticeState(listens, records, std::make_shared<std::vector<int>>(2, 0));
    EXPECT_EQ(StateManager::listens, listens) << "the lists themselves, not copies";
    // The vectors are emptied before the pointers are dropped, so the test's own pointers see
    // empty lists too.
    StateManager::cleanPracticeState();
    EXPECT_TRUE(listens->empty());
    EXPECT_TRUE(records->empty());
    EXPECT_FALSE(StateManager::listens || StateManager::records || StateManager::scores);
}

} // namespace
} // namespace oralnest
