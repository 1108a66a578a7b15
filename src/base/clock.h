#pragma once

#include "base/owner.h"

#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>

namespace oralnest {

using Millis = std::chrono::milliseconds;
using namespace std::chrono_literals;

/// The one clock behind all timers, tweens and dates. It belongs to the UI thread.
class Clock {
public:
    /// Time since the app started; it never goes back.
    static Millis elapsed();
    /// The local date and time.
    static QDateTime now();

    /// Calls back once after the delay, unless the owner has gone by then.
    static void after(Millis delay, const Owner& owner, std::function<void()> callback);

    /// Stops following real time: from here on the clock reads `date` and moves only by `advance`.
    /// Calling it again changes the date and leaves the timers as they are.
    static void useVirtualTime(const QDateTime& date);
    static bool isVirtual();
    /// Moves virtual time on, firing each timer at the moment it is due.
    static void advance(Millis span);
    /// How long until the next timer is due, if any is armed.
    static std::optional<Millis> untilNextTimer();
};

/// The current time in whole seconds since 1970.
qint64 getTimestamp();

/// A one-shot or repeating timer on the Clock. Starting it again or destroying it stops what it was running.
class Timer {
public:
    void once(Millis delay, std::function<void()> callback);
    void repeat(Millis interval, std::function<void()> callback);
    void stop();
    bool running() const { return running_; }

private:
    Owner scope_;
    bool running_ = false;
};

} // namespace oralnest
