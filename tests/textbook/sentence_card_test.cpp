/*
 * Follows a sentence card through playing, recording and scoring, with synthesised speech fed to
 * the fake microphone and the real speech engine giving the score. A finished attempt updates the
 * card, the screen's counts and scores, and a row of sentence_log. Much of the file is about
 * attempts that do not finish: a card stopped by play-all or by leaving must drop its timers and
 * take no result, because the engine is shared and still delivers one. The last tests make the
 * storage fail and check that the cards stay usable. Tests with a held microphone keep an
 * ExpectedStall while it listens.
 */
#include "practice_fixture.h"

#include "base/action.h"
#include "base/timer_manager.h"
#include "content/textbook_unit.h"
#include "platform/display/text_field.h"
#include "records/data_manager.h"
#include "records/practice_log.h"
#include "records/state_manager.h"
#include "shell/android_back_key.h"
#include "shell/evaluating_animation.h"
#include "shell/popup_manager.h"
#include "shell/popup_view.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "speech/speech.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "textbook/practice_foot.h"
#include "textbook/practice_screen.h"
#include "textbook/score_disc.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Spoken models, unlike the silent ones of the screen tests, because these tests need real scores.
const std::vector<TestSentence> SENTENCES{
    {"I like to eat apples.", "I like to eat apples", true},
    {"My brother plays football on Sunday.", "My brother plays football on Sunday", true}};

class SentenceCardTest : public PracticeTest {
protected:
    void SetUp() override {
        PracticeTest::SetUp();
        buildLesson(SENTENCES);
    }

    // The messages of all open popups in the manager's order, so a test can check both how many
    // there are and what they say.
    std::vector<QString> popupTexts() const {
        std::vector<QString> texts;
        for (Popup* popup : PopupManager::popups())
            texts.push_back(popup->message());
        return texts;
    }
};

TEST_F(SentenceCardTest, ARightSentenceScoresHighInGreenAndAWrongOneLow) {
    openPractice();
    recordCard(0, "I like to eat apples.");
    PracticeItem& right = card(0);
    EXPECT_EQ(right.recordCount(), 1);
    // Speech scores are checked against bounds, not exact values, as they come from a trained
    // model.
    EXPECT_GE(practice()->scores()[0], 80);
    EXPECT_THAT(right.shownHtml().toStdString(), HasSubstr("<span class='green'>like </span>"));
    EXPECT_THAT(right.shownHtml().toStdString(), Not(HasSubstr("'red'")));
    // The disc must show the look of the score the screen holds, whatever it came to.
    EXPECT_EQ(right.scoreDisc().pictureName(), levelLook(practice()->scores()[0]).picture);
    EXPECT_TRUE(right.userButton().visible());
    EXPECT_TRUE(QFileInfo::exists(right.ownRecordingFile()));
    EXPECT_TRUE(StateManager::isPracticeEnabled);

    recordCard(1, "The weather is cold today.");
    // None of the spoken words match the football sentence, so the score has to fall well below
    // the pass bands.
    EXPECT_LT(practice()->scores()[1], 40);
    EXPECT_THAT(card(1).shownHtml().toStdString(), HasSubstr("'red'"));
    // The coloured text keeps the reference's capitals.
    EXPECT_THAT(card(1).shownHtml().toStdString(), HasSubstr("My "));

    // One row for each recorded sentence, holding the same score as the screen.
    const Rows rows = tableRows("sentence_log");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].integer("record"), 1);
    EXPECT_EQ(rows[0].integer("score"), practice()->scores()[0]);
}

TEST_F(SentenceCardTest, AThirdLowScoreInARowOpensTheTipsOnce) {
    openPractice();
    // Speaks a sentence unrelated to the second card, for a reliably low score.
    const auto lowScore = [&] { recordCard(1, "The weather is cold today."); };
    lowScore();
    lowScore();
    EXPECT_TRUE(popupTexts().empty());
    lowScore();
    ASSERT_EQ(popupTexts().size(), 1u);
    EXPECT_THAT(popupTexts()[0].toStdString(), HasSubstr("录音小助手"));
    lowScore();
    // The first popup is still open, so a second one would have raised the number to 2. The fourth
    // low score in the row opens nothing, though its recording is counted.
    EXPECT_EQ(popupTexts().size(), 1u);
    EXPECT_EQ(card(1).recordCount(), 4);

    // A good score starts the count again.
    recordCard(1, "My brother plays football on Sunday.");
    // The rest makes sense only if this score was good enough to start the count again, so the
    // test stops here otherwise.
    ASSERT_GE(practice()->scores()[1], RecordTipCounter::LOW_SCORE);
    lowScore();
    lowScore();
    EXPECT_EQ(popupTexts().size(), 1u);
    lowScore();
    // Three low scores after the good one open the tips again, on top of the popup that was never
    // closed.
    EXPECT_EQ(popupTexts().size(), 2u);
}

