#pragma once

#include "base/frame_ticker.h"
#include "base/method_key.h"

#include <concepts>
#include <memory>
#include <vector>

namespace oralnest {

/// Runs interval callbacks on the frame event: each fires on the first frame at least `incTime` after it was
/// added or last fired. Missed intervals are not made up.
class TimerManager : private Owner {
public:
    static TimerManager& instance();

    /// Adding a callback twice gives two entries. An entry ends with its object.
    template <std::derived_from<Owner> Object, class Method>
    void addTimerEvent(Millis incTime, Object* object, Method callBack) {
        add({incTime, std::bind_front(callBack, object), Clock::elapsed(), object->lifetime(),
             MethodKey(callBack)});
    }

    /// Removes the first entry of that callback, if there is one.
    template <std::derived_from<Owner> Object, class Method>
    void deleteTimerEvent(Object* object, Method callBack) {
        remove(object->lifetime(), MethodKey(callBack));
    }

    /// How many callbacks are registered now.
    std::size_t count() const;

    /// Whose frames drive the timer. Entries wait while there is none.
    FrameTicker* timerTarget = &FrameTicker::instance();

private:
    struct TimerVo {
        Millis incTime;
        std::function<void()> callBackFunc;
        Millis addTime;
        Lifetime owner;
        MethodKey method;
    };

    TimerManager() = default;
    void add(TimerVo entry);
    void remove(const Lifetime& owner, const MethodKey& method);
    void onFrame();
    void followFrames();

    std::vector<std::shared_ptr<TimerVo>> entries_;
    bool subscribed_ = false;
};

} // namespace oralnest
