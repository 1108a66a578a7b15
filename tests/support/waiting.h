#pragma once

#include "base/clock.h"

#include <functional>

namespace oralnest::test {

/// Runs the event loop, with virtual time standing still, until no PendingWork is left.
void settle();

/// Lets virtual time pass, settling after each timer.
void wait(Millis span);

/// Lets virtual time pass until the condition holds; false when it still does not after `limit`.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, Millis limit = 60s);

/// Runs the event loop in real time until the condition holds; false when it never does.
[[nodiscard]] bool spinUntil(const std::function<bool()>& condition);

/// Held by a test's peer for each request that it leaves unanswered on purpose: `settle` does not wait for
/// it.
class ExpectedStall {
public:
    ExpectedStall();
    ~ExpectedStall();
    ExpectedStall(const ExpectedStall&) = delete;
    ExpectedStall& operator=(const ExpectedStall&) = delete;
};

} // namespace oralnest::test
