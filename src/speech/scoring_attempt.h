#pragma once

#include "base/clock.h"
#include "base/owner.h"

#include <QString>

#include <functional>

namespace oralnest {

/// One recording and its scoring, driven on the frame timer: the recording ends at the time limit, and the
/// engine's result is polled every 500 ms until a final one comes.
///
/// The engine records and scores one thing at a time and hands its result to whoever polls first, so one
/// attempt at a time owns it: starting an attempt ends any other, and an attempt that has ended polls no more
/// and ends no recording, whichever of its timer callbacks were still due. Destroying the attempt ends it.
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

    ScoringAttempt() = default;
    ~ScoringAttempt();

    /// Starts recording `reference` and returns the time limit. Whatever attempt was running is dropped.
    Millis start(const QString& reference, Handlers handlers);
    /// Ends the attempt: drops its poll and its time limit and, when it still owns the engine, ends the
    /// engine's recording. No handler is called.
    void stop();
    /// The attempt owns the engine: it records or waits for its result.
    bool running() const { return owner_ == this; }

    void onTimeLimit();
    void onRecordTimer();

private:
    /// Gives the engine up without ending its recording: the caller records next or has ended it.
    void release();

    /// The attempt that owns the engine, if any.
    static inline ScoringAttempt* owner_ = nullptr;

    Handlers handlers_;
};

} // namespace oralnest
