/*
 * Trains the frame classifier, a network that reads the cepstra around one frame and scores every
 * class for it. The labelled frames become a list of indices into the corpus, a random draw from
 * them sets the input standardisation, and the layers start from random weights. Each batch is cut
 * into one slice per thread; a thread fills its own inputs and back-propagates into its own
 * gradients, and the calling thread sums these into one Adam step after the join. The threads
 * share the network read-only, so it may change only between batches.
 */
#include "scorer/frame_training.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

namespace oralnest::scoring {
namespace {

// The count shapes the result as well as the speed: it sets the slice bounds and the noise seed of
// each slice, so another value trains a different network from the same seed.
constexpr int threadCount = 15;
constexpr int hidden = 256;
constexpr int hiddenLayers = 3;
constexpr int epochs = 10;
constexpr int batchSize = 512;

using RowMajor = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Holds indices into `data.frames` and its rows, so a shuffle moves three integers and not a whole
// input row.
struct Sample {
    int recording;
    int frame;
    int label;
};

/// One input row; `variant` picks the chosen warp (0) or a neighbour, `stretch` scales the frame offsets.
void fillInput(const CorpusData& data, const Sample& s, float* out, int variant = 0, float stretch = 1.0f) {
    const FrameSet& set = data.frames[s.recording];
    // A variant beyond the stored neighbours falls back to the chosen warp, so a recording with
    // few neighbours or none still fills its row.
    const Eigen::MatrixXf& cep =
        variant > 0 && variant <= int(set.neighbours.size()) ? set.neighbours[variant - 1] : set.cepstra;
    const int frames = int(cep.rows());
    for (int k = 0; k < int(std::size(frameOffsets)); ++k) {
        // Offsets past either end repeat the first or last frame, which keeps the row full. At
        // stretch 1.25 an offset of 4 reads 5 frames away.
        const int t = std::clamp(s.frame + int(std::lround(frameOffsets[k] * stretch)), 0, frames - 1);
        for (int c = 0; c < networkCepstra; ++c)
            out[k * networkCepstra + c] = cep(t, c);
    }
}

// Serves both for a slice's summed gradients and for Adam's running moments, since all of them
// take the shapes of the network's layers.
struct Gradients {
    std::vector<Eigen::MatrixXf> weights;
    std::vector<Eigen::VectorXf> bias;
    double loss = 0;
    void reset(const FrameNetwork& net) {
        weights.resize(net.layers.size());
        bias.resize(net.layers.size());
        for (size_t i = 0; i < net.layers.size(); ++i) {
            weights[i].setZero(net.layers[i].weights.rows(), net.layers[i].weights.cols());
            bias[i].setZero(net.layers[i].bias.size());
        }
        loss = 0;
    }
};

/// Adds the cross-entropy gradient of a slice of a batch (inputs as rows, already standardised).
void backPropagate(const FrameNetwork& net, const Eigen::MatrixXf& input, const std::vector<int>& labels,
                   Gradients& g) {
    const size_t layerCount = net.layers.size();
    // `acts[i]` is the input of layer i and the last entry holds the raw scores, which skip the
    // rectifier because the softmax follows.
    std::vector<Eigen::MatrixXf> acts(layerCount + 1);
    acts[0] = input;
    for (size_t i = 0; i < layerCount; ++i) {
        Eigen::MatrixXf y = acts[i] * net.layers[i].weights.transpose();
        y.rowwise() += net.layers[i].bias.transpose();
        if (i + 1 < layerCount)
            y = y.cwiseMax(0.0f);
        acts[i + 1] = std::move(y);
    }
    Eigen::MatrixXf delta = acts[layerCount];
    for (Eigen::Index r = 0; r < delta.rows(); ++r) {
        // Subtracting the row's peak does not change the softmax but keeps each exponential at 1
        // or below, so large scores cannot overflow.
        const float peak = delta.row(r).maxCoeff();
        delta.row(r) = (delta.row(r).array() - peak).exp().matrix();
        const float sum = delta.row(r).sum();
        delta.row(r) /= sum;
        g.loss -= std::log(std::max(1e-12f, delta(r, labels[r])));
        // Softmax minus the one-hot label is the gradient at the scores: two equal scores with
        // label 0 give 0.5 and 0.5, then -0.5 and 0.5.
        delta(r, labels[r]) -= 1.0f;
    }
    // Testing before the decrement lets the unsigned index reach 0 and stop there.
    for (size_t i = layerCount; i-- > 0;) {
        g.weights[i] += delta.transpose() * acts[i];
        g.bias[i] += delta.colwise().sum().transpose();
        if (i > 0) {
            Eigen::MatrixXf back = delta * net.layers[i].weights;
            // Units that the rectifier set to zero pass no gradient back.
            delta = (back.array() * (acts[i].array() > 0).cast<float>()).matrix();
        }
    }
}

} // namespace

FrameNetwork trainFrameNetwork(const CorpusData& data, const std::function<bool(const CorpusRecording&)>& use,
                               int classes, int silenceClass, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Sample> samples;
    // Starting at 1 keeps the log prior finite for a class without frames.
    std::vector<double> counts(classes, 1.0);
    for (int r = 0; r < int(data.frames.size()); ++r) {
        if (!use(data.recordings[r]))
            continue;
        const auto& labels = data.frames[r].labels;
        for (int t = 0; t < int(labels.size()); ++t) {
            // Classes are grouped in threes, so dividing by 3 matches all three silence classes;
            // about one in three of their frames is kept.
            const int label = labels[t];
            if (label < 0 || label >= classes)
                continue;
            // Long silences would crowd out speech.
            if (label / 3 == silenceClass / 3 && random() % 3 != 0)
                continue;
            samples.push_back({r, t, label});
            // Counted after the thinning, so the priors describe the frames that training really
            // sees.
            counts[label] += 1;
        }
    }
    FrameNetwork net;
    // Standardisation from a sample of inputs.
    {
        const int n = std::min<int>(20000, int(samples.size()));
        // Row-major storage makes each row one contiguous run, which `fillInput` needs to write
        // through a plain pointer.
        RowMajor x(n, networkInputs);
        for (int i = 0; i < n; ++i)
            fillInput(data, samples[random() % samples.size()], x.row(i).data());
        Eigen::MatrixXf rows = x;
        net.inputMean = rows.colwise().mean();
        // The floor keeps an input that hardly varies from being divided by almost zero.
        net.inputDeviation = ((rows.rowwise() - net.inputMean).array().square().colwise().mean().sqrt())
                                 .matrix()
                                 .cwiseMax(1e-3f);
    }
    std::normal_distribution<float> normal(0.0f, 1.0f);
    int inputs = networkInputs;
    for (int i = 0; i <= hiddenLayers; ++i) {
        const int outputs = i < hiddenLayers ? hidden : classes;
        FrameNetwork::Layer layer;
        // A variance of 2 / inputs keeps activations at about the same size through rectified
        // layers.
        const float scale = std::sqrt(2.0f / inputs);
        layer.weights = Eigen::MatrixXf::NullaryExpr(outputs, inputs, [&] { return normal(random) * scale; });
        layer.bias = Eigen::VectorXf::Zero(outputs);
        net.layers.push_back(std::move(layer));
        inputs = outputs;
    }
    double total = 0;
    for (double c : counts)
        total += c;
    net.logPrior.resize(classes);
    for (int c = 0; c < classes; ++c)
        net.logPrior(c) = float(std::log(counts[c] / total));

    // Adam over mini-batches, each batch split across threads.
    Gradients sum;
    sum.reset(net);
    // `sum` is still all zeros, so both moments start at zero.
    Gradients m = sum, v = sum;
    std::vector<Gradients> parts(threadCount);
    for (auto& p : parts)
        p.reset(net);
    const float beta1 = 0.9f, beta2 = 0.999f;
    int step = 0;
    for (int epoch = 0; epoch < epochs; ++epoch) {
        std::shuffle(samples.begin(), samples.end(), random);
        // Falls from 0.001 in the first epoch to about 0.00013 in the tenth.
        const float rate = 1e-3f * std::pow(0.8f, float(epoch));
        double loss = 0;
        // Only full batches train; the shuffle changes which frames are left over in each epoch.
        for (size_t start = 0; start + batchSize <= samples.size(); start += batchSize) {
            std::vector<std::thread> threads;
            // Drawn before the threads start, so the random numbers of a slice do not depend on
            // thread timing.
            const unsigned batchSeed = unsigned(random());
            for (int k = 0; k < threadCount; ++k)
                threads.emplace_back([&, k] {
                    // The 512 rows split into slices of 34 or 35 without gaps: the first is 0 to
                    // 34, the last 477 to 512.
                    const int from = k * batchSize / threadCount, to = (k + 1) * batchSize / threadCount;
                    RowMajor filled(to - from, networkInputs);
                    std::vector<int> labels(to - from);
                    std::mt19937 noise(batchSeed + k);
                    std::normal_distribution<float> gauss(0.0f, 0.1f);
                    std::uniform_real_distribution<float> stretch(0.8f, 1.25f);
                    for (int i = from; i < to; ++i) {
                        // Half the frames come as heard under a neighbouring warp or at another pace.
                        const bool augment = noise() % 2 == 0;
                        fillInput(data, samples[start + i], filled.row(i - from).data(),
                                  augment ? int(1 + noise() % 2) : 0, augment ? stretch(noise) : 1.0f);
                        labels[i - from] = samples[start + i].label;
                    }
                    Eigen::MatrixXf x =
                        ((filled.rowwise() - net.inputMean).array().rowwise() / net.inputDeviation.array())
                            .matrix();
                    // Added after standardising, so 0.1 means a tenth of each input's deviation.
                    x += Eigen::MatrixXf::NullaryExpr(x.rows(), x.cols(), [&] { return gauss(noise); });
                    parts[k].reset(net);
                    backPropagate(net, x, labels, parts[k]);
                });
            for (auto& t : threads)
                t.join();
            ++step;
            // Undoes the pull of the zero start: at step 1, `m` is 0.1 of the gradient and `c1` is
            // 0.1, which gives back the full gradient.
            const float c1 = 1 - std::pow(beta1, float(step)), c2 = 1 - std::pow(beta2, float(step));
            for (size_t i = 0; i < net.layers.size(); ++i) {
                Eigen::MatrixXf gw = parts[0].weights[i];
                Eigen::VectorXf gb = parts[0].bias[i];
                for (int k = 1; k < threadCount; ++k)
                    gw += parts[k].weights[i], gb += parts[k].bias[i];
                // The slices hold sums over rows, so one division by the whole batch gives the
                // mean.
                gw /= float(batchSize);
                gb /= float(batchSize);
                m.weights[i] = beta1 * m.weights[i] + (1 - beta1) * gw;
                v.weights[i] = beta2 * v.weights[i] + (1 - beta2) * gw.cwiseProduct(gw);
                m.bias[i] = beta1 * m.bias[i] + (1 - beta1) * gb;
                v.bias[i] = beta2 * v.bias[i] + (1 - beta2) * gb.cwiseProduct(gb);
                net.layers[i].weights.array() -=
                    rate * (m.weights[i].array() / c1) / ((v.weights[i].array() / c2).sqrt() + 1e-8f);
                net.layers[i].bias.array() -=
                    rate * (m.bias[i].array() / c1) / ((v.bias[i].array() / c2).sqrt() + 1e-8f);
            }
            for (const auto& p : parts)
                loss += p.loss;
        }
        std::fprintf(stderr, "frame network epoch %d: loss %.3f over %zu frames\n", epoch + 1,
                     loss / std::max<size_t>(1, samples.size()), samples.size());
    }
    return net;
}

} // namespace oralnest::scoring
