#pragma once

#include "native/scorer/aligner.h"
#include "native/scorer/frame_network.h"

#include <Eigen/Dense>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace oralnest::scoring {

/// What one recording gives once: the frames under the best-fitting warp and the scores every search needs.
struct Recording {
    std::unique_ptr<FrameScores> scores;
    std::vector<float> loop;     // each frame's score on the free phone loop
    std::vector<float> energies; // dB per frame, the loudest frame at 0
    float warp = 1.0f;
    Eigen::MatrixXf cepstra; // under that warp, for fitting the frame network
};

/// Analyses 16 kHz samples; nullopt when they hold no sound worth searching (silence, a click).
std::optional<Recording> analyse(const AcousticModel& model, std::span<const float> samples16k,
                                 const std::vector<int>& loopPhones, const SearchSettings& settings,
                                 const FrameNetwork* network, std::optional<float> warp = std::nullopt);

inline constexpr int phoneMeasures = 11;

/// Measures of one aligned phone, before normalisation.
struct PhoneEvidence {
    int phone = 0;
    int frames = 0;
    std::array<float, phoneMeasures> raw{};
};

struct WordEvidence {
    std::vector<PhoneEvidence> phones;
    int frames = 0;
    int pauseBefore = 0, pauseAfter = 0; // silence frames beside the word
    int strayBefore = 0, strayAfter = 0; // noise or stray speech frames beside the word
};

struct SentenceEvidence {
    std::vector<WordEvidence> words;
    float fitPerFrame = 0; // alignment against the free phone loop, per frame
};

SentenceEvidence examine(const AcousticModel& model, const Recording& recording, const Alignment& alignment,
                         int wordCount);

/// Mean and deviation of each measure for each phone, over well-read words.
struct PhoneNorms {
    std::vector<std::array<float, phoneMeasures>> mean, deviation;
};

inline constexpr int wordFeatureCount = phoneMeasures * 4 + 21;

/// The input of the mark networks for word `index`.
std::array<float, wordFeatureCount> wordFeatures(const SentenceEvidence& sentence, int index,
                                                 const PhoneNorms& norms);

} // namespace oralnest::scoring
