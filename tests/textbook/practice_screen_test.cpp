/*
 * Drives the practice screen by taps, the back key and virtual time on a lesson of silent
 * recordings. Playing a card raises its count on the screen and in sentence_log. Leaving turns
 * full passes into listens of the lesson and the day, and keeps the remainder in StateManager for
 * the next visit. That state is static, so several tests set it directly, before opening the
 * screen or before leaving it, depending on when the screen reads it.
 */
#include "practice_fixture.h"

#include "platform/display/button.h"
#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "records/state_manager.h"
#include "shell/android_back_key.h"
#include "shell/popup_manager.h"
#include "shell/popup_view.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "textbook/practice_foot.h"
#include "textbook/practice_screen.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using testing::ElementsAre;

// With spoken left false, each model recording is silence of MODEL_LENGTH, so the tests can work
// out when a card ends.
const std::vector<TestSentence> THREE{
    {"Hello, Tom!", "Hello Tom"}, {"Good morning.", "Good morning"}, {"How are you?", "How are you"}};

class PracticeScreenTest : public PracticeTest {
protected:
    // The fixture has to be up before the lesson is written and stored in the state record.
    void SetUp() override {
        PracticeTest::SetUp();
        buildLesson(THREE, 2);
    }
};

TEST_F(PracticeScreenTest, ShowsTheLessonAsCardsUnderItsHeader) {
    PracticeScreen& screen = openPractice();
    ASSERT_EQ(screen.cards().size(), 3u);
    EXPECT_TRUE(ui->find("Unit 3 My school"));
    EXPECT_TRUE(ui->find("Let's talk"));
    EXPECT_TRUE(ui->find("P24"));
    EXPECT_TRUE(ui->find("Good morning."));
    EXPECT_TRUE(ui->find(PracticeFoot::PLAY_ALL_TEXT));
    EXPECT_TRUE(StateManager::isPracticeEnabled);
    EXPECT_EQ(StateManager::currentScreen, PracticeScreen::NAME);
    // Each card stands 20 below the one before it.
    EXPECT_EQ(card(0).y(), 20);
    // The distance is taken from the height of the card above, since a card's height depends on
    // its text.
    EXPECT_EQ(card(1).y(), card(0).y() + card(0).height() + 20);
    // Nothing has been recorded yet, so there is no recording of the pupil's own to play.
    EXPECT_FALSE(card(0).userButton().visible());
}

// Coming back and leaving without practising must not count the same pass again, and a pass that was not
// finished carries over to the next visit.
TEST_F(PracticeScreenTest, CountsEachFullPassOnceOverVisits) {
    // One visit: the cards played in order, then the running totals of the lesson and the day
    // after leaving, and the counts carried to the next visit. The totals are not per visit.
    struct Visit {
        std::vector<int> listenTo;
        int lessonListens, dayListens;
        std::vector<int> carried;
    };
    // The first visit makes {2, 1, 1}: one pass is logged and {1, 0, 0} carried. The empty second
    // visit changes nothing. The third adds the two missing plays, reaching {1, 1, 1} and a total
    // of 2. The last starts from {1, 0, 0} and reaches {2, 2, 2}, which is two passes at once, so
    // the total goes from 2 to 4.
    const std::vector<Visit> visits{
        {{0, 1, 2, 0}, 1, 1, {1, 0, 0}}, {{}, 1, 1, {1, 0, 0}}, {{1, 2}, 2, 2, {0, 0, 0}},
        {{0}, 2, 2, {1, 0, 0}},          {{}, 2, 2, {1, 0, 0}}, {{1, 2, 0, 1, 2}, 4, 4, {0, 0, 0}},
    };
    int number = 0;
    for (const Visit& visit : visits) {
        SCOPED_TRACE(++number);
        openPractice();
        for (int index : visit.listenTo)
            listenTo(index);
        leave();
        EXPECT_EQ(shownScreen(), LESSON_LIST);
        EXPECT_EQ(lessonValue("listen"), visit.lessonListens);
        EXPECT_EQ(dayValue("listen"), visit.dayListens);
        // Stops the test here when nothing was saved, since the next line dereferences the
        // pointer.
        ASSERT_TRUE(StateManager::listens);
        EXPECT_EQ(*StateManager::listens, visit.carried);
    }
    // Every play still counts on its sentence.
    EXPECT_EQ(tableRows("sentence_log").size(), 3u);
    // The first sentence was played twice in the first visit and once each in the fourth and
    // sixth. Taking out logged passes does not lower this count.
    EXPECT_EQ(tableRows("sentence_log")[0].integer("listen"), 4);
}

