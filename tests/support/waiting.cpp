/*
 * Lets tests wait on two clocks. spinUntil polls a condition in real time while events run, and
 * settle builds on it to let background work finish without moving virtual time. waitUntil
 * settles, then jumps the virtual clock to the next timer, and repeats this until its condition
 * holds or the limit is reached. ExpectedStall objects raise the amount of pending work that
 * settle tolerates.
 */
#include "support/waiting.h"

#include "base/background.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>

namespace oralnest::test {
namespace {

/// Only a hang takes this long, even under the sanitizers on a busy machine.
constexpr auto PATIENCE = 120s;

std::atomic<int> stalls = 0;

void processEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

bool spinUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(PATIENCE);
    for (processEvents(); !condition(); processEvents()) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(100);
    }
    return true;
}

void settle() {
    if (!spinUntil([] { return PendingWork::count() <= stalls; }))
        throw std::runtime_error("background work never ended");
}

bool waitUntil(const std::function<bool()>& condition, Millis limit) {
    const Millis end = Clock::elapsed() + limit;
    for (settle(); !condition(); settle()) {
        const Millis left = end - Clock::elapsed();
        const Millis next = Clock::untilNextTimer().value_or(Millis::max());
        // A timer due exactly at the limit still runs: with `left` and `next` both 0 the loop goes
        // round once more.
        if (left <= 0ms && next > 0ms)
            return false;
        Clock::advance(std::clamp(left, 0ms, next));
    }
    return true;
}

void wait(Millis span) {
    std::ignore = waitUntil([] { return false; }, span);
}

ExpectedStall::ExpectedStall() {
    ++stalls;
}

ExpectedStall::~ExpectedStall() {
    --stalls;
}

} // namespace oralnest::test
