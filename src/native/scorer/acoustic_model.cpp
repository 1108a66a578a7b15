/*
 * Loads a Sphinx-style acoustic model from a folder and scores feature frames with it. `load`
 * reads the model definition first, because its counts check the transition, Gaussian and weight
 * files that follow, and it rearranges their values for fast scoring. A caller then picks a
 * `PhoneModel` for a phone in its context, computes `densities` once for the frames, and asks
 * `senoneScore` for each senone it needs. The scoring methods index the tables without checks,
 * relying on the ranges verified in `load`.
 */
#include "native/scorer/acoustic_model.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace oralnest::scoring {
namespace {

// Keeps the divisions by the variance and its logarithm finite when a stored variance is zero or
// tiny.
constexpr float varianceFloor = 1e-4f;
// Mixture weights are stored as negated log probabilities in base 1.0001, shifted right by ten bits.
const float weightScale = float(1024.0 * std::log(1.0001));

/// Reads little-endian values from a whole file, failing softly on truncation.
class Reader {
public:
    explicit Reader(QByteArray bytes) : bytes_(std::move(bytes)) {}
    bool ok() const { return ok_; }
    qsizetype position() const { return at_; }
    void seek(qsizetype at) { at_ = at; }
    template <typename T>
    T take() {
        // A read past the end gives zero, leaves the position alone and clears `ok_` for good, so
        // callers can read a run of values and test once afterwards. `memcpy` is used because the
        // position need not be aligned for `T`.
        T value{};
        if (at_ < 0 || at_ + qsizetype(sizeof(T)) > bytes_.size()) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, bytes_.constData() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    QByteArray takeString() {
        // The position moves past the zero byte, ready for the next string.
        const qsizetype end = bytes_.indexOf('\0', at_);
        if (end < 0) {
            ok_ = false;
            return {};
        }
        QByteArray text = bytes_.mid(at_, end - at_);
        at_ = end + 1;
        return text;
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

std::optional<QByteArray> readFile(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return file.readAll();
}

/// The float array of a Sphinx-3 parameter file ("s3" header up to "endhdr", a byte-order mark, the
/// dimensions and the values). `dims` receives the leading integers.
std::optional<std::vector<float>> readParameters(const QString& path, int dimCount, std::vector<int>& dims,
                                                 QString& error) {
    const auto bytes = readFile(path, error);
    if (!bytes)
        return std::nullopt;
    const qsizetype header = bytes->indexOf("endhdr\n");
    if (!bytes->startsWith("s3\n") || header < 0) {
        error = path + " has no parameter header";
        return std::nullopt;
    }
    Reader reader(*bytes);
    // Seven is the length of "endhdr\n"; the binary part starts right after it.
    reader.seek(header + 7);
    if (reader.take<quint32>() != 0x11223344u) {
        error = path + " has an unexpected byte order";
        return std::nullopt;
    }
    dims.clear();
    for (int i = 0; i < dimCount; ++i)
        dims.push_back(reader.take<qint32>());
    const qint32 count = reader.take<qint32>();
    // Checked before the vector is made, so a damaged count cannot ask for a huge allocation. The
    // count is widened before multiplying by 4, which could overflow 32 bits.
    if (!reader.ok() || count <= 0 || reader.position() + qsizetype(count) * 4 > bytes->size()) {
        error = path + " is truncated";
        return std::nullopt;
    }
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes->constData() + reader.position(), size_t(count) * 4);
    return values;
}

} // namespace

std::unique_ptr<AcousticModel> AcousticModel::load(const QString& folder, QString& error) {
    // Filled in place and returned once every table has passed its checks; on failure the caller
    // gets null and the reason in `error`.
    auto model = std::make_unique<AcousticModel>();
    auto& m = *model;

    // Model definition.
    const auto mdef = readFile(folder + "/mdef", error);
    if (!mdef)
        return nullptr;
    Reader r(*mdef);
    if (r.take<quint32>() != 0x46444d42u /* "BMDF" */) {
        error = "the model definition is not in the binary form";
        return nullptr;
    }
    r.take<qint32>(); // version
    const qint32 descriptionSize = r.take<qint32>();
    r.seek(r.position() + descriptionSize);
    // The reads must follow the order of the file. Declarators separated by commas are evaluated
    // left to right, which function arguments would not ensure.
    const qint32 ciPhones = r.take<qint32>(), phones = r.take<qint32>(), emitting = r.take<qint32>();
    m.ciSenoneCount_ = r.take<qint32>();
    m.senoneCount_ = r.take<qint32>();
    const qint32 matrices = r.take<qint32>(), sequences = r.take<qint32>();
    r.take<qint32>(); // contexts
    const qint32 treeSize = r.take<qint32>();
    m.silence_ = r.take<qint32>();
    // The counts drive the loops and allocations below, so they are bounded first. Three emitting
    // states are required because the state sequences are fixed arrays of three.
    if (!r.ok() || emitting != 3 || ciPhones <= 0 || ciPhones > 100 || phones < ciPhones ||
        phones > 1000000 || treeSize < 0 || treeSize > 1000000 || sequences <= 0 || sequences > 1000000 ||
        m.senoneCount_ <= 0) {
        error = "the model definition is damaged";
        return nullptr;
    }
    for (int i = 0; i < ciPhones; ++i)
        m.phoneNames_.push_back(QString::fromLatin1(r.takeString()));
    // The tree starts on a multiple of four after the names: position 41 moves to 44, and 44
    // stays.
    r.seek((r.position() + 3) & ~qsizetype(3));
    for (int i = 0; i < treeSize; ++i) {
        const int context = r.take<qint16>();
        const int children = r.take<qint16>();
        m.tree_.push_back({context, children, r.take<qint32>()});
    }
    m.fillers_.assign(ciPhones, false);
    std::vector<int> phoneBase(phones);
    for (int i = 0; i < phones; ++i) {
        const int sequence = r.take<qint32>(), matrix = r.take<qint32>();
        const auto info = r.take<std::array<quint8, 4>>();
        if (sequence < 0 || sequence >= sequences || matrix < 0 || matrix >= matrices) {
            error = "the model definition is damaged";
            return nullptr;
        }
        m.phoneStates_.emplace_back(sequence, matrix);
        if (i < ciPhones)
            m.fillers_[i] = info[0] != 0;
        // The first `ciPhones` entries are the context-free phones and stand for themselves. Later
        // ones name their base phone in `info[1]`, capped so that it remains a valid codebook
        // number.
        phoneBase[i] = i < ciPhones ? i : std::min<int>(info[1], ciPhones - 1);
    }
    // The senone sequences, preceded by their number of entries.
    if (r.take<qint32>() != sequences * 3) {
        error = "the model definition is damaged";
        return nullptr;
    }
    for (int i = 0; i < sequences; ++i) {
        std::array<int, 3> states{};
        for (auto& s : states) {
            // Stored in 16 signed bits, so a number above 32767 would read as negative and be
            // refused.
            s = r.take<qint16>();
            if (s < 0 || s >= m.senoneCount_) {
                error = "the model definition is damaged";
                return nullptr;
            }
        }
        m.sequences_.push_back(states);
    }
    // Truncated reads in the loops above gave zeros and went on; this test catches them.
    if (!r.ok() || m.silence_ < 0 || m.silence_ >= ciPhones) {
        error = "the model definition is truncated";
        return nullptr;
    }
    // Maps each senone to the codebook of its base phone and to a class made of base phone and
    // state: phone 5 in state 2 gives class 17. A senone shared by several phones keeps the values
    // of the last, and one that no phone uses keeps 0.
    m.senoneCodebook_.assign(m.senoneCount_, 0);
    m.senoneClass_.assign(m.senoneCount_, 0);
    for (int i = 0; i < phones; ++i)
        for (int j = 0; j < 3; ++j) {
            const int s = m.sequences_[m.phoneStates_[i].first][j];
            m.senoneCodebook_[s] = phoneBase[i];
            m.senoneClass_[s] = phoneBase[i] * 3 + j;
        }

    // Transitions.
    std::vector<int> dims;
    const auto tmat = readParameters(folder + "/transition_matrices", 3, dims, error);
    if (!tmat)
        return nullptr;
    if (dims[0] != matrices || dims[1] != 3 || dims[2] != 4 || int(tmat->size()) != matrices * 12) {
        error = "the transition matrices do not fit the model";
        return nullptr;
    }
    m.transitions_.resize(matrices);
    for (int t = 0; t < matrices; ++t)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
                // Three source states by four targets make 12 values a matrix: matrix 2, row 1,
                // column 3 is value 31.
                const float p = (*tmat)[t * 12 + i * 4 + j];
                // An impossible transition gets a very low finite score, since the logarithm of
                // zero would be minus infinity.
                m.transitions_[t][i][j] = p > 0 ? std::log(p) : -1e30f;
            }