TEST_F(PracticeScreenTest, DropsSavedCountsOfAnotherLength) {
    // Two counts cannot belong to a lesson of three sentences, so the screen must start from
    // zeros.
    StateManager::savePracticeState(std::make_shared<std::vector<int>>(std::vector{5, 5}),
                                    std::make_shared<std::vector<int>>(std::vector{1, 1}),
                                    std::make_shared<std::vector<int>>(std::vector{90, 90}));
    PracticeScreen& screen = openPractice();
    EXPECT_THAT(screen.listens(), ElementsAre(0, 0, 0));
    EXPECT_THAT(screen.records(), ElementsAre(0, 0, 0));
    for (int index : {0, 1, 2})
        listenTo(index);
    leave();
    // Only the three plays of this visit count: {1, 1, 1} is one pass.
    EXPECT_EQ(lessonValue("listen"), 1);

    // Counts of the lesson's own length are taken as they are.
    StateManager::savePracticeState(std::make_shared<std::vector<int>>(std::vector{2, 0, 1}),
                                    std::make_shared<std::vector<int>>(std::vector{0, 1, 0}),
                                    std::make_shared<std::vector<int>>(std::vector{0, 70, 0}));
    EXPECT_THAT(openPractice().listens(), ElementsAre(2, 0, 1));
    EXPECT_THAT(practice()->scores(), ElementsAre(0, 70, 0));
}

TEST_F(PracticeScreenTest, AfterALoginTheBackAreaLeadsToTheUnitList) {
    openPractice();
    // Set once the screen is open, because the way back is chosen from this value on leaving.
    StateManager::previousScreen = QStringLiteral("loginScreen");
    listenTo(0);
    leave();
    EXPECT_EQ(shownScreen(), "UnitScreen");
    // The unfinished pass is kept on this way out too.
    EXPECT_EQ(*StateManager::listens, (std::vector{1, 0, 0}));
}

TEST_F(PracticeScreenTest, TheBackKeySavesAsTheBackAreaDoes) {
    AndroidBackKey::instance().startBack();
    openPractice();
    for (int index : {0, 1, 2})
        listenTo(index);
    AndroidBackKey::instance().press();
    // Gives the change of screen the time to finish before the shown screen is read.
    ui->step(400ms);
    EXPECT_EQ(shownScreen(), LESSON_LIST);
    EXPECT_EQ(lessonValue("listen"), 1);
    EXPECT_EQ(*StateManager::listens, (std::vector{0, 0, 0}));
}

TEST_F(PracticeScreenTest, PlaysAllInALoopAndResumesAtThePausedCard) {
    PracticeScreen& screen = openPractice();
    tap(*screen.foot()->playAll);
    EXPECT_TRUE(ui->find(PracticeFoot::PAUSE_ALL_TEXT));
    // 700 ms is enough for the first 600 ms recording to end and the second to begin, so just one
    // play is counted.
    pass(MODEL_LENGTH + 100ms);
    EXPECT_THAT(screen.listens(), ElementsAre(1, 0, 0));
    // Pause while the second card plays: play-all takes it again from its start.
    pass(200ms);
    tap(*screen.foot()->pauseAll);
    EXPECT_TRUE(ui->find(PracticeFoot::PLAY_ALL_TEXT));
    // Long enough for the paused recording to have ended twice. The counts stay, so a play that is
    // cut off is not counted and nothing goes on behind the pause.
    pass(MODEL_LENGTH * 2);
    EXPECT_THAT(screen.listens(), ElementsAre(1, 0, 0));
    tap(*screen.foot()->playAll);
    // The second card counts only after its full length again, which shows that it did not go on
    // from the middle.
    pass(MODEL_LENGTH + 100ms);
    EXPECT_THAT(screen.listens(), ElementsAre(1, 1, 0));
    // After the last card the loop starts again at the first, still showing pause-all.
    pass((MODEL_LENGTH + 100ms) * 2);
    // In these 1400 ms the third card and then the first one end.
    EXPECT_THAT(screen.listens(), ElementsAre(2, 1, 1));
    EXPECT_TRUE(ui->find(PracticeFoot::PAUSE_ALL_TEXT));
    // A tap on a card ends the loop; the next play-all begins at the first card.
    tap(card(2).originalButton());
    EXPECT_TRUE(ui->find(PracticeFoot::PLAY_ALL_TEXT));
    pass(MODEL_LENGTH + 100ms);
    // The tapped card gets its play, while the second card, which the loop had reached, gets none
    // for the part it played.
    EXPECT_THAT(screen.listens(), ElementsAre(2, 1, 2));
    tap(*screen.foot()->playAll);
    pass(MODEL_LENGTH + 100ms);
    EXPECT_THAT(screen.listens(), ElementsAre(3, 1, 2));
}

