/*
 * Reads sound files into interleaved float samples, changes their rate and channel count, and
 * writes 16 kHz recordings. decodeAudioFile picks a decoder by the file's first bytes, so a wrong
 * extension does no harm. convert first brings the sound to the wanted number of channels, by way
 * of mono when the counts differ, and then changes the rate with resample, which to16k uses as
 * well. Failure shows as an empty optional, as false or, from resample, as an empty vector.
 */
#include "native/sound/audio_files.h"

#include <QFile>
#include <QFileInfo>

#include <mpg123.h>
#include <samplerate.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>

namespace oralnest {
namespace {

std::optional<Pcm> decodeWav(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    Pcm sound{info.samplerate, info.channels, {}};
    sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, sound.samples.data(), info.frames);
    sf_close(file);
    // The header's frame count is a promise that a cut-off file does not keep, so the vector
    // shrinks to what was read: 900 stereo frames out of 1000 leave 1800 samples.
    sound.samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0) * info.channels));
    if (sound.empty() || sound.sampleRate <= 0 || sound.channels <= 0)
        return std::nullopt;
    return sound;
}

// Frees the decoder on every return path of decodeMp3, which has several early ones.
struct Mpg123Handle {
    mpg123_handle* handle = nullptr;
    ~Mpg123Handle() {
        if (handle)
            mpg123_delete(handle);
    }
};

std::optional<Pcm> decodeMp3(const QString& path) {
    // A function-local static runs the library's set-up once, even when two threads decode at the
    // same time.
    [[maybe_unused]] static const int initialised = mpg123_init();
    Mpg123Handle mp3;
    mp3.handle = mpg123_new(nullptr, nullptr);
    if (!mp3.handle)
        return std::nullopt;
    mpg123_param(mp3.handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats, then allows 32-bit float alone, because the read loop
    // counts the bytes it receives as floats.
    mpg123_format_none(mp3.handle);
    for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(mp3.handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(mp3.handle, QFile::encodeName(path).constData()) != MPG123_OK)
        return std::nullopt;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(mp3.handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
        return std::nullopt;
    // Keep the format fixed for the whole stream.
    mpg123_format_none(mp3.handle);
    mpg123_format(mp3.handle, rate, channels, MPG123_ENC_FLOAT_32);
    Pcm sound{static_cast<int>(rate), channels, {}};
    std::vector<float> buffer(16384);
    for (;;) {
        size_t done = 0;
        const int status = mpg123_read(mp3.handle, buffer.data(), buffer.size() * sizeof(float), &done);
        // `done` is in bytes. The samples are kept before the status is looked at, as the read
        // that reports the end may still deliver some; after an error in mid-stream, what was
        // decoded so far is kept too.
        sound.samples.insert(sound.samples.end(), buffer.begin(), buffer.begin() + done / sizeof(float));
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT)
            break;
    }
    if (sound.empty())
        return std::nullopt;
    return sound;
}

bool startsWithRiff(const QString& path) {
    QFile file(path);
    // An unreadable file also gives false and goes on to the MP3 decoder, which then fails to open
    // it.
    return file.open(QIODevice::ReadOnly) && file.read(4) == "RIFF";
}

std::vector<float> resample(std::vector<float> interleaved, int channels, int from, int to) {
    if (from == to || interleaved.empty())
        return interleaved;
    const double ratio = static_cast<double>(to) / from;
    const long frames = static_cast<long>(interleaved.size() / channels);
    // Leaves 16 spare frames for rounding: 1000 frames from 8000 to 16000 Hz get room for 2016,
    // and the vector is cut to the generated count afterwards.
    std::vector<float> out(static_cast<size_t>((std::ceil(frames * ratio) + 16) * channels));
    SRC_DATA data{};
    data.data_in = interleaved.data();
    data.input_frames = frames;
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size() / channels);
    data.src_ratio = ratio;
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, channels) != 0)
        return {};
    out.resize(static_cast<size_t>(data.output_frames_gen * channels));
    return out;
}

} // namespace

std::optional<Pcm> decodeAudioFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return startsWithRiff(path) ? decodeWav(path) : decodeMp3(path);
}

bool writeWav16k(const QString& path, std::span<const float> samples16k) {
    // Lies in the same folder as the target, so the rename stays on one file system and a failed
    // write leaves an older recording untouched.
    const QString aside = path + ".part";
    SF_INFO info{};
    info.samplerate = 16000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(aside).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // Makes samples beyond full scale stick at the 16-bit limit instead of wrapping round to the
    // opposite sign.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const auto frames = static_cast<sf_count_t>(samples16k.size());
    const bool written = sf_writef_float(file, samples16k.data(), frames) == frames;
    const bool closed = sf_close(file) == 0;
    std::error_code error;
    if (written && closed)
        std::filesystem::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData(),
                                error);
    if (!written || !closed || error) {
        QFile::remove(aside);
        return false;
    }
    return true;
}

std::vector<float> toMono(std::span<const float> interleaved, int channels) {
    if (channels <= 1)
        return {interleaved.begin(), interleaved.end()};
    // Integer division drops an incomplete last frame. Each frame is averaged, not summed, to stay
    // in range: 0.5 and 1.0 give 0.75.
    std::vector<float> mono(interleaved.size() / channels);
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += interleaved[frame * channels + c];
        mono[frame] = sum / channels;
    }
    return mono;
}

std::vector<float> to16k(std::vector<float> mono, int rate) {
    return resample(std::move(mono), 1, rate, 16000);
}

Pcm convert(const Pcm& sound, int rate, int channels) {
    std::vector<float> mapped;
    if (sound.channels == channels) {
        mapped = sound.samples;
    } else {
        const std::vector<float> mono = toMono(sound.samples, sound.channels);
        mapped.reserve(mono.size() * channels);
        for (float sample : mono)
            mapped.insert(mapped.end(), static_cast<size_t>(channels), sample);
    }
    return {rate, channels, resample(std::move(mapped), channels, sound.sampleRate, rate)};
}

} // namespace oralnest
