#pragma once

#include "native/scorer/evidence.h"

#include <QString>

#include <Eigen/Dense>

#include <optional>

namespace oralnest::scoring {

/// One hidden layer of rectified units and a logistic output, over standardised inputs.
struct SmallNetwork {
    Eigen::VectorXf inputMean, inputDeviation;
    Eigen::MatrixXf hiddenWeights; // hidden x inputs
    Eigen::VectorXf hiddenBias;
    Eigen::VectorXf outputWeights;
    float outputBias = 0;

    void initialise(int inputs, int hidden, unsigned seed);
    float operator()(const Eigen::VectorXf& input) const;
};

/// The fitted parts of the scorer: phone norms and the two word networks.
struct MarkModel {
    PhoneNorms norms;
    // A few networks of each kind, fitted from different starts; their outputs are averaged.
    std::vector<SmallNetwork> quality; // the experts' mark, over 10
    std::vector<SmallNetwork> said;    // the probability that the word was said at all

    /// The mark 0..10 of one word.
    int mark(const std::array<float, wordFeatureCount>& features) const;

    bool save(const QString& path) const;
    static std::optional<MarkModel> load(const QString& path, int phoneCount, QString& error);
};

/// Combines the predicted mark and the probability that the word was said.
int combineMark(float quality, float said);

} // namespace oralnest::scoring