    // Gaussians.
    std::vector<int> meanDims, varDims;
    const auto means = readParameters(folder + "/means", 6, meanDims, error);
    if (!means)
        return nullptr;
    const auto variances = readParameters(folder + "/variances", 6, varDims, error);
    if (!variances)
        return nullptr;
    m.codebooks_ = meanDims[0];
    m.densityCount_ = meanDims[2];
    // Widened before multiplying, so that large dimensions cannot overflow an int.
    const qsizetype expected = qsizetype(m.codebooks_) * streams * m.densityCount_ * dimensions;
    // There must be as many codebooks as context-free phones, because `senoneCodebook_` holds base
    // phone numbers and uses them as codebook indices.
    if (meanDims != varDims || meanDims[1] != streams || meanDims[3] != dimensions ||
        meanDims[4] != dimensions || meanDims[5] != dimensions || m.codebooks_ != ciPhones ||
        m.densityCount_ <= 0 || m.densityCount_ > 1024 || qsizetype(means->size()) != expected ||
        qsizetype(variances->size()) != expected) {
        error = "the Gaussians do not fit the model";
        return nullptr;
    }
    for (int s = 0; s < streams; ++s) {
        auto& g = m.gaussians_[s];
        // Each row holds the coefficients of one Gaussian's log density as a linear function of
        // squares, values and a one, so a matrix product evaluates them all. With mean 2 and
        // variance 4 a dimension contributes -0.125 and 0.5; at x = 2 these give 0.5, which
        // cancels the constant's mean part of -0.5 and leaves the normalizing term.
        g.resize(m.codebooks_ * m.densityCount_, 2 * dimensions + 1);
        for (int c = 0; c < m.codebooks_; ++c)
            for (int d = 0; d < m.densityCount_; ++d) {
                const int row = c * m.densityCount_ + d;
                // The file runs by codebook, stream, density and dimension. With 3 streams and 128
                // densities, codebook 1, stream 2, density 5 is vector (1 * 3 + 2) * 128 + 5 =
                // 645.
                const qsizetype base = ((qsizetype(c) * streams + s) * m.densityCount_ + d) * dimensions;
                float constant = 0;
                for (int k = 0; k < dimensions; ++k) {
                    const float mu = (*means)[base + k];
                    const float var = std::max((*variances)[base + k], varianceFloor);
                    g(row, k) = -0.5f / var;
                    g(row, dimensions + k) = mu / var;
                    constant += -0.5f * (std::log(2 * float(M_PI) * var) + mu * mu / var);
                }
                g(row, 2 * dimensions) = constant;
            }
    }

