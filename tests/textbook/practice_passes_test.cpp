/*
 * Checks the pass counting on plain vectors, with no screen or database. The smallest count is the
 * number of full passes; these are taken out once logged, and what remains is restored on a later
 * visit if its length fits.
 */
#include "textbook/practice_passes.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

using Counts = std::vector<int>;

TEST(PracticePassesTest, KeepsOnlyTheUnfinishedPassAfterALog) {
    struct Case {
        Counts before;
        int passes;
        Counts after;
    };
    // In the first case each sentence has at least 2, so 2 passes are taken from {2, 10, 3} and
    // {0, 8, 1} stays.
    for (const Case& c : std::vector<Case>{{{2, 10, 3}, 2, {0, 8, 1}},
                                           {{1, 0, 1}, 0, {1, 0, 1}},
                                           {{0, 0, 0}, 0, {0, 0, 0}},
                                           {{}, 0, {}},
                                           {{4}, 4, {0}}}) {
        Counts counts = c.before;
        EXPECT_EQ(PracticePasses::passes(counts), c.passes);
        PracticePasses::takeLogged(counts);
        EXPECT_EQ(counts, c.after);
        EXPECT_EQ(PracticePasses::passes(counts), 0);
    }
}

TEST(PracticePassesTest, RestoresSavedCountsOnlyOfTheLessonsLength) {
    const PracticeCounts saved = std::make_shared<Counts>(Counts{1, 2, 3});
    EXPECT_EQ(PracticePasses::restore(saved, 3), saved);
    // Lengths around the saved 3 each give a new vector of zeros.
    for (size_t length : {0u, 2u, 4u}) {
        const PracticeCounts made = PracticePasses::restore(saved, length);
        EXPECT_NE(made, saved);
        EXPECT_EQ(*made, Counts(length, 0));
    }
    EXPECT_EQ(*PracticePasses::restore(nullptr, 2), (Counts{0, 0}));
}

TEST(PracticePassesTest, FinishesWhenEverySentenceHasARecording) {
    EXPECT_TRUE(PracticePasses::finished({1, 2, 1}));
    EXPECT_FALSE(PracticePasses::finished({1, 0, 1}));
    EXPECT_FALSE(PracticePasses::finished({}));
    // 245 / 3 is 81.67, which is cut to 81.
    EXPECT_EQ(PracticePasses::average({90, 80, 75}), 81);
    EXPECT_EQ(PracticePasses::average({}), 0);
}

} // namespace
} // namespace oralnest
