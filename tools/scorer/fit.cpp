/*
 * Fits the model that turns the evidence of an aligned word into a mark, and applies it. The
 * chosen examples first yield norms for each phone; with these the words become feature rows, on
 * which two small ensembles are trained, one towards the experts' marks and one towards whether
 * the word was read at all. The norms are kept in the model because marking has to build its
 * features with the same ones. All seeds are fixed, so a repeated fit on the same examples starts
 * from the same weights and shuffles alike.
 */
#include "scorer/fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace oralnest::scoring {
namespace {

// The lowest experts' mark at which a word's phones enter the norms. The label -1 of an unread
// word falls below it too.
constexpr int wellRead = 8;
// Each word's target leans a little towards the experts' mark of its sentence, so that the mean of the marks
// follows the sentence's fluency too. A larger share blurs the few poorly read words of children, whose
// sentences are marked down for more than their words.
constexpr float sentenceShare = 0.15f;
// Number of networks per ensemble; its members see the same rows and differ only in their seeds.
constexpr int ensemble = 3;
// Passes over the words for the mark network: more passes fit the training speakers, not new ones.
constexpr int qualityEpochs = 20;

// Gathers sums and squares of each measure, per phone and over all phones, from the well-read
// words of `own`. Phone numbers index the tables directly, so `phoneCount` must be greater than
// the largest of them.
PhoneNorms fitNorms(const CorpusData& data, const std::vector<const Example*>& own, int phoneCount) {
    std::vector<std::array<double, phoneMeasures>> sum(phoneCount), square(phoneCount);
    std::vector<int> count(phoneCount, 0);
    std::array<double, phoneMeasures> allSum{}, allSquare{};
    int all = 0;
    for (const Example* e : own)
        for (size_t w = 0; w < e->evidence.words.size(); ++w) {
            if (e->labels[w] < wellRead)
                continue;
            for (const auto& p : e->evidence.words[w].phones) {
                for (int k = 0; k < phoneMeasures; ++k) {
                    sum[p.phone][k] += p.raw[k];
                    square[p.phone][k] += double(p.raw[k]) * p.raw[k];
                    allSum[k] += p.raw[k];
                    allSquare[k] += double(p.raw[k]) * p.raw[k];
                }
                ++count[p.phone];
                ++all;
            }
        }
    (void)data;
    PhoneNorms norms;
    norms.mean.resize(phoneCount);
    norms.deviation.resize(phoneCount);
    for (int p = 0; p < phoneCount; ++p)
        for (int k = 0; k < phoneMeasures; ++k) {
            // Rare phones borrow from the whole set.
            const double n = count[p] + 20.0;
            // Each phone gets 20 imaginary observations with the overall mean and square. One seen
            // 5 times takes 20 / 25 = 80% from the whole set, one seen 180 times only 10%, and one
            // never seen gets the overall values. Without any data the result is mean 0 and
            // deviation 1.
            const double globalMean = all ? allSum[k] / all : 0.0;
            const double globalSquare = all ? allSquare[k] / all : 1.0;
            const double m = (sum[p][k] + 20.0 * globalMean) / n;
            const double s2 = (square[p][k] + 20.0 * globalSquare) / n - m * m;
            norms.mean[p][k] = float(m);
            // The bound holds the deviation at 0.001 or more, also when rounding pushes the
            // variance below zero.
            norms.deviation[p][k] = float(std::sqrt(std::max(s2, 1e-6)));
        }
    return norms;
}

/// Mini-batch Adam on mean squared error (`logistic` false) or cross-entropy of the logistic output.
void train(SmallNetwork& net, const Eigen::MatrixXf& x, const Eigen::VectorXf& y,
           const Eigen::VectorXf& weight, bool logistic, int epochs, unsigned seed) {
    const int n = int(x.rows()), inputs = int(x.cols()), hidden = int(net.hiddenWeights.rows());
    // The scaling is stored in the network because the weights fit only inputs scaled in this way.
    // The lower bound on the deviation keeps a constant column from causing a division by zero.
    net.inputMean = x.colwise().mean().transpose();
    net.inputDeviation =
        ((x.rowwise() - net.inputMean.transpose()).array().square().colwise().mean().sqrt().transpose())
            .cwiseMax(1e-3f);
    const Eigen::MatrixXf z =
        ((x.rowwise() - net.inputMean.transpose()).array().rowwise() / net.inputDeviation.transpose().array())
            .matrix();
    struct Moments {
        Eigen::MatrixXf m, v;
    };
    Moments mw1{Eigen::MatrixXf::Zero(hidden, inputs), Eigen::MatrixXf::Zero(hidden, inputs)};
    Moments mb1{Eigen::MatrixXf::Zero(hidden, 1), Eigen::MatrixXf::Zero(hidden, 1)};
    Moments mw2{Eigen::MatrixXf::Zero(hidden, 1), Eigen::MatrixXf::Zero(hidden, 1)};
    Moments mb2{Eigen::MatrixXf::Zero(1, 1), Eigen::MatrixXf::Zero(1, 1)};
    const float rate = 2e-3f, beta1 = 0.9f, beta2 = 0.999f, decay = 1e-4f;
    int step = 0;
    auto adam = [&](Eigen::Ref<Eigen::MatrixXf> param, const Eigen::MatrixXf& grad, Moments& mo) {
        mo.m = beta1 * mo.m + (1 - beta1) * grad;
        mo.v = beta2 * mo.v + (1 - beta2) * grad.cwiseProduct(grad);
        // Corrects for moments that start at zero: at step 1 the mean holds only 0.1 of the
        // gradient and c1 is 0.1, which restores it. `step` must be raised before the first call,
        // or both divisors would be 0.
        const float c1 = 1 - std::pow(beta1, float(step)), c2 = 1 - std::pow(beta2, float(step));
        param.array() -= rate * (mo.m.array() / c1) / ((mo.v.array() / c2).sqrt() + 1e-8f);
    };
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(seed);
    const int batch = 128;
    for (int epoch = 0; epoch < epochs; ++epoch) {
        std::shuffle(order.begin(), order.end(), random);
        for (int start = 0; start < n; start += batch) {
            // The last batch of a pass may be smaller, for 300 rows 128, 128 and 44.
            const int b = std::min(batch, n - start);
            Eigen::MatrixXf zb(inputs, b);
            Eigen::VectorXf yb(b), wb(b);
            for (int i = 0; i < b; ++i) {
                zb.col(i) = z.row(order[start + i]).transpose();
                yb(i) = y(order[start + i]);
                wb(i) = weight(order[start + i]);
            }
            const Eigen::MatrixXf pre = (net.hiddenWeights * zb).colwise() + net.hiddenBias;
            const Eigen::MatrixXf h = pre.cwiseMax(0.0f);
            const Eigen::VectorXf a = (h.transpose() * net.outputWeights).array() + net.outputBias;
            const Eigen::VectorXf o = (1.0f / (1.0f + (-a.array()).exp())).matrix();
            // The output is logistic in both cases, so targets must lie between 0 and 1. Under
            // cross-entropy the slope of the logistic cancels out; squared error keeps it. An
            // output of 0.8 for a target of 1 gives -0.2 with the first and 2 * -0.2 * 0.16 =
            // -0.064 with the second.
            Eigen::VectorXf g =
                logistic ? Eigen::VectorXf(o - yb)
                         : Eigen::VectorXf(2.0f * (o - yb).array() * o.array() * (1.0f - o.array()));
            g = g.cwiseProduct(wb) / float(b);
            // The decay pulls on the weights but not on the biases.
            const Eigen::MatrixXf gw2 = h * g + decay * net.outputWeights;
            const Eigen::MatrixXf gb2 = Eigen::MatrixXf::Constant(1, 1, g.sum());
            // The error flows back only through hidden units that were active. It needs the output
            // weights of the forward pass, so all gradients are computed before the first update.
            const Eigen::MatrixXf dh =
                ((net.outputWeights * g.transpose()).array() * (pre.array() > 0).cast<float>()).matrix();
            const Eigen::MatrixXf gw1 = dh * zb.transpose() + decay * net.hiddenWeights;
            const Eigen::MatrixXf gb1 = dh.rowwise().sum();
            ++step;
            adam(net.hiddenWeights, gw1, mw1);
            adam(net.hiddenBias, gb1, mb1);
            adam(net.outputWeights, gw2, mw2);
            // The bias is a plain float, so it travels through a 1 by 1 matrix to share the update
            // code.
            Eigen::MatrixXf bias = Eigen::MatrixXf::Constant(1, 1, net.outputBias);
            adam(bias, gb2, mb2);
            net.outputBias = bias(0, 0);
        }
    }
}

} // namespace

