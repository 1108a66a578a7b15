#pragma once

#include <QString>

#include <Eigen/Dense>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace oralnest::scoring {

/// Where a phone stands in its word; triphones differ by it.
enum class WordPosition { Internal = 0, Begin = 1, End = 2, Single = 3 };

/// A three-state left-to-right phone model: its senones and its transition log probabilities.
struct PhoneModel {
    std::array<int, 3> senones{};
    int transitions = 0;
};

/// Per frame, for each codebook and stream, the best few densities and their log likelihoods.
struct FrameDensities {
    static constexpr int top = 4;
    // [codebook][stream][k]
    std::vector<std::array<std::array<std::pair<int, float>, top>, 3>> best;
};

/// The phonetically tied mixture model that the speech package ships, read straight from its files:
/// the binary model definition, Gaussian means and variances, quantised mixture weights and transitions.
class AcousticModel {
public:
    static constexpr int dimensions = 13;
    static constexpr int streams = 3;
    static constexpr int featureSize = dimensions * streams;

    static std::unique_ptr<AcousticModel> load(const QString& folder, QString& error);

    int phoneCount() const { return int(phoneNames_.size()); }
    std::optional<int> phone(const QString& name) const;
    const QString& phoneName(int phone) const { return phoneNames_[phone]; }
    int silence() const { return silence_; }
    bool isFiller(int phone) const { return fillers_[phone]; }
    int senoneCount() const { return senoneCount_; }
    int ciSenoneCount() const { return ciSenoneCount_; }
    int codebookOf(int senone) const { return senoneCodebook_[senone]; }
    /// The context-free phone state (phone x 3 + state) that a senone belongs to.
    int classOf(int senone) const { return senoneClass_[senone]; }
    int classCount() const { return phoneCount() * 3; }

    /// The triphone model of `phone` between `left` and `right`, or the context-free one when the model has
    /// no such triphone.
    PhoneModel model(int phone, int left, int right, WordPosition position) const;
    PhoneModel contextFree(int phone) const;

    /// Log probability of moving from state `from` (0..2) to `to` (0..3, 3 = leaving the phone).
    float transition(int matrix, int from, int to) const { return transitions_[matrix][from][to]; }

    /// Densities of every frame of 39-dimensional features (rows are frames).
    std::vector<FrameDensities> densities(const Eigen::MatrixXf& features) const;
    /// Log likelihood of `senone` given one frame's densities.
    float senoneScore(const FrameDensities& frame, int senone) const;

private:
    struct TreeNode {
        int context;
        int children;
        int target;
    };
    int lookUp(int phone, int left, int right, WordPosition position) const;

    std::vector<QString> phoneNames_;
    std::vector<bool> fillers_;
    int silence_ = -1;
    int senoneCount_ = 0;
    int ciSenoneCount_ = 0;
    std::vector<TreeNode> tree_;
    std::vector<std::pair<int, int>> phoneStates_; // senone sequence and transition matrix of each phone
    std::vector<std::array<int, 3>> sequences_;
    std::vector<int> senoneCodebook_;
    std::vector<int> senoneClass_;
    std::vector<std::array<std::array<float, 4>, 3>> transitions_;
    int codebooks_ = 0;
    int densityCount_ = 0;
    // Per stream, a (codebooks x densities) by (2 x dimensions + 1) matrix that turns [x^2, x, 1] into log
    // likelihoods.
    std::array<Eigen::MatrixXf, streams> gaussians_;
    // [senone][stream][density]: mixture weights as the model stores them, one byte each; a weight's natural
    // log is -weightScale times it.
    std::vector<quint8> weights_;
};

} // namespace oralnest::scoring
