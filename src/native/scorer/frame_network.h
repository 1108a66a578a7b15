#pragma once

#include <QString>

#include <Eigen/Dense>

#include <optional>
#include <vector>

namespace oralnest::scoring {

/// Frames around the centre that the frame network sees.
inline constexpr int frameOffsets[] = {-14, -10, -7, -4, -2, 0, 2, 4, 7, 10, 14};
inline constexpr int networkCepstra = 20;
inline constexpr int networkInputs = int(std::size(frameOffsets)) * networkCepstra;

/// The network's input rows (one per frame) from a recording's cepstra.
Eigen::MatrixXf stackFrames(const Eigen::MatrixXf& cepstra);

/// A feed-forward network from stacked cepstra to the posteriors of the context-free phone states, fitted on
/// children's and adults' well-read words to complement the adult acoustic model.
struct FrameNetwork {
    struct Layer {
        Eigen::MatrixXf weights; // outputs x inputs
        Eigen::VectorXf bias;
    };
    Eigen::RowVectorXf inputMean, inputDeviation;
    std::vector<Layer> layers; // rectified hidden layers, then the output layer
    Eigen::RowVectorXf logPrior;

    int classes() const { return layers.empty() ? 0 : int(layers.back().bias.size()); }
    /// Log posteriors, one row per input row.
    Eigen::MatrixXf logPosteriors(const Eigen::MatrixXf& input) const;

    bool save(const QString& path) const;
    static std::optional<FrameNetwork> load(const QString& path, int classes, QString& error);
};

} // namespace oralnest::scoring
