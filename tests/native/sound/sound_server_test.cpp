/*
 * Tests the speech extension with real audio streams, through a PulseAudio server started for the
 * test. Speech written to a WAV is played into a null sink, whose monitor serves as the default
 * microphone, so the extension records, scores and stores it as it would a voice. The server's own
 * lists of streams tell when the extension is recording or playing. A second test starts no server
 * and expects the recording to fail.
 */
#include "native/sound/audio_files.h"
#include "native/sound/speech_extension.h"
#include "platform/system/extension.h"
#include "support/environment.h"
#include "support/speech/fake_sound.h"
#include "support/waiting.h"

#include <QProcess>
#include <QStandardPaths>

#include <gmock/gmock.h>

#include <pugixml.hpp>

namespace oralnest {
namespace {

/// A private sound server whose default microphone hears what is played into its sink "mic".
class SoundServer {
public:
    SoundServer() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
        // The server keeps its per-user files under the scratch folder instead of the real home.
        environment.insert("HOME", test::scratchDir().path());
        server_.setProcessEnvironment(environment);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(QProcess::nullDevice());
        // With -n the default start-up script is skipped, so only these modules are loaded. The
        // order matters: the remapped source needs the monitor of the sink loaded before it.
        server_.start("pulseaudio",
                      {"-n", "--daemonize=no", "--exit-idle-time=-1", "-L", "module-native-protocol-unix",
                       "-L", "module-null-sink sink_name=mic rate=16000 channels=1 norewinds=1", "-L",
                       "module-remap-source master=mic.monitor source_name=vmic"});
    }

    ~SoundServer() {
        // Asks the server to stop, waits up to five seconds and then kills it. The last wait makes
        // sure that the process has ended before its QProcess is destroyed.
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished();
    }

    // Until the server answers, pactl prints no such line on its standard output, so this stays
    // false and can be polled.
    bool ready() { return run("pactl", {"info"}).contains("Default Source: vmic"); }
    bool listening() { return !run("pactl", {"list", "short", "source-outputs"}).trimmed().isEmpty(); }
    bool playing() { return !run("pactl", {"list", "short", "sink-inputs"}).trimmed().isEmpty(); }

    // Blocks until the program ends or the default wait of QProcess runs out, and returns standard
    // output only. A program that could not start gives an empty result.
    static QByteArray run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return process.readAllStandardOutput();
    }

private:
    QProcess server_;
};

TEST(SoundServer, RecordsAndScoresSpeechFromTheDefaultMicrophone) {
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty() ||
        QStandardPaths::findExecutable("pacat").isEmpty())
        GTEST_SKIP() << "no pulseaudio";
    SoundServer server;
    // The server starts in the background, so the extension may only be used once the virtual
    // microphone is the default source.
    ASSERT_TRUE(test::spinUntil([&] { return server.ready(); }));

    registerSpeechExtension();
    const auto context = ExtensionContext::createExtensionContext(SPEECH_EXTENSION_ID);
    ASSERT_TRUE(context);
    context->call("init");
    context->call("StartRecord",
                  {R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments>)"
                   R"(<number>10</number><string>Where is my red bag</string></arguments></invoke>)"});
    // Playing before the recording stream is open would lose the first words.
    ASSERT_TRUE(test::spinUntil([&] { return server.listening(); }));

    const QString speech = test::scratchDir().filePath("speech.wav");
    ASSERT_TRUE(writeWav16k(speech, test::synthesise("Where is my red bag?").samples));
    QProcess player;
    player.start("pacat", {"--playback", "--device=mic", "--file-format=wav", speech});

    std::vector<QString> seen;
    // Polls until a text arrives that is not the end-of-recording notice, and keeps each text on
    // the way. Empty answers mean that nothing is ready yet.
    ASSERT_TRUE(test::spinUntil([&] {
        const QString result = context->call("GetResult").toString();
        if (!result.isEmpty())
            seen.push_back(result);
        return !result.isEmpty() && !result.contains("AudioRecordEnd");
    }));
    // The player must be gone before playback is tested below, since its stream would also count
    // as playing.
    player.waitForFinished();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(seen.front().contains("AudioRecordEnd"));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(seen.back().toUtf8().constData())) << seen.back().toStdString();
    const pugi::xml_node arguments = document.child("invoke").child("arguments");
    EXPECT_STREQ(document.child("invoke").attribute("name").value(), "SpAnalyzeOneSentenceDone");
    int marks = 0, sum = 0;
    for (const pugi::xml_node& property : arguments.child("array").children("property")) {
        ++marks;
        sum += property.child("number").text().as_int();
    }
    // One mark for each of the five words in the sentence.
    EXPECT_EQ(marks, 5);
    // The average mark times ten: marks of 8, 7, 9, 6 and 8 add up to 38 and give 76. The maximum
    // with 1 avoids a division by zero, because the check above does not stop the test.
    EXPECT_GE(sum * 10 / std::max(marks, 1), 70) << seen.back().toStdString();

    const std::optional<Pcm> recording = decodeAudioFile(lastRecordingPath());
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->sampleRate, 16000);
    EXPECT_EQ(recording->channels, 1);

    context->call("PlayAudio", {lastRecordingPath()});
    EXPECT_TRUE(test::spinUntil([&] { return server.playing(); }));
    context->call("StopPlayAudio");
    // Stopping is not assumed to be immediate, so the stream is polled until it has left the
    // server's list.
    EXPECT_TRUE(test::spinUntil([&] { return !server.playing(); }));
}

TEST(SoundServer, WithoutOneRecordingFailsAndNothingPlays) {
    registerSpeechExtension();
    const auto context = ExtensionContext::createExtensionContext(SPEECH_EXTENSION_ID);
    ASSERT_TRUE(context);
    context->call("StartRecord", {R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments>)"
                                  R"(<number>10</number><string>Hello</string></arguments></invoke>)"});
    const QString wav = test::scratchDir().filePath("hello.wav");
    ASSERT_TRUE(writeWav16k(wav, test::synthesise("Hello").samples));
    // Playback is asked for while the recording has no server either; it must not keep the failure
    // from being reported.
    context->call("PlayAudio", {wav});
    QString result;
    ASSERT_TRUE(test::spinUntil([&] {
        result = context->call("GetResult").toString();
        return !result.isEmpty() && !result.contains("AudioRecordEnd");
    }));
    EXPECT_TRUE(result.contains("AudioFailure")) << result.toStdString();
    // Stopping must also be accepted when nothing could be played.
    context->call("StopPlayAudio");
}

} // namespace
} // namespace oralnest