    // Mixture weights.
    const auto sendump = readFile(folder + "/sendump", error);
    if (!sendump)
        return nullptr;
    Reader w(*sendump);
    // The header is a run of blocks, each preceded by its length, and a length of 0 ends it.
    for (;;) {
        const qint32 length = w.take<qint32>();
        if (!w.ok() || length < 0 || length > 100000) {
            error = "the mixture weights are damaged";
            return nullptr;
        }
        if (length == 0)
            break;
        w.seek(w.position() + length);
    }
    const qint32 rows = w.take<qint32>(), columns = w.take<qint32>();
    if (!w.ok() || rows != m.densityCount_ || columns != m.senoneCount_ ||
        w.position() + qsizetype(streams) * rows * columns > sendump->size()) {
        error = "the mixture weights do not fit the model";
        return nullptr;
    }
    const auto* raw = reinterpret_cast<const quint8*>(sendump->constData() + w.position());
    m.weights_.resize(size_t(streams) * rows * columns);
    // The file runs by stream, density and senone. Stored by senone, stream and density instead,
    // the weights that `senoneScore` needs for one stream lie next to each other.
    for (int s = 0; s < streams; ++s)
        for (int d = 0; d < rows; ++d)
            for (int sen = 0; sen < columns; ++sen)
                m.weights_[(size_t(sen) * streams + s) * rows + d] =
                    raw[(size_t(s) * rows + d) * columns + sen];
    return model;
}

// The search is exact and case-sensitive, and the result is the index that the other methods take
// as a phone.
std::optional<int> AcousticModel::phone(const QString& name) const {
    const auto it = std::find(phoneNames_.begin(), phoneNames_.end(), name);
    if (it == phoneNames_.end())
        return std::nullopt;
    return int(it - phoneNames_.begin());
}

int AcousticModel::lookUp(int phone, int left, int right, WordPosition position) const {
    // The tree is searched by word position, phone, left and right neighbour, in that order.
    // Filler neighbours count as silence. Both neighbours must be valid phone indices, as
    // `fillers_` is read unchecked.
    const int context[4] = {int(position), phone, fillers_[left] ? silence_ : left,
                            fillers_[right] ? silence_ : right};
    // The first four entries are the roots, one for each word position.
    int first = 0, count = 4;
    for (int level = 0; level < 4; ++level) {
        int i = first;
        while (i < first + count && i < int(tree_.size()) && tree_[i].context != context[level])
            ++i;
        if (i == first + count || i >= int(tree_.size()))
            return -1;
        // An entry without children is a leaf whose target is a phone id. Otherwise the target is
        // the index of its first child: target 40 with 3 children sends the next level to entries
        // 40 to 42.
        if (tree_[i].children == 0)
            return tree_[i].target;
        first = tree_[i].target;
        count = tree_[i].children;
    }
    return -1;
}

PhoneModel AcousticModel::contextFree(int phone) const {
    // Context-free phones come first in `phoneStates_`, so the phone number is itself the id.
    const auto [sequence, matrix] = phoneStates_[phone];
    return {sequences_[sequence], matrix};
}

PhoneModel AcousticModel::model(int phone, int left, int right, WordPosition position) const {
    // Fillers skip the lookup, and a context that the tree does not list falls back to the
    // context-free phone.
    int id = fillers_[phone] ? -1 : lookUp(phone, left, right, position);
    if (id < 0 || id >= int(phoneStates_.size()))
        id = phone;
    const auto [sequence, matrix] = phoneStates_[id];
    return {sequences_[sequence], matrix};
}

std::vector<FrameDensities> AcousticModel::densities(const Eigen::MatrixXf& features) const {
    // Rows are frames, and the columns hold the streams side by side, `dimensions` to each.
    const int frames = int(features.rows());
    std::vector<FrameDensities> result(frames);
    for (auto& f : result)
        f.best.resize(codebooks_);
    // A block of frames at a time keeps the table of all densities small.
    constexpr int block = 128;
    for (int first = 0; first < frames; first += block)
        for (int s = 0; s < streams; ++s) {
            // The last block may be short: 300 frames are handled as 128, 128 and 44.
            const int count = std::min(block, frames - first);
            Eigen::MatrixXf input(2 * dimensions + 1, count);
            const auto x = features.block(first, s * dimensions, count, dimensions).transpose();
            // The order of squares, values and ones must match the columns of `gaussians_` filled
            // in `load`.
            input.topRows(dimensions) = x.array().square().matrix();
            input.middleRows(dimensions, dimensions) = x;
            input.bottomRows(1).setOnes();
            const Eigen::MatrixXf scores = gaussians_[s] * input; // (codebooks x densities) by frames
            for (int i = 0; i < count; ++i) {
                const int t = first + i;
                for (int c = 0; c < codebooks_; ++c) {
                    auto& top = result[t].best[c][s];
                    // Places left over when there are fewer densities than `top` keep this score
                    // and add nothing to the sum in `senoneScore`.
                    for (auto& entry : top)
                        entry = {0, -1e30f};
                    // Eigen stores by column unless told otherwise, so one frame's scores are
                    // contiguous and each codebook is a run of `densityCount_` within them.
                    const float* column = scores.data() + qsizetype(i) * scores.rows() + c * densityCount_;
                    for (int d = 0; d < densityCount_; ++d) {
                        const float v = column[d];
                        // On a tie the density met first keeps its place.
                        if (v <= top[FrameDensities::top - 1].second)
                            continue;
                        // Insertion into a list kept in falling order, dropping the lowest. With
                        // four places holding -3, -5, -9 and -12, a score of -4 leaves -3, -4, -5
                        // and -9.
                        int k = FrameDensities::top - 1;
                        while (k > 0 && top[k - 1].second < v) {
                            top[k] = top[k - 1];
                            --k;
                        }
                        top[k] = {d, v};
                    }
                }
            }
        }
    return result;
}

// Gives the log likelihood of one frame under a senone: a weighted sum over the kept densities
// within each stream, then a sum of logs across streams, which multiplies their likelihoods.
float AcousticModel::senoneScore(const FrameDensities& frame, int senone) const {
    const auto& codebook = frame.best[senoneCodebook_[senone]];
    float total = 0;
    for (int s = 0; s < streams; ++s) {
        const quint8* stored = weights_.data() + (size_t(senone) * streams + s) * densityCount_;
        // Each stored step is worth about 0.1024 in natural log, so a byte of 10 gives about
        // -1.02.
        const auto w = [stored](int density) { return -weightScale * float(stored[density]); };
        const auto& top = codebook[s];
        // Taking one term out before `exp` keeps very low scores from underflowing to zero. Terms
        // of -100 and -101 give 1 + 0.368, whose log added to -100 is about -99.69. This need not
        // be the largest term, since weights can change the order, but its own share of 1 keeps
        // the logarithm finite.
        const float peak = top[0].second + w(top[0].first);
        float sum = 0;
        for (const auto& [d, v] : top)
            sum += std::exp(v + w(d) - peak);
        total += peak + std::log(sum);
    }
    return total;
}

} // namespace oralnest::scoring
