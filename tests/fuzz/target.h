#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace oralnest::fuzz {

/// A promise that a target broke for an input, told as a text; nothing when it kept them all.
using Breach = std::optional<QString>;

/// One parser of outside input, with what it promises for any input. The same target runs under our own
/// mutation driver in every build and under libFuzzer in a clang build.
struct Target {
    const char* name;
    /// Well-formed inputs that the mutations start from.
    QByteArrayList (*seeds)();
    /// Pieces of the input's syntax worth putting in.
    QByteArrayList tokens;
    qsizetype maxSize = 4096;
    /// How many inputs a test run feeds; fewer for a target that writes files for each.
    std::int64_t shortRun = 20'000;
    /// Feeds one input to the parser and checks its promises. Must not throw; the driver tells if it does.
    Breach (*run)(QByteArrayView input);
};

const Target& amfTarget();
const Target& packageTarget();
const Target& textbookTarget();
const Target& unitTarget();
const Target& htmlTarget();
const Target& speechTarget();

/// A finding of a run: the input, its place in the run, and what broke.
struct Finding {
    std::int64_t index = 0;
    QByteArray input;
    QString what;
};

/// What a run did.
struct RunReport {
    std::int64_t inputs = 0;
    std::optional<Finding> finding;
    /// The input that took longest, for hunting hangs by hand.
    double slowestMillis = 0;
    QByteArray slowest;
};

/// Feeds `count` inputs made from the target's seeds with `seed`; stops at the first broken promise or
/// escaped exception.
RunReport runTarget(const Target& target, std::uint64_t seed, std::int64_t count);

/// The seed and the count of a run: ORALNEST_FUZZ_SEED and ORALNEST_FUZZ_COUNT, else 1 and `count`.
std::uint64_t runSeed();
std::int64_t runCount(std::int64_t count);

/// An input written as hex, for a report.
QString hex(QByteArrayView input);

} // namespace oralnest::fuzz
