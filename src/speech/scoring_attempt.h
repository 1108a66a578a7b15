#pragma once

#include "base/clock.h"
#include "base/owner.h"

#include <QString>

#include <functional>

namespace oralnest {

/// One recording and its scoring, driven on the frame timer: the recording ends at the time limit, and the
/// engine's result is polled every 500 ms until a final one comes. Destroying the attempt, or `stop()`,
/// drops a pending one.
class ScoringAttempt : public Owner {
public:
    struct Handlers {
        /// The time limit has passed and the recording was ended; the poll goes on.
        std::function<void()> timeLimit;
        /// A poll found the engine scoring; comes at every such poll.
        std::function<void()> scoring;
        /// The final result text; the attempt is over.
        std::function<void(const QString&)> finished;
    };

    static constexpr Millis POLL_INTERVAL = 500ms;

    /// Starts recording `reference` and returns the time limit. An attempt that was still running is dropped.
    Millis start(const QString& reference, Handlers handlers);
    /// Drops the poll and the time limit; the engine's recording is left as it is.
    void stop();
    bool running() const { return running_; }

    void onTimeLimit();
    void onRecordTimer();

private:
    Handlers handlers_;
    bool running_ = false;
};

} // namespace oralnest
