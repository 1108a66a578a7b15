/*
 * Turns the features of one word into a mark from 0 to 10 and keeps the fitted numbers behind it
 * in a text file. Two groups of small networks each give an averaged value between 0 and 1, and
 * combineMark() folds both into one whole number. The file holds the phone norms, then the quality
 * networks, then the said ones. Apart from a few tags and counts it is bare numbers, so the
 * writing and the reading side must keep the same order.
 */
#include "native/scorer/mark_model.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <random>

namespace oralnest::scoring {
namespace {

void write(QTextStream& out, const float* values, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        out << values[i] << (i + 1 == count ? '\n' : ' ');
}

// Stops at the first value that is missing, malformed or not finite, so a loaded model holds
// finite numbers only.
bool read(QTextStream& in, float* values, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        in >> values[i];
        if (in.status() != QTextStream::Ok || !std::isfinite(values[i]))
            return false;
    }
    return true;
}

void writeNetwork(QTextStream& out, const SmallNetwork& n) {
    out << "network " << n.hiddenWeights.cols() << ' ' << n.hiddenWeights.rows() << '\n';
    write(out, n.inputMean.data(), n.inputMean.size());
    write(out, n.inputDeviation.data(), n.inputDeviation.size());
    // Goes out in Eigen's storage order, column by column by default; readNetwork() fills a matrix
    // of the same shape in that order.
    write(out, n.hiddenWeights.data(), n.hiddenWeights.size());
    write(out, n.hiddenBias.data(), n.hiddenBias.size());
    write(out, n.outputWeights.data(), n.outputWeights.size());
    write(out, &n.outputBias, 1);
}

bool readNetwork(QTextStream& in, SmallNetwork& n) {
    QString tag;
    int inputs = 0, hidden = 0;
    in >> tag >> inputs >> hidden;
    // Checked before the resizes, so a damaged header cannot ask for a huge matrix; the input
    // count must equal what mark() feeds in.
    if (tag != "network" || inputs != wordFeatureCount || hidden <= 0 || hidden > 4096)
        return false;
    n.inputMean.resize(inputs);
    n.inputDeviation.resize(inputs);
    n.hiddenWeights.resize(hidden, inputs);
    n.hiddenBias.resize(hidden);
    n.outputWeights.resize(hidden);
    return read(in, n.inputMean.data(), inputs) && read(in, n.inputDeviation.data(), inputs) &&
           read(in, n.hiddenWeights.data(), n.hiddenWeights.size()) &&
           read(in, n.hiddenBias.data(), hidden) && read(in, n.outputWeights.data(), hidden) &&
           read(in, &n.outputBias, 1);
}

} // namespace

void SmallNetwork::initialise(int inputs, int hidden, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    inputMean = Eigen::VectorXf::Zero(inputs);
    inputDeviation = Eigen::VectorXf::Ones(inputs);
    // The root of 2 / inputs keeps the spread of the rectified units' outputs similar whatever the
    // input count.
    hiddenWeights = Eigen::MatrixXf::NullaryExpr(hidden, inputs,
                                                 [&] { return normal(random) * std::sqrt(2.0f / inputs); });
    hiddenBias = Eigen::VectorXf::Zero(hidden);
    outputWeights =
        Eigen::VectorXf::NullaryExpr(hidden, [&] { return normal(random) * std::sqrt(1.0f / hidden); });
    outputBias = 0;
}

float SmallNetwork::operator()(const Eigen::VectorXf& input) const {
    const Eigen::VectorXf x = (input - inputMean).cwiseQuotient(inputDeviation);
    const Eigen::VectorXf h = (hiddenWeights * x + hiddenBias).cwiseMax(0.0f);
    return 1.0f / (1.0f + std::exp(-(outputWeights.dot(h) + outputBias)));
}

// Quality 0.8 with said 0.15 gives q = 8, stretched = 7 and a factor of 0.6, so 4.2, which rounds
// to 4.
int combineMark(float quality, float said) {
    const float q = 10.0f * quality;
    // Widens the distance from 10 by half: 10 stays 10, 4 becomes 1, and below about 3.3 the value
    // turns negative and ends as 0.
    const float stretched = 10.0f - 1.5f * (10.0f - q);
    // From 0.3 upwards said makes no difference; at 0 a fifth of the mark is left.
    const float mark = stretched * (0.2f + 0.8f * std::min(1.0f, said / 0.3f));
    return std::clamp(int(std::lround(mark)), 0, 10);
}

int MarkModel::mark(const std::array<float, wordFeatureCount>& features) const {
    const Eigen::VectorXf x = Eigen::Map<const Eigen::VectorXf>(features.data(), wordFeatureCount);
    auto average = [&](const std::vector<SmallNetwork>& networks) {
        float sum = 0;
        for (const auto& n : networks)
            sum += n(x);
        // The divisor is at least 1, so an empty group averages to 0 instead of dividing by zero.
        return sum / float(std::max<size_t>(1, networks.size()));
    };
    return combineMark(average(quality), average(said));
}

bool MarkModel::save(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setRealNumberPrecision(7);
    out << "norms " << norms.mean.size() << ' ' << phoneMeasures << '\n';
    for (size_t p = 0; p < norms.mean.size(); ++p) {
        write(out, norms.mean[p].data(), phoneMeasures);
        write(out, norms.deviation[p].data(), phoneMeasures);
    }
    for (const auto* kind : {&quality, &said}) {
        out << "networks " << kind->size() << '\n';
        for (const auto& n : *kind)
            writeNetwork(out, n);
    }
    // Pushes the stream's buffer into the file before the commit; without a commit QSaveFile
    // leaves an existing file at the path as it was.
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

std::optional<MarkModel> MarkModel::load(const QString& path, int phoneCount, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    QTextStream in(&file);
    MarkModel model;
    QString tag;
    int phones = 0, measures = 0;
    in >> tag >> phones >> measures;
    // Once ok is false the lists are sized 0 and no more numbers go into the model, so one check
    // at the end covers each failure.
    bool ok = tag == "norms" && phones == phoneCount && measures == phoneMeasures;
    model.norms.mean.resize(ok ? phones : 0);
    model.norms.deviation.resize(ok ? phones : 0);
    for (int p = 0; ok && p < phones; ++p)
        ok = read(in, model.norms.mean[p].data(), phoneMeasures) &&
             read(in, model.norms.deviation[p].data(), phoneMeasures);
    for (auto* kind : {&model.quality, &model.said}) {
        int count = 0;
        in >> tag >> count;
        ok = ok && tag == "networks" && count >= 1 && count <= 16;
        kind->resize(ok ? count : 0);
        for (auto& n : *kind)
            ok = ok && readNetwork(in, n);
    }
    if (!ok) {
        error = path + " is damaged";
        return std::nullopt;
    }
    return model;
}

} // namespace oralnest::scoring
