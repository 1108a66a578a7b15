#pragma once

#include "base/clock.h"
#include "base/owner.h"
#include "platform/display/sprite.h"

#include <QString>

#include <functional>
#include <optional>

namespace oralnest {

/// What the memory watch has said so far.
struct MemoryWarnings {
    bool nearPeakShown = false;
    std::optional<Millis> lastRestartHint;
};

/// The toast that a memory reading calls for, if any: "接近内存峰值" once above 500,000,000 bytes, then
/// "建议重启应用" above 625,000,000 bytes, at most once a minute.
std::optional<QString> memoryToast(quint64 bytes, Millis now, MemoryWarnings& said);

/// Reads the process's memory use on a slow timer, so that an idle app draws nothing, and shows the toasts
/// that the readings call for.
class MemoryWatch : public Owner {
public:
    static constexpr quint64 NEAR_PEAK = 500'000'000;
    static constexpr quint64 RESTART = 625'000'000;
    static constexpr Millis RESTART_REPEAT = 60s;
    static constexpr Millis INTERVAL = 2s;

    /// Starts reading; the toasts go onto `toastLayer`. `read` replaces the process's own reading (tests).
    void start(display::Sprite& toastLayer, std::function<quint64()> read = {}, Millis interval = INTERVAL);
    void stop() { timer_.stop(); }

private:
    void check();

    Timer timer_;
    Weak<display::Sprite> layer_;
    std::function<quint64()> read_;
    MemoryWarnings said_;
};

} // namespace oralnest
