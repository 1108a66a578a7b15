/*
 * Tests the speech extension on a fake sound device, from the XML call to the XML result. The
 * fixture's helpers queue speech, start a recording, poll "GetResult" and parse the final text
 * into marks. A recording yields a notice that it has ended and then one final result, and each
 * text is handed out once. The tests also cover silence, a missing microphone, early ending,
 * abandoned attempts and playback, including what happens to the stored WAV.
 */
#include "native/sound/audio_files.h"
#include "native/sound/speech_extension.h"
#include "platform/system/extension.h"
#include "sound_files.h"
#include "support/environment.h"
#include "support/speech/fake_sound.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

#include <pugixml.hpp>
#include <sndfile.h>

namespace oralnest {
namespace {

// The text goes in unescaped, so callers pass plain words without XML markup characters.
QString sentence(const QString& text) {
    return R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments><number>10</number><string>)" +
           text + "</string></arguments></invoke>";
}

QString choice(const QStringList& alternatives) {
    QString array;
    // The id is the position in the list from 0, and the result names the chosen alternative by
    // the same count.
    for (qsizetype i = 0; i < alternatives.size(); ++i)
        array += QString(R"(<property id="%1"><string>%2</string></property>)").arg(i).arg(alternatives[i]);
    return R"(<invoke name="SpMultipleChoice" returntype="xml"><arguments><number>10</number><array>)" +
           array + "</array></arguments></invoke>";
}

/// The marks and, for a choice, the alternative, read the way the app reads them.
struct Final {
    QString name;
    std::vector<int> marks;
    // Stays -1 when the result names no alternative, as for a single sentence.
    int alternative = -1;
    // The average mark times ten, cut to a whole number: 8, 7 and 9 give 240 / 3 = 80. No marks
    // give 0 instead of a division by zero.
    int score() const {
        int sum = 0;
        for (int mark : marks)
            sum += mark;
        return marks.empty() ? 0 : 10 * sum / static_cast<int>(marks.size());
    }
};

Final readFinal(const QString& text) {
    pugi::xml_document document;
    const QByteArray bytes = text.toUtf8();
    // A text that cannot be parsed fails the test but does not stop it; pugixml's empty nodes then
    // give an empty name and no marks.
    EXPECT_TRUE(document.load_buffer(bytes.constData(), bytes.size())) << bytes.constData();
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node arguments = root.child("arguments");
    Final read{root.attribute("name").value(), {}, -1};
    for (const pugi::xml_node& property : arguments.child("array").children("property"))
        read.marks.push_back(property.child("number").text().as_int(-1));
    // The first number is not the alternative; the second one is, and it is read only if it
    // exists.
    auto numbers = arguments.children("number");
    if (std::distance(numbers.begin(), numbers.end()) >= 2)
        read.alternative = std::next(numbers.begin())->text().as_int(-1);
    return read;
}

struct WavInfo {
    int rate = 0, channels = 0, format = 0;
    qint64 frames = 0;
};

std::optional<WavInfo> wavInfo(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    sf_close(file);
    return WavInfo{info.samplerate, info.channels, info.format, info.frames};
}

class SpeechExtension : public testing::Test {
protected:
    void SetUp() override {
        context = ExtensionContext::createExtensionContext(SPEECH_EXTENSION_ID);
        ASSERT_TRUE(context);
        EXPECT_FALSE(context->call("init").toString().isEmpty());
    }

    QString getResult() { return context->call("GetResult").toString(); }

    /// Every text that "GetResult" gives until the final one, the WAV as it stood when that came.
    std::vector<QString> resultsUntilFinal() {
        // Polls at most 20 times and settles before each, so a result that never comes cannot hang
        // the test. The list may then lack a final text or be empty, which callers have to check.
        std::vector<QString> seen;
        for (int poll = 0; poll < 20; ++poll) {
            test::settle();
            const QString result = getResult();
            if (result.isEmpty())
                continue;
            seen.push_back(result);
            if (!result.contains("AudioRecordEnd")) {
                // Measured as soon as the final result is seen, because by then the file must
                // already be complete.
                wavWhenFinal = wavInfo(lastRecordingPath());
                break;
            }
        }
        return seen;
    }

