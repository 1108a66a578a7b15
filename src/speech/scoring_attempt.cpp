#include "speech/scoring_attempt.h"

#include "base/timer_manager.h"
#include "speech/scoring.h"
#include "speech/speech.h"

namespace oralnest {

Millis ScoringAttempt::start(const QString& reference, Handlers handlers) {
    stop();
    handlers_ = std::move(handlers);
    running_ = true;
    const Millis limit = recordTimeLimit(reference);
    auto& timers = TimerManager::instance();
    timers.addTimerEvent(limit, this, &ScoringAttempt::onTimeLimit);
    timers.addTimerEvent(POLL_INTERVAL, this, &ScoringAttempt::onRecordTimer);
    Speech::StartRecord(callString(reference));
    return limit;
}

void ScoringAttempt::stop() {
    auto& timers = TimerManager::instance();
    timers.deleteTimerEvent(this, &ScoringAttempt::onTimeLimit);
    timers.deleteTimerEvent(this, &ScoringAttempt::onRecordTimer);
    running_ = false;
}

void ScoringAttempt::onTimeLimit() {
    TimerManager::instance().deleteTimerEvent(this, &ScoringAttempt::onTimeLimit);
    Speech::EndRecord();
    if (handlers_.timeLimit)
        handlers_.timeLimit();
}

void ScoringAttempt::onRecordTimer() {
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
    TimerManager::instance().deleteTimerEvent(this, &ScoringAttempt::onRecordTimer);
    Speech::EndRecord();
    TimerManager::instance().deleteTimerEvent(this, &ScoringAttempt::onTimeLimit);
    running_ = false;
    if (const auto finished = handlers_.finished)
        finished(result);
}

} // namespace oralnest