TEST_F(PracticeScreenTest, TheSyncButtonShowsWaitingRecordsAndStartsTheSynchronisation) {
    StateManager::studentId = 7;
    insertRows("student", {QVariantMap{{"id", 7}, {"username", "pupil"}, {"isSync", 1}}});
    // Set before the screen opens, as the icon shown on opening depends on it.
    SyncFlags::syncState = true;
    PracticeScreen& screen = openPractice();
    EXPECT_EQ(screen.syncButton()->name(), TextureManager::SYNCREDCIRCLE);
    // The synchronisation starts, and finds no network here.
    tap(*screen.syncButton());
    // The tap itself takes the red circle away, even though the synchronisation gets no further
    // than the message.
    EXPECT_EQ(screen.syncButton()->name(), TextureManager::SYNC_ON);
    ASSERT_EQ(PopupManager::popups().size(), 1u);
    EXPECT_EQ(PopupManager::popups()[0]->message(), "请打开网络连接！");
    PopupManager::close(*PopupManager::popups()[0]);

    // Without waiting records of the practice, the plain icon shows.
    SyncFlags::syncState = false;
    leave();
    EXPECT_EQ(openPractice().syncButton()->name(), TextureManager::SYNC_ON);
}

TEST_F(PracticeScreenTest, ATapOnTheTextPlaysTheModelRecording) {
    openPractice();
    tap(card(1).text());
    EXPECT_EQ(card(1).originalButton().shownPicture(), TextureManager::PAUSE);
    // 800 ms covers the 600 ms recording, so the play is counted and the button is back to its
    // idle picture.
    pass(MODEL_LENGTH + 200ms);
    EXPECT_EQ(card(1).listenCount(), 1);
    EXPECT_EQ(card(1).originalButton().shownPicture(), TextureManager::MIG);
    EXPECT_EQ(tableRows("sentence_log").size(), 1u);
}

TEST_F(PracticeScreenTest, ShowsNamesFromThePackageAsTheyAreWritten) {
    // Replaces the names set with the lesson before the screen reads them. Markup in a name has to
    // appear as plain characters, neither styling the text nor loading a picture.
    StateManager::unitName = QStringLiteral("Unit <b>3</b> & more");
    StateManager::courseName = QStringLiteral("<img src='x.png'>Let's talk");
    openPractice();
    EXPECT_TRUE(ui->find("Unit <b>3</b> & more"));
    EXPECT_TRUE(ui->find("<img src='x.png'>Let's talk"));
}

TEST_F(PracticeScreenTest, PlayAllScrollsAlongAndBackToTheTop) {
    std::vector<TestSentence> five;
    for (int i = 1; i <= 5; ++i)
        five.push_back({QString("Sentence %1.").arg(i), QString("Sentence %1").arg(i)});
    // Replaces the lesson from SetUp with one whose cards do not all fit into the list at once.
    buildLesson(five);
    PracticeScreen& screen = openPractice();
    tap(*screen.foot()->playAll);
    double deepest = 0;
    // The deepest position is kept over all five rounds, because the list is already back at the
    // top once the loop starts over.
    for (int card = 0; card < 5; ++card) {
        pass(MODEL_LENGTH + 100ms);
        deepest = std::max(deepest, screen.list()->scrollY());
    }
    // The last cards were brought up into view, then the loop began again at the top.
    EXPECT_GT(deepest, 0);
    pass(1100ms);
    EXPECT_EQ(screen.list()->scrollY(), 0);
    // The first card has ended a second time, so the loop really played on after scrolling back.
    EXPECT_EQ(screen.listens()[0], 2);
}

TEST_F(PracticeScreenTest, ALessonWithoutSentencesShowsAnEmptyListAndWritesNothing) {
    // An empty lesson has no full pass, so leaving must neither add a row nor save counts.
    buildLesson({});
    PracticeScreen& screen = openPractice();
    EXPECT_TRUE(screen.cards().empty());
    // There is no first card to start with, and the tap must still do no harm to the way out.
    tap(*screen.foot()->playAll);
    leave();
    EXPECT_EQ(shownScreen(), LESSON_LIST);
    EXPECT_TRUE(tableRows("course_log").empty());
    EXPECT_TRUE(tableRows("course_log_day").empty());
    EXPECT_FALSE(StateManager::listens);
}

} // namespace
} // namespace oralnest::test
