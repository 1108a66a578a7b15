/*
 * Decodes a recording by one of two routes, libmpg123 for names ending in .mp3 and libsndfile for
 * the rest, and brings it to 16 kHz mono floats. Both readers hand back the same interleaved form
 * with its channel count and rate, so the mixing and resampling after them need not know the
 * source. A failure to open, to find the format or to resample comes back as an empty optional,
 * whereas a file that opens but yields no samples gives an empty vector.
 */
#include "scorer/audio_file.h"

#include <mpg123.h>
#include <samplerate.h>
#include <sndfile.h>

#include <memory>

namespace oralnest::scoring {
namespace {

struct Decoded {
    std::vector<float> samples; // interleaved
    int channels = 1;
    int rate = 16000;
};

std::optional<Decoded> readMp3(const QString& path) {
    // The function-local static runs the library's set-up once, even when several worker threads
    // arrive here together.
    static const int initialised = mpg123_init();
    (void)initialised;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, nullptr),
                                                                    mpg123_delete);
    if (!handle)
        return std::nullopt;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clearing the default formats first leaves 32-bit float as the only output encoding. The read
    // loop reinterprets the bytes as float and depends on this.
    mpg123_format_none(handle.get());
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), path.toLocal8Bit().constData()) != MPG123_OK)
        return std::nullopt;
    Decoded out;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) {
        mpg123_close(handle.get());
        return std::nullopt;
    }
    out.rate = int(rate);
    out.channels = channels;
    std::vector<unsigned char> buffer(65536);
    for (;;) {
        size_t done = 0;
        const int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
        const auto* values = reinterpret_cast<const float*>(buffer.data());
        out.samples.insert(out.samples.end(), values, values + done / sizeof(float));
        // An error in mid-stream ends the loop just as the regular end does, and the samples
        // decoded up to then are kept.
        if (status == MPG123_DONE || (status != MPG123_OK && status != MPG123_NEW_FORMAT))
            break;
    }
    mpg123_close(handle.get());
    return out;
}

std::optional<Decoded> readSoundFile(const QString& path) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file(
        sf_open(path.toLocal8Bit().constData(), SFM_READ, &info), sf_close);
    if (!file || info.channels <= 0 || info.samplerate <= 0)
        return std::nullopt;
    Decoded out;
    out.channels = info.channels;
    out.rate = info.samplerate;
    // libsndfile counts in frames of one sample per channel, so 4096 stereo frames need 8192
    // floats.
    std::vector<float> block(size_t(4096) * info.channels);
    for (;;) {
        const sf_count_t frames = sf_readf_float(file.get(), block.data(), 4096);
        if (frames <= 0)
            break;
        out.samples.insert(out.samples.end(), block.begin(), block.begin() + frames * info.channels);
    }
    return out;
}

} // namespace

std::optional<std::vector<float>> readAudio16k(const QString& path) {
    auto decoded = path.endsWith(".mp3", Qt::CaseInsensitive) ? readMp3(path) : readSoundFile(path);
    if (!decoded)
        return std::nullopt;
    // The integer division drops an incomplete last frame.
    std::vector<float> mono(decoded->samples.size() / decoded->channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < decoded->channels; ++c)
            sum += decoded->samples[i * decoded->channels + c];
        // Averaging instead of summing keeps the mix within the range of the channels.
        mono[i] = sum / decoded->channels;
    }
    if (decoded->rate == 16000 || mono.empty())
        return mono;
    const double ratio = 16000.0 / decoded->rate;
    // One second at 44100 Hz has a ratio of about 0.363 and gets room for about 16000 samples plus
    // 16 to spare for rounding. The resize at the end cuts the vector to what was really produced.
    std::vector<float> out(size_t(mono.size() * ratio) + 16);
    SRC_DATA data{};
    data.data_in = mono.data();
    data.input_frames = long(mono.size());
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0)
        return std::nullopt;
    out.resize(data.output_frames_gen);
    return out;
}

} // namespace oralnest::scoring
