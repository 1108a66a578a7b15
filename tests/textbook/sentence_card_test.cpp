#include "practice_fixture.h"

#include "platform/display/text_field.h"
#include "records/practice_log.h"
#include "records/state_manager.h"
#include "shell/popup_manager.h"
#include "shell/popup_view.h"
#include "shell/texture_manager.h"
#include "speech/speech.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "textbook/practice_screen.h"
#include "textbook/score_disc.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using testing::HasSubstr;
using testing::Not;

const std::vector<TestSentence> SENTENCES{
    {"I like to eat apples.", "I like to eat apples", true},
    {"My brother plays football on Sunday.", "My brother plays football on Sunday", true}};

class SentenceCardTest : public PracticeTest {
protected:
    void SetUp() override {
        PracticeTest::SetUp();
        buildLesson(SENTENCES);
    }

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
    EXPECT_GE(practice()->scores()[0], 80);
    EXPECT_THAT(right.shownHtml().toStdString(), HasSubstr("<span class='green'>like </span>"));
    EXPECT_THAT(right.shownHtml().toStdString(), Not(HasSubstr("'red'")));
    EXPECT_EQ(right.scoreDisc().pictureName(), levelLook(practice()->scores()[0]).picture);
    EXPECT_TRUE(right.userButton().visible());
    EXPECT_TRUE(QFileInfo::exists(right.ownRecordingFile()));
    EXPECT_TRUE(StateManager::isPracticeEnabled);

    recordCard(1, "The weather is cold today.");
    EXPECT_LT(practice()->scores()[1], 40);
    EXPECT_THAT(card(1).shownHtml().toStdString(), HasSubstr("'red'"));
    // The coloured text keeps the reference's capitals.
    EXPECT_THAT(card(1).shownHtml().toStdString(), HasSubstr("My "));

    const Rows rows = tableRows("sentence_log");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].integer("record"), 1);
    EXPECT_EQ(rows[0].integer("score"), practice()->scores()[0]);
}

TEST_F(SentenceCardTest, AThirdLowScoreInARowOpensTheTipsOnce) {
    openPractice();
    const auto lowScore = [&] { recordCard(1, "The weather is cold today."); };
    lowScore();
    lowScore();
    EXPECT_TRUE(popupTexts().empty());
    lowScore();
    ASSERT_EQ(popupTexts().size(), 1u);
    EXPECT_THAT(popupTexts()[0].toStdString(), HasSubstr("录音小助手"));
    lowScore();
    EXPECT_EQ(popupTexts().size(), 1u);
    EXPECT_EQ(card(1).recordCount(), 4);

    // A good score starts the count again.
    recordCard(1, "My brother plays football on Sunday.");
    ASSERT_GE(practice()->scores()[1], RecordTipCounter::LOW_SCORE);
    lowScore();
    lowScore();
    EXPECT_EQ(popupTexts().size(), 1u);
    lowScore();
    EXPECT_EQ(popupTexts().size(), 2u);
}

TEST_F(SentenceCardTest, SaysSoWhenTheMicrophoneCannotBeOpened) {
    openPractice();
    sound->hasMicrophone = false;
    tap(card(0).recordButton());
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
    sound->hold = true;
    sound->speak(synthesise("I like to eat apples."));
    tap(card(0).recordButton());
    EXPECT_TRUE(card(0).recording());
    EXPECT_EQ(card(0).recordButton().shownPicture(), TextureManager::FINISH);
    tap(card(1).originalButton());
    EXPECT_EQ(card(1).originalButton().shownPicture(), TextureManager::MIG);
    EXPECT_TRUE(card(0).recording());
}

TEST_F(SentenceCardTest, LeavingDuringARecordingEndsIt) {
    openPractice();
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
    EXPECT_TRUE(until(
        [&] {
            result = Speech::GetResult();
            return !result.isEmpty() && !result.contains("AudioRecordEnd");
        },
        10s));
    EXPECT_TRUE(tableRows("sentence_log").empty());
}

TEST_F(SentenceCardTest, ShowsWhatWasStoredBeforeWithoutSound) {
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
    writeFile(PracticeLog::recordingPath(CURRICULUM, BOOK, UNIT, LESSON, 100), QByteArray(96000, '\0'));
    openPractice();
    EXPECT_EQ(card(0).listenCount(), 3);
    EXPECT_EQ(card(0).scoreDisc().pictureName(), TextureManager::ICON_SCORE_3);
    EXPECT_TRUE(card(0).userButton().visible());
    EXPECT_TRUE(card(1).scoreDisc().pictureName().isEmpty());
    EXPECT_FALSE(card(1).userButton().visible());
    pass(200ms);
    EXPECT_TRUE(sound->played.empty());
}

TEST_F(SentenceCardTest, AnEllipsisWithALongReferenceGetsAFixedTextArea) {
    buildLesson({{"…", "abcdefghij abcdefghij abc"}, {"…", "abcdefghij abcdefghij ab"}});
    openPractice();
    EXPECT_EQ(card(0).height(), PracticeItem::ELLIPSIS_HEIGHT + PracticeItemBg::EXTRA_HEIGHT);
    EXPECT_LT(card(1).height(), PracticeItem::ELLIPSIS_HEIGHT + PracticeItemBg::EXTRA_HEIGHT);
}

TEST_F(SentenceCardTest, ThePupilsOwnRecordingPlaysForItsLength) {
    openPractice();
    recordCard(0, "I like to eat apples.");
    const qint64 bytes = QFileInfo(card(0).ownRecordingFile()).size();
    const size_t played = sound->played.size();
    tap(card(0).userButton());
    EXPECT_EQ(card(0).userButton().shownPicture(), TextureManager::PAUSE);
    pass(Millis(bytes / 32) - 100ms);
    EXPECT_EQ(card(0).userButton().shownPicture(), TextureManager::PAUSE);
    pass(200ms);
    EXPECT_EQ(card(0).userButton().shownPicture(), PracticeItemUserButton::AVATAR);
    EXPECT_GT(sound->played.size(), played);
}

} // namespace
} // namespace oralnest::test