TEST_F(SentenceCardTest, SaysSoWhenTheMicrophoneCannotBeOpened) {
    openPractice();
    // Taken away after the screen is open, so the failure appears when recording starts.
    sound->hasMicrophone = false;
    tap(card(0).recordButton());
    // The failure is not known at the moment of the tap, so the test waits for the message.
    // Afterwards the card must be idle with no attempt counted or stored.
    ASSERT_TRUE(until([&] { return !popupTexts().empty(); }, 5s));
    EXPECT_EQ(popupTexts()[0], "麦克风不可用，请开启麦克风权限！");
    EXPECT_EQ(card(0).recordCount(), 0);
    EXPECT_FALSE(card(0).recording());
    EXPECT_TRUE(StateManager::isPracticeEnabled);
    EXPECT_TRUE(tableRows("sentence_log").empty());
}

TEST_F(SentenceCardTest, WhileARecordingWaitsNoOtherCardReacts) {
    openPractice();
    const ExpectedStall listening;
    // Keeps the microphone open after the spoken sentence is over, so the first card is still
    // recording when the second is tapped.
    sound->hold = true;
    sound->speak(synthesise("I like to eat apples."));
    tap(card(0).recordButton());
    EXPECT_TRUE(card(0).recording());
    EXPECT_EQ(card(0).recordButton().shownPicture(), TextureManager::FINISH);
    tap(card(1).originalButton());
    // The idle picture shows that the tap started no playback.
    EXPECT_EQ(card(1).originalButton().shownPicture(), TextureManager::MIG);
    EXPECT_TRUE(card(0).recording());
}

TEST_F(SentenceCardTest, LeavingDuringARecordingEndsIt) {
    openPractice();
    // Optional so that it can be ended in the middle of the test, once leaving has ended the
    // recording.
    auto listening = std::make_optional<ExpectedStall>();
    sound->hold = true;
    sound->speak(synthesise("I like to eat apples."));
    tap(card(0).recordButton());
    pass(200ms);
    ASSERT_TRUE(card(0).recording());
    leave();
    listening.reset();
    EXPECT_EQ(shownScreen(), LESSON_LIST);
    // The engine was told to stop: its microphone closes and it scores what it heard.
    QString result;
    // The card no longer asks for results, so the test does. The engine may first report only the
    // end of the recording, which is skipped until the result itself arrives.
    EXPECT_TRUE(until(
        [&] {
            result = Speech::GetResult();
            return !result.isEmpty() && !result.contains("AudioRecordEnd");
        },
        10s));
    // A result that arrives after leaving belongs to no card and is not stored.
    EXPECT_TRUE(tableRows("sentence_log").empty());
}

TEST_F(SentenceCardTest, ShowsWhatWasStoredBeforeWithoutSound) {
    // The rows must exist before the screen opens, as the cards read them then. The second
    // sentence was listened to but never recorded, so its score of 0 means no score and must not
    // show as a low one.
    insertRows("sentence_log", {QVariantMap{{"courseId", LESSON},
                                            {"sentenceId", 100},
                                            {"listen", 3},
                                            {"record", 1},
                                            {"score", 85},
                                            {"createTime", 1},
                                            {"syncTime", 0}},
                                QVariantMap{{"courseId", LESSON},
                                            {"sentenceId", 101},
                                            {"listen", 2},
                                            {"record", 0},
                                            {"score", 0},
                                            {"createTime", 1},
                                            {"syncTime", 0}}});
    // The button for the pupil's own recording needs the file. At 32 bytes per millisecond, 96000
    // bytes are 3 s of silence.
    writeFile(PracticeLog::recordingPath(CURRICULUM, BOOK, UNIT, LESSON, 100), QByteArray(96000, '\0'));
    openPractice();
    EXPECT_EQ(card(0).listenCount(), 3);
    EXPECT_EQ(card(0).scoreDisc().pictureName(), TextureManager::ICON_SCORE_3);
    EXPECT_TRUE(card(0).userButton().visible());
    EXPECT_TRUE(card(1).scoreDisc().pictureName().isEmpty());
    EXPECT_FALSE(card(1).userButton().visible());
    pass(200ms);
    // A stored score appears without the sound that a new one plays.
    EXPECT_TRUE(sound->played.empty());
}

