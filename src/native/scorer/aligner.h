#pragma once

#include "native/scorer/acoustic_model.h"
#include "native/scorer/lexicon.h"

#include <vector>

namespace oralnest::scoring {

/// Per-frame log likelihoods of the senones a search needs, computed once per recording.
class FrameScores {
public:
    /// `network` (frames x classes) holds the frame network's log posteriors less a share of the log prior;
    /// when given, it joins half the model's score.
    FrameScores(const AcousticModel& model, std::vector<FrameDensities> densities,
                Eigen::MatrixXf network = {}, Eigen::MatrixXf posteriors = {});
    int frames() const { return int(densities_.size()); }
    /// Log likelihood of `senone` at frame `t`, computed on first use.
    float operator()(int t, int senone) const;
    /// The best context-free senone at frame `t`.
    float bestContextFree(int t) const { return best_[t]; }
    /// The acoustic model's own score, without the frame network, and its best context-free senone.
    float acoustic(int t, int senone) const;
    float bestAcoustic(int t) const { return bestAcoustic_[t]; }
    /// Per frame and context-free phone: the best of its three states.
    float phoneScore(int t, int phone) const { return phones_[size_t(t) * phoneCount_ + phone]; }
    bool hasNetwork() const { return posteriors_.size() > 0; }
    /// The frame network's log posterior of a context-free phone state.
    float networkPosterior(int t, int cls) const { return posteriors_(t, cls); }

private:
    const AcousticModel& model_;
    std::vector<FrameDensities> densities_;
    mutable std::vector<float> cache_;
    mutable std::vector<int> slot_;
    std::vector<float> best_, bestAcoustic_;
    std::vector<float> phones_;
    Eigen::MatrixXf network_, posteriors_;
    int phoneCount_ = 0;
};

/// A stretch of frames given to one phone of a word, or to a silence or noise between words.
struct Segment {
    int word = -1;   // -1 for a filler
    int phone = 0;   // context-free phone id
    int first = 0;   // first frame
    int frames = 0;  // length in frames
    float score = 0; // summed log likelihood of its frames
};

struct Alignment {
    float total = -1e30f; // best path log score; very low when no path fits
    std::vector<Segment> segments;
    std::vector<int> classes; // each frame's context-free phone state
    std::vector<int> senones; // and its senone
};

/// Parameters of the searches.
struct SearchSettings {
    float fillerPenalty = -8.0f;    // log penalty for a silence or noise between words
    float phoneLoopPenalty = -4.0f; // log penalty per phone in the free phone loop
};

/// Forced alignment of words (each with its pronunciations) by Viterbi, with optional silence or noise
/// before, between and after them, and cross-word triphones.
Alignment align(const AcousticModel& model, const FrameScores& scores,
                const std::vector<std::vector<Pronunciation>>& words, const SearchSettings& settings);

/// The best path through a loop of the given context-free phones: each frame's score on that path.
std::vector<float> phoneLoop(const AcousticModel& model, const FrameScores& scores,
                             const std::vector<int>& phones, const SearchSettings& settings);

} // namespace oralnest::scoring
