/*
 * Runs a target over a row of inputs and reports how it went. runTarget takes the seeds first and
 * the mutator's inputs after them, times each guarded call, and leaves at the first breach. Seed
 * and count come from the environment or fall back to defaults, and the same seed makes the same
 * inputs, so a finding can be reached again.
 */
#include "mutator.h"
#include "target.h"

#include <chrono>
#include <exception>

namespace oralnest::fuzz {
namespace {

// Turns an escaped exception into a breach, so that the input behind it still reaches the report.
Breach runGuarded(const Target& target, QByteArrayView input) {
    try {
        return target.run(input);
    } catch (const std::exception& error) {
        return QString("an exception escaped: %1").arg(error.what());
    } catch (...) {
        return QString("an exception escaped");
    }
}

} // namespace

RunReport runTarget(const Target& target, std::uint64_t seed, std::int64_t count) {
    const QByteArrayList seeds = target.seeds();
    Mutator mutator(seed, seeds, target.tokens, target.maxSize);
    RunReport report;
    for (std::int64_t index = 0; index < count; ++index) {
        // The seeds themselves go first, as they stand.
        const QByteArray input = index < seeds.size() ? seeds[index] : mutator.next();
        const auto start = std::chrono::steady_clock::now();
        const Breach breach = runGuarded(target, input);
        const double millis =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++report.inputs;
        if (millis > report.slowestMillis) {
            report.slowestMillis = millis;
            report.slowest = input;
        }
        if (breach) {
            // The index counts from 0, so here report.inputs is index + 1; with 5 seeds, index 5
            // is the first mutated input.
            report.finding = Finding{index, input, *breach};
            break;
        }
    }
    return report;
}

std::uint64_t runSeed() {
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("ORALNEST_FUZZ_SEED").toULongLong(&ok);
    // Unset or unreadable text gives 1, while 0 is a seed like any other.
    return ok ? seed : 1;
}

std::int64_t runCount(std::int64_t count) {
    bool ok = false;
    const qlonglong given = qEnvironmentVariable("ORALNEST_FUZZ_COUNT").toLongLong(&ok);
    // A count of 0 or less falls back as well, so the environment cannot turn a run into an empty
    // one.
    return ok && given > 0 ? given : count;
}

QString hex(QByteArrayView input) {
    return QString::fromLatin1(input.toByteArray().toHex());
}

} // namespace oralnest::fuzz
