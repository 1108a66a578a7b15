/*
 * Follows a lesson of three sentences to its end and checks what finishing does: logs written, the
 * result page opened after a delay, counts started afresh or carried over. Tests record cards
 * through the PracticeTest fixture, let virtual time pass, then compare the shown screen, the log
 * tables and StateManager. SetUp also counts arrivals at the result page, which reveals a second
 * opening that the shown screen alone would hide.
 */
#include "practice_fixture.h"

#include "platform/display/screen_navigator.h"
#include "records/state_manager.h"
#include "shell/screen_manager.h"
#include "textbook/practice_screen.h"
#include "textbook/sentence_card.h"

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

const std::vector<TestSentence> THREE{{"I like to eat apples.", "I like to eat apples", true},
                                      {"Good morning.", "Good morning", true},
                                      {"How are you?", "How are you", true}};

/// A lesson is finished when its last sentence without a recording gets one; it then writes its logs and
/// opens the result page, once.
class PracticeCompletionTest : public PracticeTest {
protected:
    void SetUp() override {
        PracticeTest::SetUp();
        buildLesson(THREE, 2);
        // Has to come after the base SetUp, which initialises ScreenManager and with it the
        // navigator.
        ScreenManager::navigator()->addEventListener(display::ScreenNavigator::TRANSITION_COMPLETE, counting,
                                                     [this](const QString& id) {
                                                         if (id == PracticeScreen::RESULT_SCREEN)
                                                             ++resultPages;
                                                     });
    }

    void recordAll() {
        recordCard(0, "I like to eat apples.");
        recordCard(1, "Good morning.");
        recordCard(2, "How are you?");
    }

    Owner counting;
    int resultPages = 0;
};

TEST_F(PracticeCompletionTest, OpensTheResultPageTwoSecondsAfterTheLastSentence) {
    openPractice();
    recordCard(0, "I like to eat apples.");
    recordCard(1, "Good morning.");
    pass(3s);
    EXPECT_EQ(shownScreen(), PracticeScreen::NAME);
    EXPECT_EQ(lessonValue("record"), 0);

    recordCard(2, "How are you?");
    const std::vector<int> scores = practice()->scores();
    // The score may have come up to one 50 ms step before recordCard returned, so 1850 ms stays
    // inside the two seconds. The log is already written by then; the 500 ms that follow also
    // cover the change of screen.
    pass(1850ms);
    EXPECT_EQ(shownScreen(), PracticeScreen::NAME);
    EXPECT_EQ(lessonValue("record"), 1);
    pass(500ms);
    EXPECT_EQ(shownScreen(), PracticeScreen::RESULT_SCREEN);
    // Whole-number division drops the remainder: scores 80, 85 and 91 give 85.
    const int average = (scores[0] + scores[1] + scores[2]) / 3;
    EXPECT_EQ(lessonValue("score"), average);
    EXPECT_EQ(lessonValue("progress"), 100);
    EXPECT_EQ(dayValue("record"), 1);
    EXPECT_EQ(StateManager::currentScore, average);
    EXPECT_FALSE(StateManager::records);
    // Two lessons in the unit, one of them done.
    ASSERT_EQ(tableRows("unit_log").size(), 1u);
    EXPECT_EQ(tableRows("unit_log")[0].integer("progress"), 50);
}

TEST_F(PracticeCompletionTest, AFurtherResultDuringTheDelayCountsThePassOnce) {
    openPractice();
    recordAll();
    // Every sentence has a recording by now, so this one comes after the finish and must not count
    // the pass again.
    recordCard(1, "Good morning.");
    pass(3s);
    EXPECT_EQ(shownScreen(), PracticeScreen::RESULT_SCREEN);
    EXPECT_EQ(resultPages, 1);
    EXPECT_EQ(lessonValue("record"), 1);
    EXPECT_EQ(dayValue("record"), 1);
}

TEST_F(PracticeCompletionTest, LeavingDuringTheDelayCountsOnceAndOpensNoResultPage) {
    openPractice();
    recordAll();
    leave();
    pass(3s);
    EXPECT_EQ(shownScreen(), LESSON_LIST);
    EXPECT_EQ(resultPages, 0);
    EXPECT_EQ(lessonValue("record"), 1);
    EXPECT_EQ(dayValue("record"), 1);
    // The next visit starts a new pass.
    openPractice();
    // The finished pass used up the old counts, so leaving this fresh visit without a recording
    // adds nothing to the log.
    EXPECT_EQ(practice()->records(), (std::vector{0, 0, 0}));
    leave();
    EXPECT_EQ(lessonValue("record"), 1);
}

TEST_F(PracticeCompletionTest, RecordingsOfAnEarlierVisitCount) {
    openPractice();
    recordCard(0, "I like to eat apples.");
    recordCard(1, "Good morning.");
    leave();
    // No full pass yet: nothing is written for the lesson, and the counts wait for the next visit.
    EXPECT_TRUE(tableRows("course_log").empty());
    EXPECT_EQ(*StateManager::records, (std::vector{1, 1, 0}));
    openPractice();
    // The one missing recording completes the pass, since the counts 1 and 1 came back with the
    // second visit.
    recordCard(2, "How are you?");
    pass(2500ms);
    EXPECT_EQ(shownScreen(), PracticeScreen::RESULT_SCREEN);
    EXPECT_EQ(lessonValue("record"), 1);
    EXPECT_EQ(lessonValue("progress"), 100);
}

} // namespace
} // namespace oralnest::test
