#include "mutator.h"

#include <algorithm>

namespace oralnest::fuzz {
namespace {

// Bytes that parsers treat specially: bounds of integers and markers of lengths, tags and paths.
constexpr char INTERESTING[] = {'\0', '\x01', '\x7f', '\x80', '\xff', '<', '>',
                                '/',  '.',    '\\',   '&',    '"',    '|'};

} // namespace

Mutator::Mutator(std::uint64_t seed, QByteArrayList seeds, QByteArrayList tokens, qsizetype maxSize)
    : random_(seed), seeds_(std::move(seeds)), tokens_(std::move(tokens)), maxSize_(maxSize) {
    if (seeds_.isEmpty())
        seeds_.append(QByteArray());
}

qsizetype Mutator::below(qsizetype bound) {
    return bound <= 0 ? 0 : qsizetype(random_() % std::uint64_t(bound));
}

QByteArray Mutator::next() {
    QByteArray input = seeds_[below(seeds_.size())];
    // Mostly few changes, so that most inputs still get past a parser's first checks.
    const int changes = 1 + int(below(4)) * int(below(4));
    for (int i = 0; i < changes; ++i)
        mutateOnce(input);
    if (input.size() > maxSize_)
        input.truncate(maxSize_);
    return input;
}

void Mutator::mutateOnce(QByteArray& input) {
    switch (below(8)) {
    case 0: // flip a bit
        if (!input.isEmpty())
            input[below(input.size())] ^= char(1 << below(8));
        break;
    case 1: // a random or special byte in place
        if (!input.isEmpty())
            input[below(input.size())] =
                below(2) ? char(random_()) : INTERESTING[below(qsizetype(sizeof INTERESTING))];
        break;
    case 2: // a byte put in
        input.insert(position(input), 1, INTERESTING[below(qsizetype(sizeof INTERESTING))]);
        break;
    case 3: { // a run removed
        const qsizetype at = below(input.size());
        input.remove(at, 1 + below(std::min<qsizetype>(16, input.size() - at)));
        break;
    }
    case 4: { // a run repeated
        const qsizetype at = below(input.size());
        const QByteArray run = input.mid(at, 1 + below(32));
        input.insert(position(input), run.repeated(1 + int(below(8))));
        break;
    }
    case 5: { // a piece of another seed put in
        const QByteArray& other = seeds_[below(seeds_.size())];
        const qsizetype at = below(other.size());
        input.insert(position(input), other.mid(at, 1 + below(64)));
        break;
    }
    case 6: // a token put in, or written over the bytes there
        if (!tokens_.isEmpty()) {
            const QByteArray& token = tokens_[below(tokens_.size())];
            const qsizetype at = position(input);
            if (below(2))
                input.insert(at, token);
            else
                input.replace(at, std::min(token.size(), input.size() - at), token);
        }
        break;
    default: { // a little-endian or big-endian integer written over the bytes there
        if (input.size() < 4)
            break;
        const qsizetype at = below(input.size() - 3);
        const std::uint32_t values[] = {0, 1, 0x7f, 0x80, 0xff, 0xffff, 0x7fffffff, 0xffffffff, 0x3fffffff};
        const std::uint32_t value = values[below(std::ssize(values))] + std::uint32_t(below(3)) - 1;
        const qsizetype width = below(2) ? 2 : 4;
        const bool bigEndian = below(2);
        for (qsizetype i = 0; i < width; ++i)
            input[at + i] = char(value >> (8 * (bigEndian ? width - 1 - i : i)));
        break;
    }
    }
}

} // namespace oralnest::fuzz
