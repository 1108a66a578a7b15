/*
 * Runs one recording on the speech engine with two timers, the poll and the time limit. The static
 * owner_ names the one attempt that may use the engine, and both timer callbacks check it before
 * they call the engine. The time limit ends only the recording; a final result ends the attempt.
 */
#include "speech/scoring_attempt.h"

#include "base/timer_manager.h"
#include "speech/scoring.h"
#include "speech/speech.h"

namespace oralnest {

ScoringAttempt::~ScoringAttempt() {
    stop();
}

Millis ScoringAttempt::start(const QString& reference, Handlers handlers) {
    // The new recording replaces whatever the engine was doing, so no other attempt may poll it.
    if (owner_)
        owner_->release();
    handlers_ = std::move(handlers);
    owner_ = this;
    const Millis limit = recordTimeLimit(reference);
    auto& timers = TimerManager::instance();
    timers.addTimerEvent(limit, this, &ScoringAttempt::onTimeLimit);
    timers.addTimerEvent(POLL_INTERVAL, this, &ScoringAttempt::onRecordTimer);
    Speech::StartRecord(callString(reference));
    return limit;
}

void ScoringAttempt::stop() {
    // Without this test, an attempt already replaced would end its successor's recording.
    if (running())
        Speech::EndRecord();
    release();
}

void ScoringAttempt::release() {
    auto& timers = TimerManager::instance();
    timers.deleteTimerEvent(this, &ScoringAttempt::onTimeLimit);
    timers.deleteTimerEvent(this, &ScoringAttempt::onRecordTimer);
    if (running())
        owner_ = nullptr;
}

void ScoringAttempt::onTimeLimit() {
    // Makes the limit fire once, while the poll timer stays to fetch the result.
    TimerManager::instance().deleteTimerEvent(this, &ScoringAttempt::onTimeLimit);
    if (!running())
        return;
    Speech::EndRecord();
    if (handlers_.timeLimit)
        handlers_.timeLimit();
}

void ScoringAttempt::onRecordTimer() {
    if (!running()) {
        release();
        return;
    }
    const QString result = Speech::GetResult();
    switch (classifyResult(result)) {
    case ResultKind::Scoring:
        if (handlers_.scoring)
            handlers_.scoring();
        return;
    case ResultKind::Nothing:
        return;
    case ResultKind::Final:
        break;
    }
    Speech::EndRecord();
    // Released before the handler runs, so that `finished` can start the next attempt without this
    // one undoing it.
    release();
    if (const auto finished = handlers_.finished)
        finished(result);
}

} // namespace oralnest
