/*
 * Checks the speech bridge and the scoring attempt on top of it against a scripted native
 * extension. Calls made through Speech end up in ScriptedNative, which logs them in the global
 * script and answers GetResult from its queue. A test registers the extension, resets the script,
 * fills the queue, lets time pass and then reads the log.
 */
#include "platform/system/extension.h"
#include "speech/scoring_attempt.h"
#include "speech/speech.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

#include <deque>

namespace oralnest {
namespace {

using testing::ElementsAre;

/// Stands in for the extension's native side: notes the calls, and answers "GetResult" from a script.
struct Script {
    // Entries hold the function's name and, if there are arguments, the first one after a space.
    std::vector<QString> calls;
    std::deque<QString> results;
    int contextsOpened = 0;
};

// Global because the bridge creates and owns the native object, so a test has no other way to
// reach it.
Script script;

class ScriptedNative : public NativeExtension {
public:
    QVariant call(const QString& functionName, const QVariantList& arguments) override {
        script.calls.push_back(arguments.isEmpty() ? functionName
                                                   : functionName + " " + arguments[0].toString());
        if (functionName == "init")
            return "ready";
        if (functionName == "GetResult") {
            // An empty queue answers with an empty string, just like a scripted "", and the
            // attempt goes on polling.
            if (script.results.empty())
                return QString();
            const QString next = script.results.front();
            script.results.pop_front();
            return next;
        }
        return {};
    }
};

void registerScript() {
    ExtensionContext::registerExtension(SpeechAne::EXTENSION_ID, [] {
        ++script.contextsOpened;
        return std::make_unique<ScriptedNative>();
    });
}

TEST(SpeechBridge, MissingExtensionDoesNothingUntilOneIsThere) {
    ExtensionContext::unregisterExtension(SpeechAne::EXTENSION_ID);
    EXPECT_EQ(Speech::init(), std::nullopt);
    Speech::StartRecord("<invoke/>");
    Speech::PlayAudio("/nowhere.mp3");
    EXPECT_EQ(SpeechAne::GetResult(), std::nullopt);
    EXPECT_EQ(Speech::GetResult(), "");

    // Registering after the failed calls shows that a missing extension is not remembered: the
    // next init finds it.
    registerScript();
    script = {};
    EXPECT_EQ(Speech::init(), "ready");
    Speech::PlayAudio("/a.mp3");
    Speech::StopPlayAudio();
    Speech::EndRecord();
    // The four calls share a single context.
    EXPECT_EQ(script.contextsOpened, 1);
    EXPECT_THAT(script.calls, ElementsAre("init", "PlayAudio /a.mp3", "StopPlayAudio", "EndRecord"));
}

TEST(ScoringAttempt, EndsAtTheTimeLimitAndPollsUntilTheFinalResult) {
    registerScript();
    script = {};
    // One answer per poll. The fourth poll reports the end of recording, which triggers scoring.
    script.results = {"", "", "", "<invoke name=\"AudioRecordEnd\"/>", "", "<invoke name=\"AudioFailure\"/>"};
    Owner test;
    ScoringAttempt attempt;
    std::vector<QString> seen;
    const Millis limit = attempt.start("Hi!", {.timeLimit = [&] { seen.push_back("limit"); },
                                               .scoring = [&] { seen.push_back("scoring"); },
                                               .finished = [&](const QString& r) { seen.push_back(r); }});
    EXPECT_EQ(limit, 6000ms);
    EXPECT_TRUE(attempt.running());
    ASSERT_EQ(script.calls.size(), 1u);
    EXPECT_TRUE(script.calls[0].startsWith(R"(StartRecord <invoke name="SpAnalyzeOneSentence")"));

    script.calls.clear();
    test::wait(2900ms);
    // Five polls in 2.9 seconds fit an interval of 500ms, the last at 2500ms.
    EXPECT_THAT(script.calls, ElementsAre("GetResult", "GetResult", "GetResult", "GetResult", "GetResult"));
    EXPECT_THAT(seen, ElementsAre("scoring"));

    // The empty answers hold back the final result past the limit at 6000ms. The polls from 3000
    // to 6000ms use up seven of the eight, so the failure arrives at about 7000ms.
    script.results.insert(script.results.begin(), 8, "");
    script.calls.clear();
    test::wait(3200ms);
    EXPECT_THAT(seen, ElementsAre("scoring", "limit"));
    EXPECT_EQ(std::ranges::count(script.calls, "EndRecord"), 1);

    test::wait(10s);
    EXPECT_THAT(seen, ElementsAre("scoring", "limit", "<invoke name=\"AudioFailure\"/>"));
    EXPECT_FALSE(attempt.running());
    script.calls.clear();
    test::wait(2s);
    EXPECT_TRUE(script.calls.empty());
}

TEST(ScoringAttempt, StoppedOrRestartedAttemptDropsItsTimers) {
    registerScript();
    script = {};
    int finished = 0;
    ScoringAttempt attempt;
    attempt.start("yes|no", {.finished = [&](const QString&) { ++finished; }});
    attempt.start("yes|no", {.finished = [&](const QString&) { ++finished; }});
    script.calls.clear();
    test::wait(1100ms);
    // Two polls in 1100ms belong to one attempt. Had the first start's timer survived the second
    // start, there would be four.
    EXPECT_THAT(script.calls, ElementsAre("GetResult", "GetResult"));
    script.results = {"<invoke name=\"SpMultiChoiceDone\"/>"};
    test::wait(500ms);
    EXPECT_EQ(finished, 1);

    attempt.start("yes", {.finished = [&](const QString&) { ++finished; }});
    attempt.stop();
    // Cleared after the stop, so that whatever is logged from here on could come only from a timer
    // left running.
    script.calls.clear();
    test::wait(10s);
    EXPECT_TRUE(script.calls.empty());
}

} // namespace
} // namespace oralnest
