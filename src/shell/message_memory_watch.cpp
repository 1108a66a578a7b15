/*
 * Turns periodic memory readings into toasts, with `said_` carrying from one check to the next
 * what was already announced.
 */
#include "shell/message_memory_watch.h"

#include "platform/device/device.h"
#include "shell/message.h"

namespace oralnest {

std::optional<QString> memoryToast(quint64 bytes, Millis now, MemoryWarnings& said) {
    // This test comes first, so a first reading of 700,000,000 gives only the peak toast; the next
    // one gives the restart hint.
    if (bytes > MemoryWatch::NEAR_PEAK && !said.nearPeakShown) {
        said.nearPeakShown = true;
        return QStringLiteral("接近内存峰值");
    }
    if (bytes > MemoryWatch::RESTART &&
        (!said.lastRestartHint || now - *said.lastRestartHint >= MemoryWatch::RESTART_REPEAT)) {
        said.lastRestartHint = now;
        return QStringLiteral("建议重启应用");
    }
    return std::nullopt;
}

void MemoryWatch::start(display::Sprite& toastLayer, std::function<quint64()> read, Millis interval) {
    layer_ = &toastLayer;
    read_ = read ? std::move(read) : [] { return Device::memoryUse(); };
    timer_.repeat(interval, [this] { check(); });
}

void MemoryWatch::check() {
    // The warning counts as said even if the layer is gone and nothing is shown.
    const auto toast = memoryToast(read_(), Clock::elapsed(), said_);
    if (toast)
        if (display::Sprite* layer = layer_.get())
            Message::show(*toast, *layer);
}

} // namespace oralnest
