/*
 * Keeps callbacks in one map sorted by due time and fires them from a single-shot QTimer in real
 * time or from advance in virtual time. Clock is a static front to one shared Schedule, and both
 * ways of firing meet in fireUpTo, which runs each callback through runAction. Timer adds
 * restarting and repetition by arming single shots under an Owner of its own.
 */
#include "base/clock.h"

#include "base/action.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <map>

namespace oralnest {
namespace {

/// All armed timers in the order in which they are due, woken by a single QTimer.
class Schedule {
public:
    Millis elapsed() const {
        return virtualElapsed ? *virtualElapsed
                              : std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start_);
    }

    void add(Millis delay, Lifetime owner, std::function<void()> callback) {
        entries_.emplace(elapsed() + std::max(delay, 0ms), Entry{std::move(owner), std::move(callback)});
        armWakeUp();
    }

    std::optional<Millis> nextDue() {
        // Only dead entries at the front are dropped; those further back stay until they become
        // the earliest.
        while (!entries_.empty() && !entries_.begin()->second.owner.alive())
            entries_.erase(entries_.begin());
        return entries_.empty() ? std::nullopt : std::optional(entries_.begin()->first);
    }

    void fireUpTo(Millis limit) {
        for (auto due = nextDue(); due && *due <= limit; due = nextDue()) {
            // Time steps to each due moment before its callback, so timers armed inside count from
            // there: when advancing by 100 ms, a timer at 30 that arms another for 30 sees it fire
            // at 60.
            if (virtualElapsed)
                virtualElapsed = std::max(*virtualElapsed, *due);
            // Taken out before the call, so the callback can arm timers or advance the clock
            // without meeting this entry again, and its closure outlives a cancelled Timer.
            const auto entry = entries_.extract(entries_.begin());
            runAction(entry.mapped().callback);
        }
    }

    void armWakeUp() {
        if (const auto due = nextDue(); due && !virtualElapsed)
            wakeUp().start(std::max(*due - elapsed(), 0ms));
        else if (wakeUp_)
            wakeUp_->stop();
    }

    std::optional<Millis> virtualElapsed;
    QDateTime virtualStart;

private:
    struct Entry {
        Lifetime owner;
        std::function<void()> callback;
    };

    QTimer& wakeUp() {
        if (!wakeUp_) {
            wakeUp_ = new QTimer(QCoreApplication::instance());
            wakeUp_->setSingleShot(true);
            wakeUp_->setTimerType(Qt::PreciseTimer);
            wakeUp_->callOnTimeout([this] {
                fireUpTo(elapsed());
                armWakeUp();
            });
        }
        return *wakeUp_;
    }

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::multimap<Millis, Entry> entries_;
    // The application owns the QTimer and deletes it, while this schedule is static, so the
    // pointer must turn null by itself.
    QPointer<QTimer> wakeUp_;
};

Schedule& schedule() {
    static Schedule instance;
    return instance;
}

} // namespace

Millis Clock::elapsed() {
    return schedule().elapsed();
}

QDateTime Clock::now() {
    return isVirtual() ? schedule().virtualStart.addMSecs(elapsed().count()).toLocalTime()
                       : QDateTime::currentDateTime();
}

void Clock::after(Millis delay, const Owner& owner, std::function<void()> callback) {
    schedule().add(delay, owner.lifetime(), std::move(callback));
}

void Clock::useVirtualTime(const QDateTime& date) {
    schedule().virtualElapsed = elapsed();
    // Set back by the time already elapsed, because now adds that again: after 5000 ms the start
    // lies 5 s before the date.
    schedule().virtualStart = date.toUTC().addMSecs(-elapsed().count());
    schedule().armWakeUp();
}

bool Clock::isVirtual() {
    return schedule().virtualElapsed.has_value();
}

void Clock::advance(Millis span) {
    const Millis end = schedule().virtualElapsed.value() + span;
    schedule().fireUpTo(end);
    // A callback may have advanced the clock beyond this end already, and time must not go back.
    schedule().virtualElapsed = std::max(end, elapsed());
}

std::optional<Millis> Clock::untilNextTimer() {
    const auto due = schedule().nextDue();
    return due ? std::optional(std::max(*due - elapsed(), 0ms)) : std::nullopt;
}

qint64 getTimestamp() {
    return Clock::now().toSecsSinceEpoch();
}

void Timer::once(Millis delay, std::function<void()> callback) {
    stop();
    running_ = true;
    Clock::after(delay, scope_, [this, callback = std::move(callback)] {
        running_ = false;
        callback();
    });
}

void Timer::repeat(Millis interval, std::function<void()> callback) {
    // With an interval of zero, virtual time would stand still and fireUpTo would never leave its
    // loop.
    once(std::max(interval, 1ms), [this, interval, callback = std::move(callback)] {
        // Re-armed first, so that the callback may stop or destroy the timer.
        repeat(interval, callback);
        callback();
    });
}

void Timer::stop() {
    scope_.cancelAll();
    running_ = false;
}

} // namespace oralnest
