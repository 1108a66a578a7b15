#pragma once

#include "base/owner.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace oralnest {

/// Held while something runs in real time, outside the Clock: a request, a worker's job. Whoever drives
/// virtual time waits for these to end before moving it on, so that no time-out overtakes an answer on its
/// way.
class PendingWork {
public:
    PendingWork();
    ~PendingWork();
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;

    static int count();
};

/// Runs `job` on a worker thread, then `done` on the UI thread unless the owner has gone. The job always runs
/// to its end, must not throw, and must not touch its owner: give it copies.
void runInBackground(const Owner& owner, std::function<void()> job, std::function<void()> done);

/// The same for a job with a result, which `done` receives.
template <class Job, class Done, class Result = std::invoke_result_t<Job&>>
requires(!std::is_void_v<Result>) void runInBackground(const Owner& owner, Job job, Done done) {
    auto result = std::make_shared<std::optional<Result>>();
    runInBackground(
        owner, [result, job = std::move(job)]() mutable { result->emplace(job()); },
        [result, done = std::move(done)]() mutable { done(std::move(**result)); });
}

/// Calls back from the event loop, after the current action has ended, unless the owner has gone.
void post(const Owner& owner, std::function<void()> callback);

} // namespace oralnest
