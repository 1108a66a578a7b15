#include "native/sound/speech_extension.h"
#include "speech/scoring.h"
#include "speech/scoring_attempt.h"
#include "speech/speech.h"
#include "support/speech/fake_sound.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

/// One attempt from the app's side against the real extension, with the pupil played by a synthetic voice.
class Scoring : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Speech::init()); }

    void say(const QString& spoken) {
        device->speak(test::joined({test::silence(300ms), test::synthesise(spoken)}));
    }

    QString attempt(const QString& reference) {
        ScoringAttempt scoring;
        QString result;
        scoring.start(reference, {.scoring = [&] { ++scoringPolls; },
                                  .finished = [&](const QString& r) { result = r; }});
        EXPECT_TRUE(test::waitUntil([&] { return !scoring.running(); }, 40s));
        return result;
    }

    /// One for the process, as the bridge keeps the context that it opened first.
    static test::FakeSoundDevice* sharedDevice() {
        static const std::shared_ptr<test::FakeSoundDevice> device = test::useFakeSound();
        device->speak({});
        return device.get();
    }

    test::FakeSoundDevice* device = sharedDevice();
    int scoringPolls = 0;
};

TEST_F(Scoring, ASentenceSaidWellComesOutGreen) {
    say("Hello, Tom!");
    const QString result = attempt("Hello, Tom!");
    EXPECT_GE(scoringPolls, 1);
    EXPECT_GE(getScore(result, "Hello, Tom!"), 80) << result.toStdString();
    EXPECT_EQ(
        getColorSentence(result, "Hello, Tom!"),
        "<span class='fontname'><span class='green'>Hello, </span><span class='green'>Tom! </span></span>");
    EXPECT_TRUE(QFile::exists(Speech::recordingPath()));
}

TEST_F(Scoring, TheAlternativeSaidIsTheOneColoured) {
    const QString reference = "Yes, I do.|No, I don't.";
    say("No, I don't.");
    const QString result = attempt(reference);
    const SpeechResult read = readResult(result, reference);
    EXPECT_EQ(read.alternative, 1) << result.toStdString();
    EXPECT_EQ(read.marks.size(), 3u);
    const QString coloured = getColorSentence(result, reference);
    EXPECT_TRUE(coloured.startsWith("<span class='fontname'><span class='green'>No, "))
        << coloured.toStdString();
}

TEST_F(Scoring, SilenceGivesAFinishedAttemptWithoutMarks) {
    const QString result = attempt("Good morning");
    EXPECT_FALSE(result.isEmpty());
    EXPECT_LT(getScore(result, "Good morning"), 20);
}

// The engine hands its one result to whoever polls first, so a new attempt takes it from the one before,
// which then neither polls nor ends a recording at its time limit.
TEST_F(Scoring, AnAttemptStartedOverAnotherHasTheEngineToItself) {
    ScoringAttempt first, second;
    int firstCalls = 0;
    first.start("Good morning", {.timeLimit = [&] { ++firstCalls; },
                                 .scoring = [&] { ++firstCalls; },
                                 .finished = [&](const QString&) { ++firstCalls; }});
    say("Hello, Tom!");
    QString result;
    second.start("Hello, Tom!", {.finished = [&](const QString& r) { result = r; }});
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(test::waitUntil([&] { return !second.running(); }, 40s));
    EXPECT_GE(getScore(result, "Hello, Tom!"), 80) << result.toStdString();
    // Past the first attempt's time limit.
    test::wait(8s);
    EXPECT_EQ(firstCalls, 0);
}

} // namespace
} // namespace oralnest
