/*
 * Runs the frame network and keeps it on disk. Stacked cepstra are normalised, passed through the
 * layers and turned into log posteriors. Saving and loading must mirror each other: after an
 * 8-byte head come mean, deviation, weights and bias of each layer, and the prior, with no names
 * or tags to tell them apart.
 */
#include "native/scorer/frame_network.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace oralnest::scoring {
namespace {

constexpr quint32 magic = 0x4e464e4f; // "ONFN"

// Writes the row count, the column count and the floats in the machine's own byte order. The copy
// gives vectors and matrices the same column-by-column layout, which take relies on.
template <typename M>
void put(QByteArray& out, const M& m) {
    const qint32 rows = qint32(m.rows()), cols = qint32(m.cols());
    out.append(reinterpret_cast<const char*>(&rows), 4).append(reinterpret_cast<const char*>(&cols), 4);
    const Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic> copy = m;
    out.append(reinterpret_cast<const char*>(copy.data()), qsizetype(copy.size()) * 4);
}

// A wanted size of 0 accepts any. Both sizes are bounded and checked against the bytes left before
// anything is allocated or copied; on failure `at` may already have moved, so the caller must give
// up.
template <typename M>
bool take(const QByteArray& in, qsizetype& at, M& m, qint32 wantRows, qint32 wantCols) {
    qint32 rows = 0, cols = 0;
    if (at + 8 > in.size())
        return false;
    std::memcpy(&rows, in.constData() + at, 4);
    std::memcpy(&cols, in.constData() + at + 4, 4);
    at += 8;
    if (rows <= 0 || cols <= 0 || rows > 4096 || cols > 4096 || (wantRows > 0 && rows != wantRows) ||
        (wantCols > 0 && cols != wantCols) || at + qsizetype(rows) * cols * 4 > in.size())
        return false;
    Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic> copy(rows, cols);
    std::memcpy(copy.data(), in.constData() + at, size_t(rows) * cols * 4);
    at += qsizetype(rows) * cols * 4;
    // One NaN or infinity would spread through the layers into the scores.
    if (!copy.allFinite())
        return false;
    m = copy;
    return true;
}

} // namespace

// Frames beyond either end repeat the edge frame: at t = 3 the offset -10 reads row 0. The cepstra
// need at least networkCepstra columns.
Eigen::MatrixXf stackFrames(const Eigen::MatrixXf& cepstra) {
    const int frames = int(cepstra.rows());
    Eigen::MatrixXf out(frames, networkInputs);
    for (int t = 0; t < frames; ++t)
        for (int k = 0; k < int(std::size(frameOffsets)); ++k)
            out.row(t).segment(k * networkCepstra, networkCepstra) =
                cepstra.row(std::clamp(t + frameOffsets[k], 0, frames - 1)).leftCols(networkCepstra);
    return out;
}

Eigen::MatrixXf FrameNetwork::logPosteriors(const Eigen::MatrixXf& input) const {
    Eigen::MatrixXf x = ((input.rowwise() - inputMean).array().rowwise() / inputDeviation.array()).matrix();
    for (size_t i = 0; i < layers.size(); ++i) {
        Eigen::MatrixXf y = x * layers[i].weights.transpose();
        y.rowwise() += layers[i].bias.transpose();
        // The output layer isn't rectified, as the softmax below needs its negative values.
        if (i + 1 < layers.size())
            y = y.cwiseMax(0.0f);
        x = std::move(y);
    }
    for (Eigen::Index r = 0; r < x.rows(); ++r) {
        // Log softmax with the peak taken out first: a row of 1000 and 999 would overflow the
        // exponential, but gives -0.31 and -1.31 this way.
        const float peak = x.row(r).maxCoeff();
        x.row(r).array() -= peak + std::log((x.row(r).array() - peak).exp().sum());
    }
    return x;
}

bool FrameNetwork::save(const QString& path) const {
    QByteArray out;
    const qint32 count = qint32(layers.size());
    out.append(reinterpret_cast<const char*>(&magic), 4).append(reinterpret_cast<const char*>(&count), 4);
    put(out, inputMean);
    put(out, inputDeviation);
    for (const auto& layer : layers) {
        put(out, layer.weights);
        put(out, layer.bias);
    }
    put(out, logPrior);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier network
    // intact.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit();
}

std::optional<FrameNetwork> FrameNetwork::load(const QString& path, int classes, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const QByteArray in = file.readAll();
    FrameNetwork net;
    quint32 head = 0;
    qint32 count = 0;
    qsizetype at = 8;
    bool ok = in.size() >= 8;
    if (ok) {
        std::memcpy(&head, in.constData(), 4);
        std::memcpy(&count, in.constData() + 4, 4);
        ok = head == magic && count >= 1 && count <= 16;
    }
    ok = ok && take(in, at, net.inputMean, 1, networkInputs) &&
         take(in, at, net.inputDeviation, 1, networkInputs);
    int inputs = networkInputs;
    for (int i = 0; ok && i < count; ++i) {
        Layer layer;
        ok = take(in, at, layer.weights, 0, inputs) &&
             take(in, at, layer.bias, qint32(layer.weights.rows()), 1);
        // The outputs of one layer are the inputs demanded of the next, so the matrix products are
        // sure to fit.
        inputs = int(layer.weights.rows());
        net.layers.push_back(std::move(layer));
    }
    // The last layer must match the model's classes, and leftover bytes count as damage too.
    ok = ok && inputs == classes && take(in, at, net.logPrior, 1, classes) && at == in.size();
    if (!ok) {
        error = path + " is damaged";
        return std::nullopt;
    }
    return net;
}

} // namespace oralnest::scoring
