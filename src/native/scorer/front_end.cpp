/*
 * Prepares audio for the acoustic model and the frame network: cuts a recording to its speech,
 * computes cepstra with the Sphinx front end, derives the model's features and measures frame
 * levels. These steps share a 160-sample hop, so their frame numbers refer to nearly the same
 * moments.
 */
#include "native/scorer/front_end.h"

#include <fe.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace oralnest::scoring {
namespace {

constexpr int rate = 16000;
constexpr int hop = 160;

struct ConfigFree {
    void operator()(cmd_ln_t* config) const { cmd_ln_free_r(config); }
};
struct FrontEndFree {
    void operator()(fe_t* fe) const { fe_free(fe); }
};

} // namespace

std::vector<short> trimmedSamples(std::span<const float> samples) {
    const int n = int(samples.size());
    const int frames = n / hop;
    std::vector<double> energy(frames);
    for (int f = 0; f < frames; ++f) {
        double sum = 0;
        for (int i = 0; i < hop; ++i)
            sum += double(samples[f * hop + i]) * samples[f * hop + i];
        energy[f] = sum;
    }
    // Energy of each 100 ms window.
    std::vector<double> window(frames, 0);
    double loudest = 0;
    for (int f = 0; f < frames; ++f) {
        double sum = 0;
        // Window f looks ahead over frames f to f + 9, and is shorter at the end of the recording.
        for (int k = f; k < std::min(frames, f + 10); ++k)
            sum += energy[k];
        window[f] = sum;
        loudest = std::max(loudest, sum);
    }
    int first = 0, last = frames;
    // A recording of pure zeros has no threshold and is kept whole.
    if (loudest > 0) {
        const double threshold = loudest * 0.01; // 20 dB
        first = int(std::find_if(window.begin(), window.end(), [&](double e) { return e >= threshold; }) -
                    window.begin());
        last = frames -
               int(std::find_if(window.rbegin(), window.rend(), [&](double e) { return e >= threshold; }) -
                   window.rbegin());
        // The search ends one past the start of the last loud window, so ten more frames are
        // needed to take in its sound: a start at 200 gives 201, then 211.
        last = std::min(frames, last + 10);
    }
    const int begin = std::max(0, first * hop - rate / 2);
    const int end = std::min(n, last * hop + rate / 2);
    std::vector<short> out;
    out.reserve(std::max(0, end - begin));
    // The fixed seed makes the same recording give the same samples, and so the same scores, on
    // each run.
    std::uint32_t seed = 12345;
    for (int i = begin; i < end; ++i) {
        // The product wraps modulo 2^32; the top two bits are used because the low bits of such a
        // generator repeat quickly.
        seed = seed * 1664525u + 1013904223u;
        const float dither = float(int(seed >> 30) - 1) * 0.5f; // -0.5, 0, 0.5, 1 in sample units
        // Clamped after the dither, since a full-scale sample plus 1 would be 32768 and not fit a
        // short.
        const float v = std::clamp(samples[i] * 32767.0f + dither, -32768.0f, 32767.0f);
        out.push_back(short(std::lrint(v)));
    }
    return out;
}

Eigen::MatrixXf cepstra(const std::vector<short>& samples, float warp, int count) {
    // At warp 1.16 the filters span about 151 to 7888 Hz; at 1.26 the upper edge would be 8568 and
    // is held at 7990, below half the sampling rate.
    const std::string lower = std::to_string(130.0f * warp),
                      upper = std::to_string(std::min(6800.0f * warp, 7990.0f));
    const std::string ncep = std::to_string(count);
    // Silence removal stays off because dropped frames would shift the rest against the energies,
    // and dither because trimmedSamples has already added a repeatable one.
    std::unique_ptr<cmd_ln_t, ConfigFree> config(
        cmd_ln_init(nullptr, fe_get_args(), TRUE, "-samprate", "16000", "-lowerf", lower.c_str(), "-upperf",
                    upper.c_str(), "-nfilt", "25", "-transform", "dct", "-lifter", "22", "-ncep",
                    ncep.c_str(), "-remove_silence", "no", "-dither", "no", nullptr));
    if (!config)
        return {};
    std::unique_ptr<fe_t, FrontEndFree> fe(fe_init_auto_r(config.get()));
    if (!fe)
        return {};
    mfcc_t** block = nullptr;
    int32 frames = 0;
    if (samples.empty() || fe_process_utt(fe.get(), samples.data(), samples.size(), &block, &frames) < 0 ||
        frames <= 0) {
        // The block belongs to this function once handed over and must be freed on the failing
        // path too.
        if (block)
            fe_free_2d(block);
        return {};
    }
    Eigen::MatrixXf out(frames, count);
    for (int t = 0; t < frames; ++t)
        for (int k = 0; k < count; ++k)
            out(t, k) = float(block[t][k]);
    fe_free_2d(block);
    // Taking out the mean removes the constant colouring of microphone and room.
    out.rowwise() -= out.colwise().mean();
    return out;
}

Eigen::MatrixXf modelFeatures(const Eigen::MatrixXf& cep) {
    const int frames = int(cep.rows());
    Eigen::MatrixXf out(frames, 39);
    auto at = [&](int t) { return cep.row(std::clamp(t, 0, frames - 1)).leftCols(13); };
    for (int t = 0; t < frames; ++t) {
        out.row(t).segment(0, 13) = at(t);
        out.row(t).segment(13, 13) = at(t + 2) - at(t - 2);
        // The difference of the deltas at t + 1 and t - 1, written out; near the ends, the edge
        // frame stands in for frames that don't exist.
        out.row(t).segment(26, 13) = (at(t + 3) - at(t - 1)) - (at(t + 1) - at(t - 3));
    }
    return out;
}

std::vector<float> frameEnergies(const std::vector<short>& samples, int frames) {
    std::vector<float> out(frames, 0);
    for (int f = 0; f < frames; ++f) {
        double sum = 0;
        // Each frame covers 410 samples, about 25.6 ms, so neighbours overlap.
        const int begin = f * hop, end = std::min<int>(int(samples.size()), begin + 410);
        for (int i = begin; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        // Adding 1 keeps the log finite and puts digital silence at 0 dB; a steady amplitude of
        // 1000 gives 60.
        out[f] = float(std::log10(sum / std::max(1, end - begin) + 1.0) * 10.0);
    }
    return out;
}

} // namespace oralnest::scoring