    /// Says `spoken` for `reference` and gives the final result.
    Final score(const QString& callString, const QString& spoken) {
        // The speech is queued before the recording starts, behind 400 ms of silence like a child
        // who does not speak at once.
        device->speak(test::joined({test::silence(400ms), test::synthesise(spoken)}));
        context->call("StartRecord", {callString});
        const std::vector<QString> seen = resultsUntilFinal();
        EXPECT_GE(seen.size(), 2u);
        // The check above does not stop the function, so this return keeps the front and back of a
        // short list from being read as a full result.
        if (seen.size() < 2)
            return {};
        EXPECT_TRUE(seen.front().contains("AudioRecordEnd")) << (seen.front()).toStdString();
        return readFinal(seen.back());
    }

    // Initialised before SetUp runs, so the fake device is in place when the context is created;
    // it is also released after the context.
    std::shared_ptr<test::FakeSoundDevice> device = test::useFakeSound();
    std::unique_ptr<ExtensionContext> context;
    std::optional<WavInfo> wavWhenFinal;
};

TEST_F(SpeechExtension, ScoresASentenceReadWellHighAndAWrongOneLow) {
    // A microphone of its own rate and channels, converted to 16 kHz mono.
    device->microphoneRate = 44100;
    device->microphoneChannels = 2;
    const Final good = score(sentence("I like to eat apples"), "I like to eat apples.");
    EXPECT_EQ(good.name, "SpAnalyzeOneSentenceDone");
    EXPECT_EQ(good.marks.size(), 5u);
    EXPECT_GE(good.score(), 80);
    ASSERT_TRUE(wavWhenFinal);
    EXPECT_EQ(wavWhenFinal->rate, 16000);
    EXPECT_EQ(wavWhenFinal->channels, 1);
    EXPECT_EQ(wavWhenFinal->format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // The leading silence is 400 * 16 = 6400 frames. With 24000 frames of speech this makes 30400,
    // and the file must hold between 43200 and 54400: the recording stops 0.8 to 1.5 s after the
    // speech.
    const qint64 spokenFrames = std::ssize(test::synthesise("I like to eat apples.").samples) + 400 * 16;
    EXPECT_GT(wavWhenFinal->frames, spokenFrames + 800 * 16);
    EXPECT_LT(wavWhenFinal->frames, spokenFrames + 1500 * 16);
    EXPECT_EQ(getResult(), "");

    const Final wrong = score(sentence("my brother plays football on sunday"), "The weather is cold today.");
    // The marks follow the six words that were asked for, not the five that were spoken.
    EXPECT_EQ(wrong.marks.size(), 6u);
    EXPECT_LT(wrong.score(), 40);
}

TEST_F(SpeechExtension, ScoresTheAlternativeThatWasSaid) {
    const Final said =
        score(choice({"I have a red bike", "She likes green apples"}), "She likes green apples.");
    EXPECT_EQ(said.name, "SpMultiChoiceDone");
    // Index 1 is the second alternative. Its four words also set it apart from the first, which
    // has five.
    EXPECT_EQ(said.alternative, 1);
    EXPECT_EQ(said.marks.size(), 4u);
}

TEST_F(SpeechExtension, SilenceEndsInFailureWithoutWaitingForever) {
    context->call("StartRecord", {sentence("Good morning")});
    const std::vector<QString> seen = resultsUntilFinal();
    ASSERT_FALSE(seen.empty());
    // Silence may be reported as a failure or as a very low score; either is accepted, as long as
    // a final text comes.
    const bool failed = seen.back().contains("AudioFailure");
    EXPECT_TRUE(failed || readFinal(seen.back()).score() < 20) << seen.back().toStdString();
}

TEST_F(SpeechExtension, NoMicrophoneEndsInFailure) {
    device->hasMicrophone = false;
    context->call("StartRecord", {sentence("Good morning")});
    // Read without settling first, so the failure must be ready as soon as the call returns.
    const QString result = getResult();
    EXPECT_TRUE(result.contains("AudioFailure")) << result.toStdString();
    EXPECT_EQ(getResult(), "");
    EXPECT_FALSE(QFile::exists(lastRecordingPath()));
}

TEST_F(SpeechExtension, EndRecordEndsARecordingAndIsHarmlessWithoutOne) {
    // Ending a recording that does not exist must not produce a result.
    context->call("EndRecord");
    EXPECT_EQ(getResult(), "");

    // The held microphone keeps the recording open after the speech, so here it is the explicit
    // call that ends it.
    device->hold = true;
    device->speak(test::synthesise("Good morning, Miss Li."));
    context->call("StartRecord", {sentence("Good morning Miss Li")});
    ASSERT_TRUE(test::spinUntil([&] { return device->spoken(); }));
    EXPECT_EQ(getResult(), "");
    context->call("EndRecord");
    context->call("EndRecord");
    const std::vector<QString> seen = resultsUntilFinal();
    // Exactly the notice and the final result: the second "EndRecord" must not add another pair.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(readFinal(seen.back()).marks.size(), 4u);
    context->call("EndRecord");
    EXPECT_EQ(getResult(), "");
}

TEST_F(SpeechExtension, NewAttemptDiscardsTheOldResultAndRecording) {
    device->speak(test::joined({test::silence(400ms), test::synthesise("Hello, Tom.")}));
    context->call("StartRecord", {sentence("Hello Tom")});
    // The first attempt is finished and its file written, but its result is deliberately not
    // fetched.
    test::settle();
    ASSERT_TRUE(QFile::exists(lastRecordingPath()));

    // Left unfetched, and the next one is abandoned while it is being scored.
    device->speak(test::joined({test::silence(400ms), test::synthesise("Thank you.")}));
    context->call("StartRecord", {sentence("Thank you")});
    // Starting again removes the old file at once, so a recording can never be taken for that of
    // the new attempt.
    EXPECT_FALSE(QFile::exists(lastRecordingPath()));
    ASSERT_TRUE(test::spinUntil([&] { return device->spoken(); }));
    context->call("EndRecord");

    device->hold = true;
    device->speak({});
    context->call("StartRecord", {choice({"yes", "no"})});
    EXPECT_FALSE(QFile::exists(lastRecordingPath()));
    {
        // The held microphone keeps its recording open; only the abandoned scoring is waited for.
        const test::ExpectedStall recording;
        test::settle();
    }
    // Neither the unfetched first result nor the abandoned second one may appear under the third
    // attempt.
    EXPECT_EQ(getResult(), "");
    EXPECT_FALSE(QFile::exists(lastRecordingPath()));
    context->call("EndRecord");
    const std::vector<QString> seen = resultsUntilFinal();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back().contains("AudioFailure")) << (seen.back()).toStdString();
    EXPECT_EQ(getResult(), "");
}

TEST_F(SpeechExtension, PlaysWavAndMp3AndNothingForMissingOrDamagedFiles) {
    const QString wav = test::scratchDir().filePath("hello.wav");
    ASSERT_TRUE(writeWav16k(wav, test::synthesise("Hello").samples));
    const QString mp3 =
        test::writeVariableRateMp3(test::scratchDir().filePath("uneven.mp3"), test::unevenSound(2));
    context->call("PlayAudio", {wav});
    // Lets the first sound finish before the second starts, so that both are recorded as played.
    test::settle();
    context->call("PlayAudio", {mp3});
    test::settle();
    ASSERT_EQ(device->played.size(), 2u);
    EXPECT_EQ(device->played[0].samples.size(), test::synthesise("Hello").samples.size());
    // Two seconds at 16 kHz are 32000 samples; the MP3 may come out longer because the encoder
    // pads it.
    EXPECT_GE(device->played[1].samples.size(), 32000u);

    const QString damaged =
        test::writeFile(test::scratchDir().filePath("damaged.mp3"), QByteArray(3000, 'z'));
    for (const QString& path : {test::scratchDir().filePath("missing.mp3"), damaged, QString()})
        context->call("PlayAudio", {path});
    // This valid sound is stopped before the work settles, so it must not join the two already
    // played. The single stop also shows that the unusable paths caused none.
    context->call("PlayAudio", {wav});
    context->call("StopPlayAudio");
    test::settle();
    EXPECT_EQ(device->played.size(), 2u);
    EXPECT_EQ(device->stops, 1);
}

} // namespace
} // namespace oralnest