// `use` decides by recording, so all pairings of a recording are taken or left out together. Norms
// come from the own texts alone, while the networks also learn from the other pairings.
MarkModel fitMarkModel(const CorpusData& data, const std::function<bool(const CorpusRecording&)>& use) {
    std::vector<const Example*> chosen, own;
    for (const auto& e : data.examples)
        if (use(data.recordings[e.recording])) {
            chosen.push_back(&e);
            if (e.pairing == Pairing::Own)
                own.push_back(&e);
        }
    int phoneCount = 0;
    for (const Example* e : chosen)
        for (const auto& w : e->evidence.words)
            for (const auto& p : w.phones)
                phoneCount = std::max(phoneCount, p.phone + 1);
    MarkModel model;
    // The table has at least 42 entries, so a lower-numbered phone that is absent from the chosen
    // examples still has norms, those of the whole set.
    model.norms = fitNorms(data, own, std::max(phoneCount, 42));

    std::vector<std::array<float, wordFeatureCount>> qx, px;
    std::vector<float> qy, qw, py, pw;
    for (const Example* e : chosen)
        for (int w = 0; w < int(e->evidence.words.size()); ++w) {
            const int label = e->labels[w];
            // In an altered text only the unread words are of use; those that kept their mark are
            // already covered by the own text. Labels of {9, -1, 7} in a swapped example thus add
            // one row.
            if (e->pairing != Pairing::Own && label >= 0)
                continue;
            const auto f = wordFeatures(e->evidence, w, model.norms);
            if (e->pairing == Pairing::Own) {
                qw.push_back(1.0f);
                qx.push_back(f);
                // A word marked 6 in a sentence marked 8 gets the target (0.85 * 6 + 0.15 * 8) /
                // 10 = 0.63.
                qy.push_back(((1 - sentenceShare) * float(label) +
                              sentenceShare * float(data.recordings[e->recording].sentenceMark)) /
                             10.0f);
            } else if (e->pairing == Pairing::Noise) {
                // Noise holds no word to mark.
                qw.push_back(1.0f);
                qx.push_back(f);
                qy.push_back(0.0f);
            }
            // Every word that gets this far trains the read-or-not ensemble. Unread words of real
            // speech go only there, as they have no quality to learn from.
            px.push_back(f);
            py.push_back(label >= 0 ? 1.0f : 0.0f);
            pw.push_back(1.0f);
        }
    auto matrix = [](const std::vector<std::array<float, wordFeatureCount>>& rows) {
        Eigen::MatrixXf m(rows.size(), wordFeatureCount);
        for (size_t i = 0; i < rows.size(); ++i)
            for (int k = 0; k < wordFeatureCount; ++k)
                m(Eigen::Index(i), k) = rows[i][k];
        return m;
    };
    const auto vector = [](const std::vector<float>& v) {
        return Eigen::VectorXf(Eigen::Map<const Eigen::VectorXf>(v.data(), v.size()));
    };
    const Eigen::MatrixXf qm = matrix(qx), pm = matrix(px);
    model.quality.resize(ensemble);
    model.said.resize(ensemble);
    for (int i = 0; i < ensemble; ++i) {
        // Steps of ten keep the four seeds of each member apart from those of the others: 1 to 4,
        // 11 to 14, 21 to 24.
        model.quality[i].initialise(wordFeatureCount, 64, unsigned(10 * i + 1));
        train(model.quality[i], qm, vector(qy), vector(qw), false, qualityEpochs, unsigned(10 * i + 2));
        model.said[i].initialise(wordFeatureCount, 32, unsigned(10 * i + 3));
        train(model.said[i], pm, vector(py), vector(pw), true, 30, unsigned(10 * i + 4));
    }
    return model;
}

// Gives one mark per word in the order of the text, so the result lines up with the example's
// labels.
std::vector<int> marksOf(const MarkModel& model, const Example& example) {
    std::vector<int> out;
    for (int w = 0; w < int(example.evidence.words.size()); ++w)
        out.push_back(model.mark(wordFeatures(example.evidence, w, model.norms)));
    return out;
}

} // namespace oralnest::scoring