// A lesson file names its sounds; a name that leads out of the unit, however it is written, and a link in
// the unit that leads out play nothing, while the unit's own sound plays.
TEST_F(SentenceCardTest, PlaysNoSoundFromOutsideItsUnit) {
    const QDir unit(DataManager::getResourceDir().filePath(TextbookUnit::folderName(CURRICULUM, BOOK, UNIT)));
    const QString outside = DataManager::getResourceDir().filePath("x.mp3");
    writeMp3(outside, synthesise("I like to eat apples"));
    // The link lies inside the unit but its target does not, so checking the name alone would let
    // it through.
    ASSERT_TRUE(QFile::link(outside, unit.filePath("out.mp3")));
    // Tries a name on a card of its own and tells whether any sound started. The list is cleared
    // first, so sounds of an earlier name do not count, and the card is stopped before it goes out
    // of scope.
    const auto plays = [&](const QString& name) {
        sound->played.clear();
        PracticeItem item(Sentence{.id = 100, .display = "I like", .record = "I like", .mp3 = name});
        item.playOriginalSound();
        pass(200ms);
        item.stopOriginalSound();
        return !sound->played.empty();
    };
    // The same outside file is reached in turn by a parent step, an encoded parent step, an
    // absolute path, the link, and a parent step behind a current-folder step.
    for (const QString& name :
         {QString("../x.mp3"), QString("%2e%2e/x.mp3"), outside, QString("out.mp3"), QString("./../x.mp3")})
        EXPECT_FALSE(plays(name)) << name.toStdString();
    // Shows that the helper does report a sound when one plays; without this, the refusals above
    // would prove nothing.
    EXPECT_TRUE(plays("s1.mp3"));
}

TEST_F(SentenceCardTest, AnEllipsisWithALongReferenceGetsAFixedTextArea) {
    // The references have 25 and 24 characters with their spaces, one on each side of the limit.
    buildLesson({{"…", "abcdefghij abcdefghij abc"}, {"…", "abcdefghij abcdefghij ab"}});
    openPractice();
    EXPECT_EQ(card(0).height(), PracticeItem::ELLIPSIS_HEIGHT + PracticeItemBg::EXTRA_HEIGHT);
    EXPECT_LT(card(1).height(), PracticeItem::ELLIPSIS_HEIGHT + PracticeItemBg::EXTRA_HEIGHT);
}

TEST_F(SentenceCardTest, ThePupilsOwnRecordingPlaysForItsLength) {
    openPractice();
    recordCard(0, "I like to eat apples.");
    // The expected length is taken from the file, since the length of a recording is not fixed.
    const qint64 bytes = QFileInfo(card(0).ownRecordingFile()).size();
    // Recording has already played sounds, such as that of the score, so only a growth of this
    // number shows the playback.
    const size_t played = sound->played.size();
    tap(card(0).userButton());
    EXPECT_EQ(card(0).userButton().shownPicture(), TextureManager::PAUSE);
    // 16 kHz mono with two bytes a sample is 32 bytes per millisecond: a file of 64000 bytes lasts
    // 2000 ms. The button is checked 100 ms before the end and 100 ms after it.
    pass(Millis(bytes / 32) - 100ms);
    EXPECT_EQ(card(0).userButton().shownPicture(), TextureManager::PAUSE);
    pass(200ms);
    EXPECT_EQ(card(0).userButton().shownPicture(), PracticeItemUserButton::AVATAR);
    EXPECT_GT(sound->played.size(), played);
}

// A short sentence (a time limit of 7 s) and a long one (15 s), so that the first one's time limit falls
// while the second one records.
const std::vector<TestSentence> SHORT_AND_LONG{{"Good morning.", "Good morning", true},
                                               {"My brother and I play football in the park every Sunday.",
                                                "My brother and I play football in the park every Sunday",
                                                true}};

/// A recording cut short while the microphone still hears the pupil.
class StoppedRecordingTest : public PracticeTest {
protected:
    void SetUp() override {
        PracticeTest::SetUp();
        buildLesson(SHORT_AND_LONG);
    }

    /// Starts recording the card with a microphone that goes on listening.
    void startHeld(int index) {
        // Replaces a stall left from an earlier call, so a test may hold several cards one after
        // the other.
        stall.emplace();
        sound->hold = true;
        sound->speak(joined({silence(300ms), synthesise(sentences[size_t(index)].record)}));
        tap(card(index).recordButton());
        pass(200ms);
        // In a helper a failed ASSERT returns only from the helper; the test that called it goes
        // on.
        ASSERT_TRUE(card(index).recording());
    }

