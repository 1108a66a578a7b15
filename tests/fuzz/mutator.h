#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <cstdint>
#include <random>

namespace oralnest::fuzz {

/// Makes inputs for a target from its seed inputs, deterministically for a given seed: each input is a seed
/// with a few of its bytes flipped, replaced, inserted, removed, repeated or spliced from another seed, or
/// with one of the target's tokens put in.
class Mutator {
public:
    Mutator(std::uint64_t seed, QByteArrayList seeds, QByteArrayList tokens, qsizetype maxSize);

    QByteArray next();

private:
    void mutateOnce(QByteArray& input);
    qsizetype below(qsizetype bound);
    qsizetype position(const QByteArray& input) { return below(input.size() + 1); }

    std::mt19937_64 random_;
    QByteArrayList seeds_;
    QByteArrayList tokens_;
    qsizetype maxSize_;
};

} // namespace oralnest::fuzz
