/*
 * Drives a ReadAloudCommand directly rather than through a page and checks the events it sends,
 * their order, and the row and sound file it leaves behind. SetUp() routes the command's own
 * events, two messages sent through UnitMessage and the three end callbacks into one list of
 * strings, so order can be compared across them. Time is virtual and moves through pass() and
 * until(), and the fake microphone is given its speech before a recording starts.
 */
#include "read_aloud_fixture.h"

#include "base/unit_message.h"
#include "content/startup_assets.h"
#include "platform/system/audio_length.h"
#include "records/data_manager.h"
#include "speech/scoring.h"
#include "speech/speech.h"
#include "support/waiting.h"
#include "workbook/exercise_audio.h"
#include "workbook/read_aloud_command.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

using namespace workbook;

class ReadAloudCommandTest : public ReadAloudTest {
protected:
    void SetUp() override {
        ReadAloudTest::SetUp();
        command = std::make_unique<ReadAloudCommand>();
        // The lambda keeps its own copy of the name, because the loop variable is gone by the time
        // an event arrives.
        for (const auto* type : {&ReadAloudCommand::SOUND_LENGTH, &ReadAloudCommand::RECORD_LENGTH,
                                 &ReadAloudCommand::USERSOUND_LENGTH, &ReadAloudCommand::AUDIT})
            command->addEventListener(*type, listening,
                                      [this, name = type->name](int data) { log(name, data); });
        UnitMessage::dispatch().addEventListener(
            ReadAloudCommand::END_RECORD, listening,
            [this](const QuestionPtr& q) { log("END_RECORD " + q->id); });
        UnitMessage::dispatch().addEventListener(
            ReadAloudCommand::RECORD_RESULT, listening,
            [this](const QuestionPtr& q) { log("RECORD_RESULT " + q->id + " " + q->score); });
        command->playEndFunc = [this] { log("playEnd"); };
        command->recordEndFunc = [this] { log("recordEnd"); };
        command->userPlayEndFunc = [this] { log("userPlayEnd"); };
    }
    void TearDown() override {
        // The command goes first, while the interface and listeners set up by the base fixture
        // still exist.
        command.reset();
        ReadAloudTest::TearDown();
    }

    // A value is appended after a space, as in "RECORD_LENGTH 8000". AUDIT events are counted
    // apart, so that exact comparisons of the list do not depend on how many of them arrive.
    void log(const QString& what, std::optional<int> data = std::nullopt) {
        if (what == "AUDIT")
            ++audits;
        else
            events << (data ? what + " " + QString::number(*data) : what);
    }
    /// Records `spoken` for the question and waits for the result.
    void recordSaying(const QuestionPtr& asked, const QString& spoken) {
        sound->speak(joined({silence(300ms), synthesise(spoken)}));
        command->recordSound(asked);
        // Both conditions are needed: the callback has run and the recording is over. The list is
        // searched as a whole, so clear it before a second recording, or the "recordEnd" of the
        // first one meets the first condition at once.
        if (!until([&] { return events.contains("recordEnd") && !command->recording(); }))
            throw std::runtime_error("no result");
    }

    std::unique_ptr<ReadAloudCommand> command;
    QStringList events;
    int audits = 0;
};

TEST_F(ReadAloudCommandTest, ModelAudioReportsItsLengthThenItsEndAndStopDropsTheEnd) {
    const QuestionPtr asked = question("7451111");
    const Millis length = *mp3Length(ModelAudio::pathOf(asked->mp3));
    command->playOriginalSound(asked->mp3);
    // Compared with no time passed since the call: the length is announced synchronously, the end
    // comes later.
    EXPECT_EQ(events, QStringList{"SOUND_LENGTH " + QString::number(length.count())});
    pass(length + 100ms);
    EXPECT_EQ(events.last(), "playEnd");
    EXPECT_EQ(sound->played.size(), 1u);

    events.clear();
    command->playOriginalSound(asked->mp3);
    pass(length / 2);
    command->stopSound();
    command->isStop = true;
    // The full length passes after the stop at half-way, so a "playEnd" that was still pending
    // would show up here.
    pass(length);
    EXPECT_EQ(events, QStringList{"SOUND_LENGTH " + QString::number(length.count())});
}