    /// The scoring attempts' polls and time limits, and the evaluating animations.
    static size_t timers() { return TimerManager::instance().count(); }

    // Tests reset it as soon as the held recording has been stopped.
    std::optional<ExpectedStall> stall;
};

TEST_F(StoppedRecordingTest, ACardStoppedByPlayAllTakesNothingOfTheNextCardsResult) {
    PracticeScreen& screen = openPractice();
    startHeld(0);
    // Starting play-all stops the recording of the first card, while the engine may still have its
    // sound to score.
    tap(*screen.foot()->playAll);
    EXPECT_FALSE(card(0).recording());
    stall.reset();

    // Lets the microphone close after the sentence, so this recording ends by itself.
    sound->hold = false;
    recordCard(1, sentences[1].record);
    EXPECT_EQ(card(0).recordCount(), 0);
    EXPECT_TRUE(card(0).scoreDisc().pictureName().isEmpty());
    EXPECT_THAT(screen.records(), ElementsAre(0, 1));
    EXPECT_GE(screen.scores()[1], 60);
    const Rows rows = tableRows("sentence_log");
    ASSERT_EQ(rows.size(), 1u);
    // The engine's leftover result of the first card must not be stored, neither under that card
    // nor in place of the second card's.
    EXPECT_EQ(rows[0].integer("sentenceId"), sentences[1].id);
    EXPECT_EQ(rows[0].integer("record"), 1);
    EXPECT_EQ(rows[0].integer("score"), screen.scores()[1]);
    EXPECT_EQ(card(1).recordButton().shownPicture(), TextureManager::RECORD);
    EXPECT_FALSE(card(0).recording());
    EXPECT_FALSE(card(1).recording());
    EXPECT_EQ(timers(), 0u) << "a poll is left running";
}

TEST_F(StoppedRecordingTest, AStoppedCardsTimeLimitDoesNotEndTheNextCardsRecording) {
    PracticeScreen& screen = openPractice();
    startHeld(0);
    // startHeld has already let 200 ms pass since the tap. If the tap came at 1000 ms, it is now
    // 1200 ms, and the limit falls at 1200 - 200 + 7000 = 8000 ms.
    const Millis firstLimit = Clock::elapsed() - 200ms + 7000ms;
    tap(*screen.foot()->playAll);
    stall.reset();
    startHeld(1);

    // The first card's time limit would have passed by now; the second card still records.
    pass(firstLimit + 1000ms - Clock::elapsed());
    EXPECT_TRUE(card(1).recording());
    EXPECT_FALSE(card(1).recordButton().touchable());
    EXPECT_EQ(card(1).recordButton().shownPicture(), TextureManager::FINISH);
    EXPECT_FALSE(card(1).recordButton().animation().playing()) << "its recording was ended and is scored";
    EXPECT_FALSE(card(0).recordButton().animation().playing());

    // Its own time limit ends it, and it gets its own score.
    ASSERT_TRUE(until([&] { return card(1).recordButton().touchable(); }, 10s));
    stall.reset();
    ASSERT_TRUE(until([&] { return card(1).recordCount() == 1; }, 20s));
    EXPECT_EQ(card(0).recordCount(), 0);
    EXPECT_EQ(timers(), 0u);
}

// The ways in which a running recording can be cut short.
enum class Stop { PlayAll, BackArea, BackKey, OtherScreen };

// GoogleTest finds this by its argument type and prints the value with it. The names are picked by
// the enum's number, so their order has to follow the enum.
void PrintTo(Stop stop, std::ostream* out) {
    *out << std::array{"PlayAll", "BackArea", "BackKey", "OtherScreen"}[size_t(stop)];
}

class StopRecordingTest : public StoppedRecordingTest, public testing::WithParamInterface<Stop> {};

