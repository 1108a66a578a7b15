/*
 * Checks writing, decoding, measuring and converting sound files, and the endpointer that decides
 * when a recording is over. The inputs are synthesised speech, generated noise and deliberately
 * broken files. Sample counts are turned into times at 16 kHz, where 16 samples make one
 * millisecond.
 */
#include "native/sound/audio_files.h"
#include "native/sound/endpointer.h"
#include "platform/system/audio_length.h"
#include "sound_files.h"
#include "support/environment.h"
#include "support/speech/fake_sound.h"

#include <gmock/gmock.h>

#include <sndfile.h>

namespace oralnest {
namespace {

QString scratch(const QString& name) {
    return test::scratchDir().filePath(name);
}

TEST(AudioFiles, WritesA16kMonoWavAndReadsItBack) {
    const Pcm tone = test::synthesise("Good morning");
    const QString path = scratch("sub/tone.wav");
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(writeWav16k(path, tone.samples));
    // No partial file may be left beside the finished one.
    EXPECT_FALSE(QFile::exists(path + ".part"));

    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    ASSERT_TRUE(file);
    sf_close(file);
    EXPECT_EQ(info.samplerate, 16000);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames, std::ssize(tone.samples));
    // A 44-byte header and two bytes for each sample: one second, 16000 samples, makes 32044
    // bytes.
    EXPECT_EQ(QFileInfo(path).size(), 44 + 2 * std::ssize(tone.samples));

    const std::optional<Pcm> read = decodeAudioFile(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->samples.size(), tone.samples.size());
    // Every 97th sample is enough to notice a shift or a wrong scale. One 16-bit step is about
    // 0.00003, so the tolerance is a little over three steps.
    for (size_t i = 0; i < tone.samples.size(); i += 97)
        EXPECT_NEAR(read->samples[i], tone.samples[i], 1e-4);
}

TEST(AudioFiles, DecodesAndMeasuresAVariableRateMp3WithoutHeader) {
    const Pcm sound = test::unevenSound(6);
    const QString path = test::writeVariableRateMp3(scratch("uneven.mp3"), sound);

    const std::optional<Pcm> decoded = decodeAudioFile(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sampleRate, 16000);
    EXPECT_EQ(decoded->channels, 1);
    // The encoder adds its delay and pads the last frame: at most three frames of 576 samples.
    EXPECT_GE(decoded->samples.size(), sound.samples.size());
    // The allowance comes to 2880 samples, or 180 ms.
    EXPECT_LE(decoded->samples.size(), sound.samples.size() + 3 * 576 + 1152);

    const std::optional<Millis> length = mp3Length(path);
    ASSERT_TRUE(length);
    // Both sides are whole milliseconds, with the rest cut off. If 97344 samples were decoded, the
    // length would have to be 6084 ms.
    EXPECT_EQ(length->count(), std::ssize(decoded->samples) * 1000 / 16000);
}

TEST(AudioFiles, MissingOrDamagedFilesGiveNothing) {
    const QString wav = scratch("good.wav");
    ASSERT_TRUE(writeWav16k(wav, test::synthesise("Hello").samples));
    QFile::copy(wav, scratch("cut.wav"));
    // Thirty bytes end inside the 44-byte header, so this file starts like a real WAV but holds no
    // samples.
    QFile(scratch("cut.wav")).resize(30);
    const QString paths[] = {
        scratch("absent.mp3"),
        test::writeFile(scratch("text.mp3"), QByteArray(4000, 'x')),
        test::writeFile(scratch("empty.mp3"), {}),
        test::writeFile(scratch("riff.wav"), "RIFF....WAVEjunk"),
        scratch("cut.wav"),
        test::scratchDir().path(),
    };
    for (const QString& path : paths) {
        EXPECT_FALSE(decodeAudioFile(path).has_value()) << path.toStdString();
        EXPECT_FALSE(mp3Length(path).has_value()) << path.toStdString();
    }
}

TEST(AudioFiles, ConvertsRateAndChannels) {
    const Pcm sound = test::synthesise("Hello");
    const Pcm stereo = convert(sound, 44100, 2);
    EXPECT_EQ(stereo.sampleRate, 44100);
    EXPECT_EQ(stereo.channels, 2);
    // Stereo samples are interleaved, so the count is divided by both channels and rate to get
    // seconds. The two lengths may differ by 2 ms.
    EXPECT_NEAR(double(stereo.samples.size()) / (2 * 44100), double(sound.samples.size()) / 16000, 0.002);
    const std::vector<float> back = to16k(toMono(stereo.samples, 2), 44100);
    EXPECT_NEAR(double(back.size()), double(sound.samples.size()), 16);
}

/// Where, in ms from the start, the endpointer ends a recording.
std::optional<int> endOf(const Pcm& sound) {
    Endpointer endpointer(sound.sampleRate);
    const std::span<const float> all = sound.samples;
    // Feeds blocks of 160 samples, 10 ms each, and reports the end of the block that stopped it: a
    // stop in the block at sample 8000 gives 8160 / 16 = 510 ms.
    for (size_t at = 0; at < all.size(); at += 160) {
        if (endpointer.feed(all.subspan(at, std::min<size_t>(160, all.size() - at))))
            return static_cast<int>((at + 160) / 16);
    }
    return std::nullopt;
}

TEST(Endpointer, WaitsOutPausesBetweenWordsAndEndsASecondAfterSpeech) {
    const Pcm word = test::synthesise("Hello");
    const int wordMillis = static_cast<int>(word.samples.size() / 16);
    const Pcm paused =
        test::joined({test::silence(500ms), word, test::silence(700ms), word, test::silence(3s)});
    const std::optional<int> end = endOf(paused);
    ASSERT_TRUE(end);
    // The speech ends after the first silence, both words and the pause. With a word of 400 ms
    // that is 2000 ms, so the recording must end between 2800 and 3300 ms. Ending in the 700 ms
    // pause would fall below that range.
    const int speechEnd = 500 + 2 * wordMillis + 700;
    EXPECT_GT(*end, speechEnd + 800);
    EXPECT_LT(*end, speechEnd + 1300);

    // Silence alone does not end a recording at 20 s, but the limit of 30 s does.
    EXPECT_EQ(endOf(test::silence(20s)), std::nullopt);
    EXPECT_EQ(endOf(test::silence(31s)), 30000);

    Endpointer loudRoom(16000);
    Pcm hum = test::silence(5s);
    // A steady tone of about 764 Hz at a low level must not be taken for speech.
    for (size_t i = 0; i < hum.samples.size(); ++i)
        hum.samples[i] += 0.05f * std::sin(float(i) * 0.3f);
    loudRoom.feed(hum.samples);
    EXPECT_FALSE(loudRoom.heardSpeech());
}

} // namespace
} // namespace oralnest