TEST_F(ReadAloudCommandTest, MissingAudioEndsLaterWithoutALengthSoACallbackSetAfterTheCallIsUsed) {
    for (const QString& name : {QString("nothing.mp3"), QString(), QString("../../data107.db")}) {
        events.clear();
        // With no callback set during the call, an end reported synchronously would be lost and
        // the list would stay empty. It arrives in pass(), which shows that playEndFunc is read
        // when the end is due.
        command->playEndFunc = nullptr;
        command->playOriginalSound(name);
        EXPECT_TRUE(events.isEmpty()) << name.toStdString();
        command->playEndFunc = [this] { log("late end"); };
        pass(100ms);
        EXPECT_EQ(events, QStringList{"late end"}) << name.toStdString();
    }
    EXPECT_TRUE(sound->played.empty());
    EXPECT_FALSE(command->isSoundFile("../data107.db"));
    EXPECT_TRUE(
        command->isSoundFile(unitFolderName(SAMPLE_CURRICULUM, SAMPLE_BOOK, SAMPLE_UNIT) + "/story.mp3"));
}

TEST_F(ReadAloudCommandTest, ARecordingIsScoredStoredAsItsRowAndKeptUnderTheWholeNumberId) {
    const QuestionPtr asked = question("7451112");
    asked->id = " 007451112"; // as a file may write it
    recordSaying(asked, "Good morning!");
    ASSERT_GE(events.size(), 4);
    EXPECT_EQ(events[0], "RECORD_LENGTH 8000"); // "Good morning|Morning": three words
    const QStringList tail = events.mid(events.size() - 3);
    // The events carry the id exactly as the question holds it, blank and zeros included, whereas
    // the row and the file below use 7451112. The recordEnd callback runs before the result is
    // announced.
    EXPECT_EQ(tail, (QStringList{"END_RECORD " + asked->id, "recordEnd",
                                 "RECORD_RESULT " + asked->id + " " + asked->score}));
    EXPECT_GE(audits, 1);
    EXPECT_GE(asked->score.toInt(), 80);
    EXPECT_TRUE(asked->result.contains("SpMultiChoiceDone"));

    const std::optional<Row> stored = row("7451112");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->integer("score"), asked->score.toInt());
    EXPECT_EQ(stored->integer("isRecord"), 1);
    EXPECT_EQ(stored->integer("isDo"), 1);
    const QString file = DataManager::getResourceRecord().filePath("7451112.wav");
    ASSERT_TRUE(QFileInfo::exists(file));
    const qint64 firstSize = QFileInfo(file).size();

    // Again, longer: the one row is updated and the one file replaced.
    events.clear();
    recordSaying(asked, "Good morning! Good morning! Good morning!");
    EXPECT_EQ(tableRows("question").size(), 1u);
    EXPECT_EQ(row("7451112")->integer("score"), asked->score.toInt());
    // More speech makes a larger file; together with the file count of 1 this shows that the old
    // recording was replaced.
    EXPECT_GT(QFileInfo(file).size(), firstSize);
    EXPECT_EQ(DataManager::getResourceRecord().entryList(QDir::Files).size(), 1);

    events.clear();
    command->playUserSound(asked);
    const Millis length = ownRecordingLength(QFileInfo(file).size());
    EXPECT_EQ(events, QStringList{"USERSOUND_LENGTH " + QString::number(length.count())});
    pass(length + 100ms);
    EXPECT_EQ(events.last(), "userPlayEnd");
}

TEST_F(ReadAloudCommandTest, AQuestionWithoutAWholeNumberIdIsScoredButNothingIsStored) {
    const QuestionPtr asked = question("7451111");
    // With "../" in front this is not a whole number, and as a file name it would point outside
    // the recordings folder. Scoring does not need the id, so the result is still sent.
    asked->id = "../7451111";
    recordSaying(asked, "Hello! I'm Lily.");
    EXPECT_TRUE(events.contains("RECORD_RESULT ../7451111 " + asked->score));
    EXPECT_TRUE(tableRows("question").empty());
    EXPECT_TRUE(DataManager::getResourceRecord().entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(ReadAloudCommand::recordFile(*asked).isEmpty());

    events.clear();
    command->playUserSound(asked);
    EXPECT_TRUE(events.isEmpty());
    pass(100ms);
    EXPECT_EQ(events, QStringList{"userPlayEnd"});
}

TEST_F(ReadAloudCommandTest, AStoppedRecordingLeavesNoEventRowOrFile) {
    const QuestionPtr asked = question("7451111");
    sound->speak(silence(100ms));
    sound->hold = true;
    std::optional<ExpectedStall> stalled{std::in_place}; // the recording's microphone, until it is stopped
    command->recordSound(asked);
    pass(1s);
    command->stopSound();
    command->isStop = true;
    stalled.reset();
    // 15 s runs well past the announced 8000, taken in milliseconds like the other lengths, so a
    // time limit left running after the stop would add an event.
    pass(15s);
    EXPECT_EQ(events, QStringList{"RECORD_LENGTH 8000"}); // "Hello I'm Lily"
    EXPECT_TRUE(tableRows("question").empty());
    EXPECT_FALSE(QFileInfo::exists(ReadAloudCommand::recordFile(*asked)));
}

} // namespace
} // namespace oralnest::test