// However a card is stopped while it records, its attempt ends with it: no poll or time limit is left, the
// engine's recording is ended, and nothing is counted.
TEST_P(StopRecordingTest, EndsTheCardsAttempt) {
    // Started for each of the ways, though only one of them presses the key.
    AndroidBackKey::instance().startBack();
    openPractice();
    startHeld(0);
    switch (GetParam()) {
    case Stop::PlayAll:
        tap(*practice()->foot()->playAll);
        break;
    case Stop::BackArea:
        leave();
        break;
    case Stop::BackKey:
        AndroidBackKey::instance().press();
        ui->step(400ms);
        break;
    case Stop::OtherScreen:
        // Changes the screen directly, without the back area or the back key, so the attempt has
        // to end with the screen itself.
        ScreenManager::gotoScreen(LESSON_LIST);
        ui->step(400ms);
        break;
    }
    stall.reset();
    // After leaving, the practice screen is no longer the shown one, so its cards may be asked
    // only when play-all did the stopping.
    const bool left = GetParam() != Stop::PlayAll;
    if (left) {
        EXPECT_EQ(shownScreen(), LESSON_LIST);
    } else {
        EXPECT_FALSE(card(0).recording());
    }
    EXPECT_EQ(timers(), 0u);
    // The engine was told to stop: it scores what it heard, and nobody takes the result.
    pass(3s);
    EXPECT_EQ(timers(), 0u);
    if (!left) {
        EXPECT_EQ(card(0).recordCount(), 0);
    }
    // Looks at the record column instead of expecting an empty table, because play-all goes on and
    // may add a row for a finished listen.
    EXPECT_TRUE(std::ranges::none_of(tableRows("sentence_log"),
                                     [](const Row& row) { return row.integer("record") > 0; }));
}

INSTANTIATE_TEST_SUITE_P(Ways, StopRecordingTest,
                         testing::Values(Stop::PlayAll, Stop::BackArea, Stop::BackKey, Stop::OtherScreen),
                         [](const testing::TestParamInfo<Stop>& info) {
                             // Takes the test's name from PrintTo above.
                             return testing::PrintToString(info.param);
                         });

/// How the storage fails while a result is written, and what the pupil is told.
struct StorageFailure {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Brings the failure about. It is called in the test, not when the parameter is made, because
    // the fixture's folders and database must exist by then.
    std::function<void()> make;
    QString message;
};

// Prints the name alone, since the function member has no readable form.
void PrintTo(const StorageFailure& failure, std::ostream* out) {
    *out << failure.name;
}

/// The storage fails while a result is written: the pupil is told, and the screen stays usable.
class StorageFailureTest : public PracticeTest, public testing::WithParamInterface<StorageFailure> {
protected:
    void SetUp() override {
        PracticeTest::SetUp();
        buildLesson(SENTENCES);
        // Collects the messages in the order in which they are reported.
        setActionErrorHandler([this](const ActionError& error) { told.push_back(error.what()); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        setActionErrorHandler({});
        PracticeTest::TearDown();
    }

    std::vector<std::string> told;
};

TEST_P(StorageFailureTest, AResultThatCannotBeStoredLeavesTheCardsUsable) {
    openPractice();
    // Called after opening, so the screen and its cards load normally and only the writing of the
    // result fails.
    GetParam().make();
    recordCard(0, sentences[0].record);
    // Exactly one message for one recording, even when more than one step of the writing could
    // fail.
    EXPECT_THAT(told, ElementsAre(GetParam().message.toStdString()));
    EXPECT_TRUE(StateManager::isPracticeEnabled);
    EXPECT_TRUE(card(0).recordButton().touchable());
    EXPECT_EQ(card(0).recordButton().shownPicture(), TextureManager::RECORD);
    EXPECT_FALSE(card(0).recording());

    // The pupil can record again, this sentence or another, and is told again each time.
    recordCard(0, sentences[0].record);
    // The card counts both attempts although neither could be stored.
    EXPECT_EQ(card(0).recordCount(), 2);
    recordCard(1, sentences[1].record);
    EXPECT_EQ(card(1).recordCount(), 1);
    // Three recordings, three messages: an earlier failure does not silence the later ones.
    EXPECT_EQ(told.size(), 3u);
}

// The first case blocks the sound file, the second the row of the result. Each has its own
// message.
INSTANTIATE_TEST_SUITE_P(
    Failures, StorageFailureTest,
    testing::Values(StorageFailure{"RecordFolderUnwritable",
                                   [] {
                                       // A file where the folder should be: no recording can go in.
                                       QDir folder = DataManager::getResourceRecord();
                                       // The folder has to go first, as a file cannot be created
                                       // at a path that a folder still holds.
                                       folder.removeRecursively();
                                       writeFile(folder.path(), "not a folder");
                                   },
                                   QStringLiteral("录音保存失败")},
                    StorageFailure{"DatabaseError", [] { DataManager::execute("DROP TABLE sentence_log"); },
                                   DataManager::FAILURE_MESSAGE}),
    [](const testing::TestParamInfo<StorageFailure>& info) { return std::string(info.param.name); });

} // namespace
} // namespace oralnest::test
