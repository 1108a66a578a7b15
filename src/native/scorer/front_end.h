#pragma once

#include <Eigen/Dense>

#include <span>
#include <vector>

namespace oralnest::scoring {

/// Frequency warps tried on every recording; children's voices need the high ones. Above about 1.17 the
/// upper edge of the filters stays below the Nyquist frequency, so a higher warp only raises the lower edge.
inline constexpr float warps[] = {0.92f, 1.0f, 1.08f, 1.16f, 1.26f, 1.38f, 1.5f, 1.62f, 1.75f};

/// The span of the recording that holds speech: within 20 dB of its loudest 100 ms, with half a second
/// around, as 16-bit samples with a fixed dither against digital silence.
std::vector<short> trimmedSamples(std::span<const float> samples16k);

/// Cepstra (rows are 10 ms frames, `count` columns) of 16 kHz samples under a frequency warp, less their
/// mean over the recording.
Eigen::MatrixXf cepstra(const std::vector<short>& samples, float warp, int count);

/// The acoustic model's 39 features (cepstra, deltas, double deltas) from the first 13 cepstra.
Eigen::MatrixXf modelFeatures(const Eigen::MatrixXf& cepstra);

/// Log energy of each 10 ms frame.
std::vector<float> frameEnergies(const std::vector<short>& samples, int frames);

} // namespace oralnest::scoring
