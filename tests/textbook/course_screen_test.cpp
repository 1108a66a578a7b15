/*
 * Checks the lesson list of one unit: which cards and title it shows, what a tap on a card or on
 * the back area changes, and which skin the sync button wears. SetUp points StateManager at unit
 * 3301; a test then writes the lessons it needs, shows the screen and reads back both the sprites
 * and the shared StateManager fields. Taps are followed by virtual time, so that the change of
 * screen is over before the checks.
 */
#include "unit_fixture.h"

#include "platform/display/button.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "shell/screen_manager.h"
#include "shell/user_header.h"
#include "shell/vistor_qx.h"
#include "textbook/course_item.h"
#include "textbook/course_screen.h"
#include "textbook/unit_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

class CourseScreenTest : public TextbookScreensTest {
protected:
    void SetUp() override {
        TextbookScreensTest::SetUp();
        addUnits(1);
        StateManager::unitId = 3301;
        StateManager::unitName = QStringLiteral("Unit 1");
    }

    // Throws std::bad_cast when another screen shows, so it is for use after the lesson list has
    // been shown.
    CourseScreen& lessons() { return dynamic_cast<CourseScreen&>(*shown()); }
    CourseItem& card(int index) { return *lessons().items().at(size_t(index)); }
};

TEST_F(CourseScreenTest, ShowsTheLessonsOfTheUnitInFileOrderUnderTheUnitsName) {
    // The limit is 35 characters: a name of 35 stays whole, one of 36 is cut to its first 35 plus
    // dots.
    const QString exact(35, 'a'), longer = QString(35, 'b') + "c";
    writeUnitFolder(3301, {"I like dogs", exact, longer});
    show(CourseScreen::NAME);

    ASSERT_EQ(lessons().items().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(card(i).y(), i * 100);
    EXPECT_NE(ui->find("Unit 1"), nullptr);
    EXPECT_NE(ui->find("I like dogs"), nullptr);
    EXPECT_NE(ui->find("P6"), nullptr);
    EXPECT_NE(ui->find(exact), nullptr) << "35 characters show whole";
    EXPECT_NE(ui->find(QString(35, 'b') + "..."), nullptr);
    EXPECT_FALSE(VistorQX::loadingWindow->isShown());
}

TEST_F(CourseScreenTest, ALongUnitNameFitsBetweenTheBackAreaAndTheSyncButton) {
    StateManager::unitName = QStringLiteral("Unit 1 Animals that live on the farm and in the forest");
    show(CourseScreen::NAME);
    // Looked up by its beginning, since the cut title no longer equals the unit's full name.
    auto* title = dynamic_cast<display::TextField*>(ui->findContaining("Unit 1 Animals"));
    ASSERT_NE(title, nullptr);
    EXPECT_LE(title->textWidth(), 360);
    EXPECT_TRUE(title->text().endsWith("...")) << title->text().toStdString();
}

TEST_F(CourseScreenTest, AUnitWithoutALessonListShowsNoCards) {
    show(CourseScreen::NAME);
    EXPECT_TRUE(lessons().items().empty());
}

TEST_F(CourseScreenTest, TappingAnotherLessonDropsThePracticeStateAndOpensPractice) {
    writeUnitFolder(3301, {"First", "Second"});
    struct Case {
        int card;
        bool kept;
    };
    // Lesson 33011 is the one in practice, so card 0 reopens it and keeps the counts, while card 1
    // is 33012 and drops them.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        StateManager::courseId = 33011;
        StateManager::savePracticeState(std::make_shared<std::vector<int>>(std::vector{1, 2}),
                                        std::make_shared<std::vector<int>>(std::vector{1, 0}),
                                        std::make_shared<std::vector<int>>(std::vector{80, 0}));
        // Holds on to the counts from before the tap: dropping the state must empty this very
        // vector, not merely let go of the pointer.
        const PracticeCounts listens = StateManager::listens;
        show(CourseScreen::NAME);
        tap(card(c.card));
        pass(500ms);
        EXPECT_EQ(shownScreen(), "practiceScreen");
        EXPECT_EQ(StateManager::courseId, 33011 + c.card);
        EXPECT_EQ(StateManager::courseName, c.card == 0 ? "First" : "Second");
        EXPECT_EQ(StateManager::coursePage, c.card == 0 ? "2" : "4");
        EXPECT_EQ(listens->empty(), !c.kept);
    }
}

TEST_F(CourseScreenTest, TheBackAreaReturnsToTheUnitListAsABackStep) {
    writeUnitFolder(3301, {"First"});
    show(UnitScreen::NAME);
    show(CourseScreen::NAME);
    tap(*ui->findByName("backArea"));
    pass(500ms);
    EXPECT_EQ(shownScreen(), UnitScreen::NAME);
    // A step forward would have left the lesson list in the history behind the new entry; a back
    // step takes it out.
    EXPECT_EQ(ScreenManager::history().entries().back(), UnitScreen::NAME);
    EXPECT_THAT(ScreenManager::history().entries(), testing::Not(testing::Contains(CourseScreen::NAME)));
}

TEST_F(CourseScreenTest, TheSyncButtonMarksRecordsWaitingForUploadOnlyForALoggedInPupil) {
    struct Case {
        int studentId;
        bool pending, pupilRowChanged;
        const char* lessons;
        const char* result;
    };
    // A pending upload alone marks the button on the result page; the lesson list also wants a
    // changed pupil row. The second case tells them apart: pending without a changed row gives
    // sync-on on the list and syncRedCircle on the result page. Student -1 gets no mark although
    // both flags are set.
    const Case cases[] = {{-1, true, true, "sync-on", "sync-on"},
                          {9, true, false, "sync-on", "syncRedCircle"},
                          {9, true, true, "syncRedCircle", "syncRedCircle"},
                          {9, false, true, "sync-on", "sync-on"}};
    StudentData::addStudent(Student{.id = 9, .username = "pupil"});
    for (const Case& c : cases) {
        StateManager::studentId = c.studentId;
        SyncFlags::syncState = c.pending;
        StudentData::isSyncUpdateStudent(c.pupilRowChanged ? 1 : 0);
        for (const char* id : {"courseScreen", "resultScreen"}) {
            // A stand-in in between: the user header of the other textbook screens raises the pending flag.
            show("practiceScreen");
            show(id);
            auto* button = dynamic_cast<display::Button*>(ui->findByName(UserHeaderParts::BUTTON));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(UserHeaderParts::shownSkin(*button),
                      QString(id) == "courseScreen" ? c.lessons : c.result)
                << id << " " << c.studentId << c.pending << c.pupilRowChanged;
        }
    }
}

} // namespace
} // namespace oralnest::test
